#include "data/channel_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "data/channel_edit.h"
#include "data/csv_reader.h"
#include "data/defaults.h"
#include "data/document.h"
#include "data/exchange_words.h"
#include "data/record_diff.h"
#include "support/document_fakes.h"

namespace hb {
namespace {

using Kind = CsvProblem::Kind;

RadioData startupRecord() {
    AppState app;
    prepareStartupConfiguration(app, testing::FixedClock{});
    return app.doc.CurData;
}

void setTones(ChInfo& ch, int decode, int encode) {
    SetChField(ch, ColDecode, decode);
    SetChField(ch, ColEncode, encode);
}

// Channels with every kind of tone pair, split frequencies both ways, switches and Scan off:
// group A 1, 2, 5, 7, 9, 12, 20; group C 3 and 4. Slots are not in number order.
RadioData variedRecord() {
    RadioData r = startupRecord();
    const auto add = [&](int group, int chNo, const char* rx, const char* tx, int dec, int enc) {
        ChInfo& ch = r.slot(group, appendChannel(r, group, chNo, rx));
        SetChField(ch, ColTx, tx);
        setTones(ch, dec, enc);
        return &ch;
    };
    add(0, 5, "28.500250", "28.500250", 0, 8);                     // encode only: Tone
    add(0, 2, "29.600000", "29.500000", 8, 8);                     // same CTCSS: TSQL, TX below
    add(0, 7, "28.000000", "29.700000", 40, 40);                   // same DCS: DTCS, TX above
    add(0, 9, "28.123450", "28.123450", 3, 60)->Scan = 0;          // CTCSS decode, DCS encode
    add(0, 12, "28.200000", "28.200000", 143, 0)->Busy = 1;        // DCS decode only
    ChInfo* twenty = add(0, 20, "28.300000", "28.300000", 38, 1);  // two CTCSS tones
    twenty->Echo = 0;
    twenty->HiCut = twenty->Plus10k = twenty->NbAnl = twenty->Rb = 1;
    add(2, 3, "28.010000", "28.010000", 0, 0);
    add(2, 4, "28.020000", "28.020000", 0, 0);
    CheckEmgChannels(r);
    return r;
}

std::vector<FieldDifference> channelDifferences(const RadioData& a, const RadioData& b) {
    std::vector<FieldDifference> out;
    for (const auto& d : diffRecords(a, b))
        if (d.field.starts_with("Ch[") || d.field.starts_with("BandChCount")) out.push_back(d);
    return out;
}

TEST(ChannelCsv, RoundTripInBothLayoutsGivesIdenticalChannels) {
    const RadioData original = variedRecord();
    const ModelIdentity id;

    // This program's layout, every group, into the start-up document.
    const std::string native = exportChannelsCsv(original, CsvLayout::Native, kAllGroups);
    EXPECT_TRUE(native.starts_with(
        "\xEF\xBB\xBFGroup,Channel,RX,TX,Busy,Echo,HiCut,+10KHz,NB/ANL,RB,Scan,Decode,Encode\r\n"
        "A,1,28.015000,28.015000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n"
        "A,2,29.600000,29.500000,OFF,ON,OFF,OFF,OFF,OFF,Add,88.5,88.5\r\n"));
    EXPECT_NE(native.find("A,9,28.123450,28.123450,OFF,ON,OFF,OFF,OFF,OFF,Del,74.4,D131N\r\n"),
              std::string::npos);
    const CsvImport back =
        importChannelsCsv(native, startupRecord(), id, kAllGroups, ImportMode::Replace);
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.goodRows, 14);
    EXPECT_TRUE(back.usable(false));
    EXPECT_EQ(diffRecords(original, back.record), std::vector<FieldDifference>{});

