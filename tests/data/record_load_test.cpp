/*
 * Tests loadRecordJson, which applies a JSON text onto a base record and returns the result with a
 * list of LoadError entries. A dump from recordToJson must load back to identical bytes, and a
 * partial text changes only the fields it names. The problem cases expect each fault in syntax,
 * kind, range, size or channel meaning to be reported with its JSON Pointer path, while the
 * returned record stays equal to the base. Limits on nesting, text length and the number of listed
 * problems are checked, as are the English and Chinese texts from loadErrorText.
 */
#include "data/record_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/document.h"
#include "data/exchange_words.h"
#include "data/record_json.h"
#include "data/record_layout.h"
#include "support/document_fakes.h"

namespace hb {
namespace {

using Kind = LoadError::Kind;

// Every byte of the record set, so every field holds something no default has: negative
// numbers, texts with NUL, quotes, backslashes and bytes above 0x7F. The fields with values of
// their own hold some of those, and the free slots keep their bytes.
RadioData fullyFilledRecord() {
    // Byte i is (i × 131 + 7) mod 256; 131 is odd, so the pattern runs through all 256 values
    // every 256 bytes.
    std::vector<std::uint8_t> bytes(kRecordSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 131 + 7) % 256);
    RadioData r = decodeRecord(std::span<const std::uint8_t>(bytes));
    // The counts, current group and band are then set to values the loader accepts, as the round
    // trip requires; group 0 is full and group 1 is empty.
    r.CurBand = 5;
    r.BandChCount = {60, 0, 1, 7, 2, 3};
    r.Model.BandType = 1;  // 24.715 - 30.105 MHz
    for (int g = 0; g < kGroups; ++g) {
        // Only slots within each count become valid channels; slots past the count keep the
        // pattern bytes.
        for (int k = 1; k <= r.BandChCount[g]; ++k) {
            ChInfo& ch = r.slot(g, k);
            // 61 - k gives 60 down to 1, so no channel number repeats within a group.
            ch.ChNo = static_cast<std::int16_t>(61 - k);
            ch.ChUsed = 1;
            // For k = 1 this is "26123410", 26.123410 MHz; 5 + k % 5 keeps every value between 25
            // and 30 MHz, inside the band set above.
            ch.RxFre.set("2" + std::to_string(5 + k % 5) + "1234" + std::to_string(k % 10) + "0");
            // Odd k transmit on 30105000, the top of the band; even k use the text FFFFFFFF, which
            // the round trip expects the loader to accept.
            ch.TxFre.set(k % 2 ? "30105000" : "FFFFFFFF");
            ch.Scan = ch.Busy = ch.Rb = static_cast<std::int16_t>(k % 2);
            ch.Echo = ch.HiCut = ch.Plus10k = ch.NbAnl = static_cast<std::int16_t>(1 - k % 2);
            ch.DecType = static_cast<std::int16_t>(k % 3);
            ch.EncType = static_cast<std::int16_t>(2 - k % 3);
            // 37 - k % 38 stays within 0 to 37, and 104 - k within 44 to 103 for k up to 60,
            // inside the allowed tone ranges.
            ch.DecQt = ch.EncQt = static_cast<std::int16_t>(37 - k % 38);
            ch.DecDqt = ch.EncDqt = static_cast<std::int16_t>(104 - k);
        }
    }
    // All 8 autodial entries are in use and numbered 8 down to 1; there are no test frequencies
    // and three fleet rows, 1 to 3.
    r.AutodialCount = 8;
    for (int i = 0; i < kAutodialEntries; ++i)
        r.Autodial[static_cast<std::size_t>(i)].AutodialNo = static_cast<std::int16_t>(8 - i);
    r.TestFreCount = 0;
    r.FleetIdCount = 3;
    for (int i = 0; i < 3; ++i)
        r.FleetId[static_cast<std::size_t>(i)].EntryRow = static_cast<std::int16_t>(i + 1);
    return r;
}

RadioData startupRecord() {
    AppState app;
    prepareStartupConfiguration(app, testing::FixedClock{});
    return app.doc.CurData;
}

TEST(RecordLoad, DumpThenLoadGivesBackTheSameBytes) {
    for (const RadioData& original : {startupRecord(), fullyFilledRecord()}) {
        // Loading onto an empty base means every byte of the result, free slots included, must
        // come from the text.
        const LoadResult loaded = loadRecordJson(recordToJson(original), RadioData{});
        ASSERT_TRUE(loaded.ok()) << loaded.errors.front().path;
        EXPECT_EQ(encodeRecord(loaded.record), encodeRecord(original));
    }
}

TEST(RecordLoad, APartialTextChangesOnlyWhatItNames) {
    const RadioData base = startupRecord();
    const LoadResult loaded = loadRecordJson(
        R"({"MsgLine1": "HELLO\u00e9", "Opt": [null, 5], "Ch": [[{}, {"RxFre": "28500000"}]],
            "Fleet": {"IdOwn": -2147483648}, "Model": null})",
        base);
    ASSERT_TRUE(loaded.ok());
    // null, an empty object and absent fields leave the base untouched; only the four named values
    // change.
    RadioData expected = base;
    expected.MsgLine1.set("HELLO\xe9");
    expected.Opt[1] = 5;
    expected.Ch[0][1].RxFre.set("28500000");
    expected.Fleet.IdOwn = -2147483648;
    EXPECT_EQ(loaded.record, expected);
    EXPECT_EQ(loaded.record.MsgLine1.raw(), "HELLO\xe9" + std::string(26, ' '));
}

