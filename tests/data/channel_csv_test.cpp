/*
 * Tests the channel CSV code: exportChannelsCsv writes a record's channels in this program's
 * layout or the CHIRP layout, and importChannelsCsv reads such text back onto a base record for
 * one group or kAllGroups, in Merge or Replace mode. An import returns the new record together
 * with problems, notes and counts of good and bad rows, and usable() decides whether that record
 * may be taken. The tests build records from the start-up document, add channels with
 * appendChannel, and check results by diffing records or by exporting them again and comparing the
 * text. The problem and note texts are checked in English and Chinese.
 */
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

// Runs the start-up configuration on a fresh AppState with a fixed clock, so every call returns
// the same record; its channels are channel 1 in each of the six groups A to F, each on its own
// frequency.
RadioData startupRecord() {
    AppState app;
    prepareStartupConfiguration(app, testing::FixedClock{});
    return app.doc.CurData;
}

// Decode and encode are list positions: 0 is Off, 1 to 38 are CTCSS and 39 on are DCS, so position
// 8 exports as 88.5, 3 as 74.4 and 60 as D131N.
void setTones(ChInfo& ch, int decode, int encode) {
    SetChField(ch, ColDecode, decode);
    SetChField(ch, ColEncode, encode);
}

// Channels with every kind of tone pair, split frequencies both ways, switches and Scan off:
// group A 1, 2, 5, 7, 9, 12, 20; group C 3 and 4. Slots are not in number order.
RadioData variedRecord() {
    // The lambda returns a pointer to the added channel so a call can go on to set Scan, Busy or
    // other switches.
    RadioData r = startupRecord();
    const auto add = [&](int group, int chNo, const char* rx, const char* tx, int dec, int enc) {
        // appendChannel returns the channel's 1-based slot in the group, which slot() turns back
        // into a reference.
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
    // Keeps each group's emergency channel on a listed channel now that the groups have more
    // channels.
    CheckEmgChannels(r);
    return r;
}

// Keeps only differences in channel slots and counts, so a comparison ignores the options, such as
// the emergency channels.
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
    const std::string native =
        exportChannelsCsv(original, CsvLayout::Native, kAllGroups, ModelIdentity{}).text;
    // The export begins with the UTF-8 byte order mark and ends each line with CRLF, and within a
    // group its rows go by channel number and not by slot, so channel 2 follows channel 1 even
    // though channel 5 was added first.
    EXPECT_TRUE(native.starts_with(
        "\xEF\xBB\xBFGroup,Channel,RX,TX,Busy,Echo,HiCut,+10KHz,NB/ANL,RB,Scan,Decode,Encode\r\n"
        "A,1,28.015000,28.015000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n"
        "A,2,29.600000,29.500000,OFF,ON,OFF,OFF,OFF,OFF,Add,88.5,88.5\r\n"));
    // Channel 9 has Scan 0, written as Del, decodes at position 3 (74.4) and encodes at position
    // 60 (D131N).
    EXPECT_NE(native.find("A,9,28.123450,28.123450,OFF,ON,OFF,OFF,OFF,OFF,Del,74.4,D131N\r\n"),
              std::string::npos);
    // The fresh start-up record has channels that the file also holds, so Replace must overwrite
    // them without any duplicate being reported.
    const CsvImport back =
        importChannelsCsv(native, startupRecord(), id, kAllGroups, ImportMode::Replace);
    EXPECT_TRUE(back.problems.empty());
    // 14 rows: seven channels in group A (1, 2, 5, 7, 9, 12, 20), three in group C (1, 3, 4) and
    // channel 1 in each of B, D, E and F.
    EXPECT_EQ(back.goodRows, 14);
    // usable(false) is the check for taking the import without consent to leave rows out; it holds
    // here because every row was read.
    EXPECT_TRUE(back.usable(false));
    // Comparing whole records, emergency options included, shows that the import rebuilds exactly
    // what was exported.
    EXPECT_EQ(diffRecords(original, back.record), std::vector<FieldDifference>{});

    // The CHIRP layout, one group, into a group that had other channels.
    RadioData base = startupRecord();
    // Channel 33 is not in the file, so Replace has to drop it from group A.
    appendChannel(base, 0, 33, "29.000000");
    const std::string chirp =
        exportChannelsCsv(original, CsvLayout::Chirp, 0, ModelIdentity{}).text;
    EXPECT_TRUE(chirp.starts_with(
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
        "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,"
        "RPT2CALL,DVCODE\r\n"));
    // Channel 2 receives on 29.6 and transmits on 29.5, so Duplex is - with Offset 0.1. The same
    // CTCSS both ways gives TSQL, the switches go into Comment, and the DCS columns hold 023 and
    // NN.
    EXPECT_NE(
        chirp.find("\r\n2,,29.600000,-,0.100000,TSQL,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                   "5.00,,50W,Busy=OFF Echo=ON HiCut=OFF +10KHz=OFF NB/ANL=OFF RB=OFF,,,,\r\n"),
        std::string::npos);
    // Channel 9 decodes 74.4 and encodes DCS 131, which gives Cross with CrossMode DTCS->Tone;
    // rToneFreq holds 88.5 even though no tone of that value is used.
    EXPECT_NE(chirp.find("\r\n9,,28.123450,,0.000000,Cross,88.5,74.4,131,NN,023,DTCS->Tone,"),
              std::string::npos);
    const CsvImport chirpBack = importChannelsCsv(chirp, base, id, 0, ImportMode::Replace);
    EXPECT_TRUE(chirpBack.problems.empty());
    // Seven rows, one for each channel of group A.
    EXPECT_EQ(chirpBack.goodRows, 7);
    // IntoGroup names the group the location-only rows went into; Name is empty in every row and
    // is not listed, while Comment is read, because only it carries channel 20's switches back.
    EXPECT_EQ(chirpBack.notes,
              (std::vector<CsvNote>{{CsvNote::Kind::IntoGroup, "A"},
                                    {CsvNote::Kind::IgnoredColumns, "Mode, TStep, Power"}}));
    RadioData expected = original;
    // Group C, its count and its emergency option are taken from the base, because the file held
    // group A only.
    expected.Ch[2] = base.Ch[2];  // group C was not in the file
    expected.BandChCount[2] = base.BandChCount[2];
    expected.Opt[EmgCh0 + 2] = base.Opt[EmgCh0 + 2];
    EXPECT_EQ(channelDifferences(expected, chirpBack.record), std::vector<FieldDifference>{});
}

// The native header without the byte order mark; the tests add the three mark bytes where needed.
const std::string kNativeHeader =
    "Group,Channel,RX,TX,Busy,Echo,HiCut,+10KHz,NB/ANL,RB,Scan,Decode,Encode\r\n";

TEST(ChannelCsv, ExportWritesTheGridsChannelsAndRefusesWhatAnImportWouldRefuse) {
    const ModelIdentity id;
    // A count beyond the slots (from a damaged file) and a slot repeating a number: the grid
    // shows channel 1 of group A once, and so does the file.
    RadioData counted = startupRecord();
    // 100 is more than a group's slots, so export may read only the real slots.
    counted.BandChCount[0] = 100;
    RadioData repeated = startupRecord();
    // Channel 1 is now in slot 1 (28.015) and slot 2 (29.0); only slot 1's channel is written.
    appendChannel(repeated, 0, 1, "29.000000");
    for (const RadioData& r : {counted, repeated}) {
        const CsvExport exported = exportChannelsCsv(r, CsvLayout::Native, 0, id);
        ASSERT_TRUE(exported.ok());
        EXPECT_EQ(exported.text,
                  std::string(kUtf8Bom) + kNativeHeader +
                      "A,1,28.015000,28.015000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n");
        // An export of every group, imported again, reports no duplicate and no overrun, so export
        // never writes a row that its own import would refuse.
        for (const CsvLayout layout : {CsvLayout::Native, CsvLayout::Chirp}) {
            const std::string text = exportChannelsCsv(r, layout, kAllGroups, id).text;
            EXPECT_TRUE(
                importChannelsCsv(text, r, id, kAllGroups, ImportMode::Merge).problems.empty());
        }
    }

    // Frequencies an import refuses: nothing to write, each channel named with the reason.
    RadioData bad = startupRecord();
    // RxFre takes the record's text of the frequency in hertz: 30000000 is 30 MHz, above the 29.7
    // MHz top of the band.
    bad.slot(0, 1).RxFre.set("30000000");
    // 28000005 lies 5 Hz above a 10 Hz step, so the reason names 28.000000, the step below.
    bad.slot(2, 1).TxFre.set("28000005");
    const CsvExport refused = exportChannelsCsv(bad, CsvLayout::Native, kAllGroups, id);
    EXPECT_EQ(refused.problems,
              (std::vector<CsvExportProblem>{
                  {0, 1, {Kind::OutOfBand, 0, "RX", "30.000000", "28.000000 - 29.700000 MHz"}},
                  {2, 1, {Kind::OffRaster, 0, "TX", "28.000005", "28.000000"}}}));
    // The refusal is one line for each channel, then a closing line with the count of channels.
    EXPECT_EQ(csvExportRefusal(refused, Lang::English),
              (std::vector<std::string>{
                  "Channel 1 of group A: RX: 30.000000 MHz is outside the band 28.000000 - "
                  "29.700000 MHz.",
                  "Channel 1 of group C: TX: 28.000005 MHz is not on the 10 Hz raster of the band "
                  "(next below: 28.000000).",
                  "Channels an import would refuse: 2. Nothing was exported; correct them in the "
                  "channel table first."}));
    EXPECT_EQ(csvExportProblemLine(refused.problems[0], Lang::Chinese),
              "A 组信道 1: RX: 30.000000 MHz 超出频段 28.000000 - 29.700000 MHz。");
    // Only the chosen group is checked: group B holds neither bad channel, so the CHIRP export of
    // it finds nothing to refuse.
    EXPECT_EQ(exportChannelsCsv(bad, CsvLayout::Chirp, 1, id).problems.size(), 0u);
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
    // A CHIRP file goes into the chosen group, here B (index 1), merged with what B holds.
    const CsvImport result = importChannelsCsv(kChirpFile, base, id, 1, ImportMode::Merge);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0], (CsvProblem{Kind::OutOfBand, 2, "Frequency", "146.520000",
                                              "28.000000 - 29.700000 MHz"}));
    EXPECT_EQ(csvProblemLine("in.csv", result.problems[0], Lang::English),
              "in.csv:2: Frequency: 146.520000 MHz is outside the band 28.000000 - 29.700000 MHz.");
    // A bad row blocks usable(false), while usable(true), with consent to leave rows out, takes
    // the other four.
    EXPECT_FALSE(result.usable(false));
    EXPECT_TRUE(result.usable(true));
    // Location 1: Duplex - with Offset 0.1 gives TX 29.52, and Tone sends rToneFreq 103.5, so
    // Decode is Off and Encode 103.5. Location 2: TSQL uses cToneFreq 100.0 both ways, and Skip S
    // gives Del. Location 3: DTCS code 25 with NN gives D025N both ways, and + adds 0.01.
    EXPECT_EQ(result.goodRows, 4);
    // Location 4: split takes Offset 29.2 as TX, and CrossMode ->DTCS decodes RxDtcsCode 754 and
    // encodes nothing, giving D754N and Off.
    EXPECT_EQ(result.badRows, 1);
    // Name and Comment are listed as ignored here because they hold text that is not switch
    // settings ("Calling", "net").
    EXPECT_EQ(result.notes, (std::vector<CsvNote>{{CsvNote::Kind::IntoGroup, "B"},
                                                  {CsvNote::Kind::IgnoredColumns,
                                                   "Name, Mode, TStep, Power, Comment"}}));

    // Group B had channel 1 at 28.145 MHz: merged, it takes the file's values and keeps its
    // switches, which the file does not give.
    EXPECT_EQ(exportChannelsCsv(result.record, CsvLayout::Native, 1, ModelIdentity{}).text,
              csvLine(csvHeader(CsvLayout::Native), ',').insert(0, "\xEF\xBB\xBF") +
                  "B,1,29.620000,29.520000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,103.5\r\n"
                  "B,2,28.500000,28.500000,OFF,ON,OFF,OFF,OFF,OFF,Del,100.0,100.0\r\n"
                  "B,3,29.000000,29.010000,OFF,ON,OFF,OFF,OFF,OFF,Add,D025N,D025N\r\n"
                  "B,4,29.100000,29.200000,OFF,ON,OFF,OFF,OFF,OFF,Add,D754N,Off\r\n");
    // Nothing else changed.
    for (const auto& d : diffRecords(base, result.record))
        EXPECT_TRUE(d.field.starts_with("Ch[B]") || d.field == "BandChCount[1]") << d.field;
}