    // The CHIRP layout, one group, into a group that had other channels.
    RadioData base = startupRecord();
    appendChannel(base, 0, 33, "29.000000");
    const std::string chirp = exportChannelsCsv(original, CsvLayout::Chirp, 0);
    EXPECT_TRUE(chirp.starts_with(
        "\xEF\xBB\xBFLocation,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
        "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,"
        "RPT2CALL,DVCODE\r\n"));
    EXPECT_NE(chirp.find("\r\n2,,29.600000,-,0.100000,TSQL,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                         "5.00,,,Busy=OFF Echo=ON HiCut=OFF +10KHz=OFF NB/ANL=OFF RB=OFF,,,,\r\n"),
              std::string::npos);
    EXPECT_NE(chirp.find("\r\n9,,28.123450,,0.000000,Cross,88.5,74.4,131,NN,023,DTCS->Tone,"),
              std::string::npos);
    const CsvImport chirpBack = importChannelsCsv(chirp, base, id, 0, ImportMode::Replace);
    EXPECT_TRUE(chirpBack.problems.empty());
    EXPECT_EQ(chirpBack.goodRows, 7);
    EXPECT_EQ(chirpBack.notes,
              (std::vector<CsvNote>{{CsvNote::Kind::IntoGroup, "A"},
                                    {CsvNote::Kind::IgnoredColumns, "Mode, TStep"}}));
    RadioData expected = original;
    expected.Ch[2] = base.Ch[2];  // group C was not in the file
    expected.BandChCount[2] = base.BandChCount[2];
    expected.Opt[EmgCh0 + 2] = base.Opt[EmgCh0 + 2];
    EXPECT_EQ(channelDifferences(expected, chirpBack.record), std::vector<FieldDifference>{});
}

// A file as CHIRP writes it for a mixed list: memory 0 on 146 MHz, then 10 m channels.
const std::string kChirpFile =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n"
    "0,Calling,146.520000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\n"
    "1,10M RPT,29.620000,-,0.100000,Tone,103.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\n"
    "2,TSQL,28.500000,,0.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,AM,5.00,S,50W,,,,,\n"
    "3,DCS,29.000000,+,0.010000,DTCS,88.5,88.5,25,NN,023,Tone->Tone,FM,5.00,,50W,net,,,,\n"
    "4,X,29.100000,split,29.200000,Cross,88.5,88.5,023,RN,754,->DTCS,FM,5.00,,50W,,,,,\n";

TEST(ChannelCsv, AFileWrittenByChirpImportsWithConsentToLeaveOutTheOtherBand) {
    const ModelIdentity id;
    const RadioData base = startupRecord();
    const CsvImport result = importChannelsCsv(kChirpFile, base, id, 1, ImportMode::Merge);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0], (CsvProblem{Kind::OutOfBand, 2, "Frequency", "146.520000",
                                              "28.000000 - 29.700000 MHz"}));
    EXPECT_EQ(csvProblemLine("in.csv", result.problems[0], Lang::English),
              "in.csv:2: Frequency: 146.520000 MHz is outside the band 28.000000 - 29.700000 MHz.");
    EXPECT_FALSE(result.usable(false));
    EXPECT_TRUE(result.usable(true));
    EXPECT_EQ(result.goodRows, 4);
    EXPECT_EQ(result.badRows, 1);
    EXPECT_EQ(result.notes, (std::vector<CsvNote>{{CsvNote::Kind::IntoGroup, "B"},
                                                  {CsvNote::Kind::IgnoredColumns,
                                                   "Name, Mode, TStep, Power, Comment"}}));

    // Group B had channel 1 at 28.145 MHz: merged, it takes the file's values and keeps its
    // switches, which the file does not give.
    EXPECT_EQ(exportChannelsCsv(result.record, CsvLayout::Native, 1),
              csvLine(csvHeader(CsvLayout::Native), ',').insert(0, "\xEF\xBB\xBF") +
                  "B,1,29.620000,29.520000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,103.5\r\n"
                  "B,2,28.500000,28.500000,OFF,ON,OFF,OFF,OFF,OFF,Del,100.0,100.0\r\n"
                  "B,3,29.000000,29.010000,OFF,ON,OFF,OFF,OFF,OFF,Add,D025N,D025N\r\n"
                  "B,4,29.100000,29.200000,OFF,ON,OFF,OFF,OFF,OFF,Add,D754N,Off\r\n");
    // Nothing else changed.
    for (const auto& d : diffRecords(base, result.record))
        EXPECT_TRUE(d.field.starts_with("Ch[B]") || d.field == "BandChCount[1]") << d.field;
}

}  // namespace
}  // namespace hb