struct BadCase {
    const char* json;
    Kind kind;
    std::string path;
    std::int64_t low = 0;
    std::int64_t high = 0;
};

TEST(RecordLoad, EveryProblemIsReportedWithItsPathAndChangesNothing) {
    // Each text holds exactly one problem. Paths follow JSON Pointer, so '/' and '~' in a name
    // become ~1 and ~0, and a non-object root has the empty path. A number with a fraction is the
    // wrong kind even when whole. low and high give the accepted range: the 16- or 32-bit integer
    // range, 0 to 1 for flags, the byte length for texts and the element count for arrays.
    const BadCase cases[] = {
        {R"({"Nope": 1})", Kind::UnknownField, "/Nope"},
        {R"({"Ch": [[{"Bogus": 1}]]})", Kind::UnknownField, "/Ch/0/0/Bogus"},
        {R"({"Dtmf": {"a/b~": 1}})", Kind::UnknownField, "/Dtmf/a~1b~0"},
        {R"({"CurBand": "1"})", Kind::WrongKind, "/CurBand"},
        {R"({"CurBand": 1.0})", Kind::WrongKind, "/CurBand"},
        {R"({"Opt": [0, 0, true]})", Kind::WrongKind, "/Opt/2"},
        {R"({"Model": []})", Kind::WrongKind, "/Model"},
        {R"({"MsgLine2": 7})", Kind::WrongKind, "/MsgLine2"},
        {R"([1])", Kind::WrongKind, ""},
        {R"({"Ch": [[[[[[[[[[[[1]]]]]]]]]]]]})", Kind::TooDeep, "/Ch/0/0/0/0/0/0/0/0"},
        {R"({"CurBand": 32768})", Kind::OutOfRange, "/CurBand", -32768, 32767},
        {R"({"Ch": [[], [{"Scan": -32769}]]})", Kind::OutOfRange, "/Ch/1/0/Scan", -32768, 32767},
        {R"({"Ch": [[], [{"Scan": 2}]]})", Kind::OutOfRange, "/Ch/1/0/Scan", 0, 1},
        {R"({"Fleet": {"IdOwn": 18446744073709551615}})", Kind::OutOfRange, "/Fleet/IdOwn",
         -2147483648, 2147483647},
        {R"({"Version": "V7000"})", Kind::TooLong, "/Version", 0, 4},
        {R"({"MsgLine1": "信"})", Kind::NotAByte, "/MsgLine1"},
        {R"({"BandChCount": [1, 1, 1, 1, 1, 1, 1]})", Kind::TooManyElements, "/BandChCount", 0, 6},
        {R"({"CurBand": 1, "CurBand": 2})", Kind::DuplicateField, "/CurBand"},
        {R"({"Ch": [[{}, {"Scan": 1, "Scan": 0}]]})", Kind::DuplicateField, "/Ch/0/1/Scan"},
    };
    const RadioData base = startupRecord();
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.json);
        const LoadResult loaded = loadRecordJson(c.json, base);
        ASSERT_EQ(loaded.errors.size(), 1u);
        EXPECT_EQ(loaded.errors[0].kind, c.kind);
        EXPECT_EQ(loaded.errors[0].path, c.path);
        EXPECT_EQ(loaded.errors[0].low, c.low);
        EXPECT_EQ(loaded.errors[0].high, c.high);
        // The record equals the base, so one problem rejects the whole text.
        EXPECT_EQ(loaded.record, base);
    }
}