// A CHIRP header that has only the columns the import reads.
const std::string kChirpHeader =
    "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode\r\n";

// One file that should yield exactly one problem: the name for the trace, the text and the
// CsvProblem expected. After line, column, value and expected text, the optional two numbers are
// the header and row cell counts for a wrong column count, or the earlier line for a duplicate.
struct BadRowCase {
    const char* name;
    std::string text;
    CsvProblem expected;
};

TEST(ChannelCsv, EveryKindOfBadRowIsReportedWithLineColumnAndReasonAndNothingIsTaken) {
    // A complete row with an empty TX, which stands for a TX equal to RX.
    const std::string ok = "A,1,28.5,,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n";
    const BadRowCase cases[] = {
        {"out of band",
         kNativeHeader + ok + "A,2,30.5,,,,,,,,,,\r\n",
         {Kind::OutOfBand, 3, "RX", "30.5", "28.000000 - 29.700000 MHz"}},
        {"off the raster",
         kNativeHeader + "A,2,28.5,28.500004,,,,,,,,,\r\n",
         {Kind::OffRaster, 2, "TX", "28.500004", "28.500000"}},
        {"not a number",
         kNativeHeader + "A,2,28,5,,,,,,,,,,\r\n",
         {Kind::WrongColumnCount, 2, "", "", "", 13, 14}},
        {"frequency not a number",
         kNativeHeader + "A,2,28.5MHz,,,,,,,,,,\r\n",
         {Kind::NotANumber, 2, "RX", "28.5MHz"}},
        {"no RX", kNativeHeader + "A,2,,28.5,,,,,,,,,\r\n", {Kind::MissingValue, 2, "RX"}},
        {"unknown tone",
         kNativeHeader + "A,2,28.5,,,,,,,,,88.6,\r\n",
         {Kind::UnknownTone, 2, "Decode", "88.6"}},
        {"inverted DCS is not in the list",
         kNativeHeader + "A,2,28.5,,,,,,,,,,D023I\r\n",
         {Kind::UnknownTone, 2, "Encode", "D023I"}},
        {"unknown switch value",
         kNativeHeader + "A,2,28.5,,Enable,,,,,,,,\r\n",
         {Kind::UnknownValue, 2, "Busy", "Enable", "ON/OFF"}},
        {"unknown scan value",
         kNativeHeader + "A,2,28.5,,,,,,,,yes,,\r\n",
         {Kind::UnknownValue, 2, "Scan", "yes", "Add/Del"}},
        {"bad group", kNativeHeader + "G,2,28.5,,,,,,,,,,\r\n", {Kind::BadGroup, 2, "Group", "G"}},
        {"channel out of range",
         kNativeHeader + "A,61,28.5,,,,,,,,,,\r\n",
         {Kind::ChannelOutOfRange, 2, "Channel", "61"}},
        {"channel not a number",
         kNativeHeader + "A,x,28.5,,,,,,,,,,\r\n",
         {Kind::NotANumber, 2, "Channel", "x"}},
        {"duplicate channel",
         kNativeHeader + ok + "a,1,28.6,,,,,,,,,,\r\n",
         {Kind::DuplicateChannel, 3, "Channel", "1", "A", 2}},
        {"bad separator",
         kNativeHeader + ok + "A;2;28.5;;;;;;;;;;\r\n",
         {Kind::BadSeparator, 3, "", "", "", 13, 1}},
        {"wrong column count",
         kNativeHeader + "A,2,28.5\r\n",
         {Kind::WrongColumnCount, 2, "", "", "", 13, 3}},
        {"non-UTF-8 bytes",
         kNativeHeader + ok + "A,2,28.6,,,,,,,,,,\r\n" + "A,3,28.5,,,,,,,,,\xb0\xa1,\r\n",
         {Kind::InvalidUtf8, 4, "Decode"}},
        {"bad quoting", kNativeHeader + "A,2,\"28.5\"x,,,,,,,,,,\r\n", {Kind::BadQuoting, 2, "RX"}},
        {"CHIRP channel that does not transmit",
         kChirpHeader + "1,28.5,off,0,,,,,,,\r\n",
         {Kind::UnknownValue, 2, "Duplex", "off", "(empty)/+/-/split"}},
        {"CHIRP offset out of band",
         kChirpHeader + "1,29.6,+,0.2,,,,,,,\r\n",
         {Kind::OutOfBand, 2, "Offset", "29.800000", "28.000000 - 29.700000 MHz"}},
        {"CHIRP reversed DCS",
         kChirpHeader + "1,28.5,,,DTCS,,,023,RN,,\r\n",
         {Kind::ReversedPolarity, 2, "DtcsPolarity", "RN"}},
        {"CHIRP reversed DCS both ways, said once",
         kChirpHeader + "1,28.5,,,DTCS,,,023,rr,,\r\n",
         {Kind::ReversedPolarity, 2, "DtcsPolarity", "rr"}},
        {"CHIRP DCS code not in the list, said once",
         kChirpHeader + "1,28.5,,,DTCS,,,017,NN,,\r\n",
         {Kind::UnknownTone, 2, "DtcsCode", "D017N"}},
        {"CHIRP Cross from a CHIRP without the CrossMode column",
         "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity\r\n"
         "1,28.5,Cross,88.5,100.0,023,NN\r\n",
         {Kind::CrossModeMissing, 2, "Tone", "Cross"}},
        {"CHIRP tone mode this radio lacks",
         kChirpHeader + "1,28.5,,,DTCS-R,,,023,NN,,\r\n",
         {Kind::UnknownValue, 2, "Tone", "DTCS-R", "(empty)/Tone/TSQL/DTCS/Cross"}},
        {"CHIRP CTCSS not in the list",
         kChirpHeader + "1,28.5,,,Tone,69.3,,,,,\r\n",
         {Kind::UnknownTone, 2, "rToneFreq", "69.3"}},
        {"CHIRP more than 60 channels",
         [] {
             std::string t = kChirpHeader;
             for (int i = 0; i <= 60; ++i) t += std::to_string(i) + ",28.5,,,,,,,,,\r\n";
             return t;
         }(),
         {Kind::TooManyChannels, 62, "Location", "60", "A"}},
        // The file as a whole.
        {"empty file", "", {Kind::NoHeader, 0}},
        {"unknown header", "Name,Freq\r\nx,28.5\r\n", {Kind::UnknownHeader, 1}},
        {"tab-separated", "Group\tChannel\tRX\r\n", {Kind::TabSeparated, 1}},
        {"missing column", "Group,RX\r\nA,28.5\r\n", {Kind::MissingColumn, 1, "Channel"}},
    };
    // Every case is read into group A of the start-up record with Replace.
    const RadioData base = startupRecord();
    for (const BadRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvImport result =
            importChannelsCsv(c.text, base, ModelIdentity{}, 0, ImportMode::Replace);
        std::string all;
        // Joins every problem reported, so a failed count shows them all.
        for (const auto& p : result.problems) all += csvProblemLine("f", p, Lang::English) + "\n";
        ASSERT_EQ(result.problems.size(), 1u) << all;
        EXPECT_EQ(result.problems[0], c.expected)
            << csvProblemLine("f", result.problems[0], Lang::English);
        // A single problem, even in one row, makes the import unusable without consent.
        EXPECT_FALSE(result.usable(false));
        // Each kind of problem also has a Chinese text.
        EXPECT_FALSE(csvProblemText(result.problems[0], Lang::Chinese).empty());
    }
}

TEST(ChannelCsv, ReasonsReadTheSameInBothLanguages) {
    const CsvProblem duplicate{Kind::DuplicateChannel, 3, "Channel", "1", "A", 2};
    EXPECT_EQ(csvProblemLine("in.csv", duplicate, Lang::English),
              "in.csv:3: Channel: Channel 1 of group A is already on line 2.");
    EXPECT_EQ(csvProblemLine("in.csv", duplicate, Lang::Chinese),
              "in.csv:3: Channel: A 组信道 1 已在第 2 行。");
    // The two numbers are the header's 13 cells and the row's 3.
    EXPECT_EQ(csvProblemText({Kind::WrongColumnCount, 4, "", "", "", 13, 3}, Lang::Chinese),
              "此行有 3 个单元格，标题行有 13 个。");
    EXPECT_EQ(csvProblemLine("in.csv", {Kind::NoHeader, 0}, Lang::English),
              "in.csv: The file has no header row.");
    EXPECT_EQ(csvProblemLine("in.csv", {Kind::TabSeparated, 1}, Lang::English),
              "in.csv:1: The header row is separated by tabs; this program reads commas or "
              "semicolons.");
    EXPECT_EQ(
        csvProblemLine("in.csv", {Kind::ReversedPolarity, 2, "DtcsPolarity", "NR"}, Lang::English),
        "in.csv:2: DtcsPolarity: \"NR\" asks for reversed DCS polarity (R); this radio has "
        "normal polarity (N) only.");
    EXPECT_EQ(csvProblemLine("in.csv", {Kind::CrossModeMissing, 3, "Tone", "Cross"}, Lang::English),
              "in.csv:3: Tone: A Cross tone needs the column CrossMode, which this file lacks "
              "(CHIRP writes it since 2023).");
    // The count in the note is the highest number given out in file order.
    EXPECT_EQ(csvNoteText({CsvNote::Kind::Renumbered, "", 3}, Lang::English),
              "Some locations are outside 1 to 60: the channels were numbered 1 to 3 in file "
              "order.");
}