struct MeaningCase {
    const char* json;
    Kind kind;
    std::string path;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::string value{};
    std::string detail{};
};

// Values that fit their type but not the record are refused: counts and channel numbers out of
// range, in-use flags, tone kinds and indices, and frequencies that are empty, not numbers, out of
// band or off the raster. value carries the offending value in display form; detail carries the
// band, a raster frequency, or the path of the channel already using the number, whose number is
// in low.
TEST(RecordLoad, ValuesTheRecordCannotMeanAreRefusedWithTheirPlace) {
    // The start-up document has one channel in each group and free slots of zero bytes.
    const MeaningCase cases[] = {
        {R"({"BandChCount": [0, 100]})", Kind::OutOfRange, "/BandChCount/1", 0, 60},
        {R"({"BandChCount": [-5]})", Kind::OutOfRange, "/BandChCount/0", 0, 60},
        {R"({"CurBand": 9})", Kind::OutOfRange, "/CurBand", 0, 5},
        {R"({"TestFreCount": 17})", Kind::OutOfRange, "/TestFreCount", 0, 16},
        {R"({"TestFre": [{}, {}, {}, {}, {}, {"TfNo": 17}]})", Kind::OutOfRange, "/TestFre/5/TfNo",
         1, 16},
        {R"({"AutodialCount": 1, "Autodial": [{"AutodialNo": 9}]})", Kind::OutOfRange,
         "/Autodial/0/AutodialNo", 1, 8},
        {R"({"FleetIdCount": 2, "FleetId": [{"EntryRow": 1}, {"EntryRow": 0}]})", Kind::OutOfRange,
         "/FleetId/1/EntryRow", 1, 8},
        {R"({"Ch": [[{"ChNo": 200}]]})", Kind::OutOfRange, "/Ch/0/0/ChNo", 1, 60},
        {R"({"Ch": [[{"ChUsed": 0}]]})", Kind::OutOfRange, "/Ch/0/0/ChUsed", 1, 1},
        {R"({"Ch": [[], [], [{"Scan": 7}]]})", Kind::OutOfRange, "/Ch/2/0/Scan", 0, 1},
        {R"({"Ch": [[{"NbAnl": -1}]]})", Kind::OutOfRange, "/Ch/0/0/NbAnl", 0, 1},
        {R"({"Ch": [[{"DecType": 5}]]})", Kind::OutOfRange, "/Ch/0/0/DecType", 0, 2},
        {R"({"Ch": [[{"EncQt": 38}]]})", Kind::OutOfRange, "/Ch/0/0/EncQt", 0, 37},
        {R"({"Ch": [[{"DecDqt": 105}]]})", Kind::OutOfRange, "/Ch/0/0/DecDqt", 0, 104},
        {R"({"Ch": [[{"RxFre": ""}]]})", Kind::NoFrequency, "/Ch/0/0/RxFre"},
        {R"({"Ch": [[{"RxFre": "28.5"}]]})", Kind::NotAFrequency, "/Ch/0/0/RxFre", 0, 0, "28.5"},
        {R"({"Ch": [[{"RxFre": "30000000"}]]})", Kind::OutOfBand, "/Ch/0/0/RxFre", 0, 0,
         "30.000000", "28.000000 - 29.700000 MHz"},
        {R"({"Ch": [[{"TxFre": "28000005"}]]})", Kind::OffRaster, "/Ch/0/0/TxFre", 0, 0,
         "28.000005", "28.000000"},
        {R"({"BandChCount": [2], "Ch": [[{}, {"ChNo": 1, "ChUsed": 1, "RxFre": "28100000"}]]})",
         Kind::DuplicateChannel, "/Ch/0/1/ChNo", 1, 0, "", "/Ch/0/0/ChNo"},
    };
    const RadioData base = startupRecord();
    for (const MeaningCase& c : cases) {
        SCOPED_TRACE(c.json);
        const LoadResult loaded = loadRecordJson(c.json, base);
        // On failure, the English text of the last error is printed.
        ASSERT_EQ(loaded.errors.size(), 1u) << loadErrorText(loaded.errors.back(), Lang::English);
        const LoadError& e = loaded.errors[0];
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.path, c.path);
        EXPECT_EQ(e.low, c.low);
        EXPECT_EQ(e.high, c.high);
        EXPECT_EQ(e.value, c.value);
        EXPECT_EQ(e.detail, c.detail);
        EXPECT_EQ(loaded.record, base);
    }

    // A count raised over slots that hold no channel: each slot says what it lacks.
    const LoadResult raised = loadRecordJson(R"({"BandChCount": [3]})", base);
    std::vector<std::string> lines;
    for (const LoadError& e : raised.errors) lines.push_back(loadErrorText(e, Lang::English));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "/Ch/0/1/ChNo: outside 1 to 60.",
                         "/Ch/0/1/ChUsed: outside 1 to 1.",
                         "/Ch/0/2/ChNo: outside 1 to 60.",
                         "/Ch/0/2/ChUsed: outside 1 to 1.",
                         "/Ch/0/1/RxFre: a channel in use needs a receive frequency.",
                         "/Ch/0/2/RxFre: a channel in use needs a receive frequency.",
                     }));
    // The Chinese text uses the fullwidth colon after the path.
    EXPECT_EQ(loadErrorText(raised.errors[4], Lang::Chinese),
              "/Ch/0/1/RxFre：使用中的信道需要接收频率。");

    // Free slots keep whatever they hold; the second band takes its own frequencies.
    const LoadResult free = loadRecordJson(
        R"({"Ch": [[{}, {"ChNo": 0, "Scan": 9, "RxFre": "junk"}]], "Model": {"BandType": 1},
            "BandChCount": [1, 1, 1, 1, 1, 1], "TestFre": [{}, {}, {}, {}, {}, {}, {"TfNo": 0}],
            "Autodial": [{"AutodialNo": -1}], "FleetId": [{"EntryRow": 99}]})",
        base);
    EXPECT_TRUE(free.ok());
    EXPECT_TRUE(
        loadRecordJson(R"({"Model": {"BandType": 1}, "Ch": [[{"RxFre": "30105000"}]]})", base)
            .ok());
}

// Each text yields a single TooDeep error whose path stops at the depth limit. The WrongKind at
// CurBand in the third text is not listed, because the whole text is refused.
TEST(RecordLoad, NestingDeeperThanAnyFieldRefusesTheTextAsAWhole) {
    // Far beyond what a field needs, inside a known field and inside an unknown one.
    const std::string deep(100'000, '[');
    for (const std::string& text :
         {R"({"Ch": )" + deep, R"({"Nope": {"a": )" + deep, R"({"CurBand": "x", "Opt": )" + deep}) {
        const LoadResult loaded = loadRecordJson(text, startupRecord());
        ASSERT_EQ(loaded.errors.size(), 1u);
        EXPECT_EQ(loaded.errors[0].kind, Kind::TooDeep);
        EXPECT_EQ(loadErrorText(loaded.errors[0], Lang::English),
                  loaded.errors[0].path + ": nested deeper than any field of the record.");
    }
    // Inside an unknown field the path still names every level up to the limit, here seven array
    // levels below /Nope/a.
    EXPECT_EQ(loadRecordJson(R"({"Nope": {"a": )" + deep, RadioData{}).errors[0].path,
              "/Nope/a/0/0/0/0/0/0/0");
}

TEST(RecordLoad, ATextLongerThanAnyRecordsIsNotRead) {
    std::string text = R"({"CurBand": 1})";
    // Trailing spaces, which JSON allows, bring the text exactly to the limit; one more byte is
    // refused without reading.
    text.resize(kMaxRecordTextBytes, ' ');
    EXPECT_TRUE(loadRecordJson(text, RadioData{}).ok());
    text += ' ';
    const LoadResult loaded = loadRecordJson(text, RadioData{});
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_EQ(loadErrorText(loaded.errors[0], Lang::English),
              "The text is longer than a record's text can be (524288 bytes at most).");
}

TEST(RecordLoad, TheListOfProblemsStopsAfterItsLimit) {
    std::string text = "{";
    // 1000 unknown names come before a valid CurBand. The list stops at kMaxLoadProblems, 100, and
    // adds one entry saying so; the 100th problem is /x99.
    for (int i = 0; i < 1000; ++i) text += "\"x" + std::to_string(i) + "\": 1, ";
    text += "\"CurBand\": 0}";
    const LoadResult loaded = loadRecordJson(text, RadioData{});
    ASSERT_EQ(loaded.errors.size(), kMaxLoadProblems + 1);
    EXPECT_EQ(loaded.errors[kMaxLoadProblems - 1].path, "/x99");
    EXPECT_EQ(loadErrorText(loaded.errors.back(), Lang::English),
              "Only the first 100 problems are listed.");
    // An unknown name of any length is named, shortened.
    const LoadResult longName =
        loadRecordJson("{\"" + std::string(100'000, 'n') + "\": 1}", RadioData{});
    ASSERT_EQ(longName.errors.size(), 1u);
    EXPECT_EQ(longName.errors[0].path, "/" + std::string(64, 'n') + "...");
}

TEST(RecordLoad, AllProblemsAreCollectedAndSyntaxErrorsSayWhere) {
    const LoadResult several =
        loadRecordJson(R"({"CurBand": "x", "Opt": [99999], "Extra": 1})", RadioData{});
    ASSERT_EQ(several.errors.size(), 3u);
    EXPECT_EQ(several.errors[0].path, "/CurBand");
    EXPECT_EQ(several.errors[1].path, "/Opt/0");
    EXPECT_EQ(several.errors[2].path, "/Extra");

    // Line and column are 1-based and point where parsing fails: just after tru, at the } after a
    // trailing comma, at the start of an empty text, and at the byte 0xFF, which never occurs in
    // UTF-8.
    for (const auto& [text, line, column] :
         std::vector<std::tuple<std::string, int, int>>{{"{\n  \"CurBand\": tru\n}", 2, 17},
                                                        {"{\"CurBand\": 1,}", 1, 15},
                                                        {"", 1, 1},
                                                        {"{\"MsgLine1\": \"\xff\"}", 1, 15}}) {
        SCOPED_TRACE(text);
        const LoadResult bad = loadRecordJson(text, RadioData{});
        ASSERT_EQ(bad.errors.size(), 1u);
        EXPECT_EQ(bad.errors[0].kind, Kind::Syntax);
        EXPECT_EQ(bad.errors[0].line, line);
        EXPECT_EQ(bad.errors[0].column, column);
    }
}

}  // namespace
}  // namespace hb