TEST(ChannelCsv, MergeKeepsWhatTheFileDoesNotSayAndReplaceKeepsOnlyTheFilesChannels) {
    RadioData base = startupRecord();
    appendChannel(base, 0, 9, "29.000000");
    // RxFine has no CSV column, so it shows what an import keeps from the base.
    base.Ch[0][0].RxFine = 12;  // channel 1 of group A
    base.Ch[0][0].Busy = 1;
    // The argument is the channel number minus one: 8 is channel 9.
    setEmergencyChannel(base, 0, 8);  // channel 9
    // A slot freed earlier still holds an old channel's tones and fine offsets.
    base.Ch[0][2].DecType = 1;
    base.Ch[0][2].RxFine = -40;
    // Row A,1 leaves Busy empty, A,4 is a new channel and C,2 is a new channel with its own TX.
    const std::string file = kNativeHeader +
                             "A,1,28.5,,,,,,,,,,88.5\r\n"
                             "A,4,28.6,,,,,,,,Del,,\r\n"
                             "C,2,28.7,28.8,ON,,,,,,,,\r\n";
    const ModelIdentity id;

    const CsvImport merged = importChannelsCsv(file, base, id, kAllGroups, ImportMode::Merge);
    ASSERT_TRUE(merged.usable(false));
    // Under Merge an empty cell keeps the base value, so A,1 keeps Busy ON, and channel 9, absent
    // from the file, stays; substr(0, 3) is the byte order mark.
    EXPECT_EQ(exportChannelsCsv(merged.record, CsvLayout::Native, 0, ModelIdentity{}).text,
              exportChannelsCsv(base, CsvLayout::Native, 0, ModelIdentity{}).text.substr(0, 3) +
                  kNativeHeader +
                  "A,1,28.500000,28.500000,ON,ON,OFF,OFF,OFF,OFF,Add,Off,88.5\r\n"
                  "A,4,28.600000,28.600000,OFF,ON,OFF,OFF,OFF,OFF,Del,Off,Off\r\n"
                  "A,9,29.000000,29.000000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n");
    EXPECT_EQ(merged.record.Ch[0][0].RxFine, 12);
    // The new channel 4 lands in the freed slot, and the import resets the fine offset that slot
    // still held.
    EXPECT_EQ(merged.record.Ch[0][2].RxFine, 0);  // channel 4, new in the freed slot
    // Channel 9 is still there, so its emergency setting stands.
    EXPECT_EQ(emergencyChannel(merged.record, 0), 8);
    // Group C keeps its channel 1 and gains channel 2.
    EXPECT_EQ(exportChannelsCsv(merged.record, CsvLayout::Native, 2, ModelIdentity{})
                  .text.substr(3 + kNativeHeader.size()),
              "C,1,28.115000,28.115000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n"
              "C,2,28.700000,28.800000,ON,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n");

    // Replace empties only the groups the file has rows for: A and C hold just the file's
    // channels, while B, D, E and F keep channel 1.
    const CsvImport replaced = importChannelsCsv(file, base, id, kAllGroups, ImportMode::Replace);
    ASSERT_TRUE(replaced.usable(false));
    EXPECT_EQ(exportChannelsCsv(replaced.record, CsvLayout::Native, kAllGroups, ModelIdentity{})
                  .text.substr(3 + kNativeHeader.size()),
              "A,1,28.500000,28.500000,ON,ON,OFF,OFF,OFF,OFF,Add,Off,88.5\r\n"
              "A,4,28.600000,28.600000,OFF,ON,OFF,OFF,OFF,OFF,Del,Off,Off\r\n"
              "B,1,28.145000,28.145000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n"
              "C,2,28.700000,28.800000,ON,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n"
              "D,1,28.085000,28.085000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n"
              "E,1,28.055000,28.055000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n"
              "F,1,28.025000,28.025000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n");
    // A channel number that was already there keeps fields that have no column.
    EXPECT_EQ(replaced.record.Ch[0][0].RxFine, 12);  // channel 1 was there before
    // Channel 9 is gone: the emergency channel falls back to the group's first slot.
    EXPECT_EQ(emergencyChannel(replaced.record, 0), 0);
    // Group C's only channel, channel 2, is in its first slot, so the fallback gives 1.
    EXPECT_EQ(emergencyChannel(replaced.record, 2), 1);

    // One group chosen: the rows of the others are left out, with a note.
    const CsvImport onlyC = importChannelsCsv(file, base, id, 2, ImportMode::Replace);
    // Only the C row is taken; its channel 2 is new, so the import has no problem.
    EXPECT_EQ(onlyC.goodRows, 1);
    // The note counts the two rows of other groups that were left out.
    EXPECT_EQ(onlyC.notes, (std::vector<CsvNote>{{CsvNote::Kind::OtherGroups, "", 2}}));
    EXPECT_EQ(onlyC.record.Ch[0], base.Ch[0]);
}

TEST(ChannelCsv, ChirpLocationsOutsideTheChannelNumbersAreNumberedInFileOrder) {
    const std::string file = kChirpHeader +
                             "0,28.5,,,,,,,,,\r\n"
                             "100,28.6,,,,,,,,,\r\n"
                             "5,28.7,,,,,,,,,\r\n";
    // The target is group D (index 3).
    const CsvImport result =
        importChannelsCsv(file, startupRecord(), ModelIdentity{}, 3, ImportMode::Replace);
    ASSERT_TRUE(result.usable(false));
    // Locations 0 and 100 fall outside 1 to 60, so every row, location 5 included, is numbered 1
    // to 3 in file order.
    EXPECT_EQ(result.notes, (std::vector<CsvNote>{{CsvNote::Kind::IntoGroup, "D"},
                                                  {CsvNote::Kind::Renumbered, "", 3}}));
    EXPECT_EQ(exportChannelsCsv(result.record, CsvLayout::Native, 3, ModelIdentity{})
                  .text.substr(3 + kNativeHeader.size()),
              "D,1,28.500000,28.500000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n"
              "D,2,28.600000,28.600000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n"
              "D,3,28.700000,28.700000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n");
}

}  // namespace
}  // namespace hb
