#include "data/record_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/document.h"
#include "data/record_json.h"
#include "data/record_layout.h"
#include "support/document_fakes.h"

namespace hb {
namespace {

using Kind = LoadError::Kind;

// Every byte of the record set, so every field holds something no default has: negative
// numbers, texts with NUL, quotes, backslashes and bytes above 0x7F.
RadioData fullyFilledRecord() {
    std::vector<std::uint8_t> bytes(kRecordSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 131 + 7) % 256);
    return decodeRecord(std::span<const std::uint8_t>(bytes));
}

RadioData startupRecord() {
    AppState app;
    prepareStartupConfiguration(app, testing::FixedClock{});
    return app.doc.CurData;
}

TEST(RecordLoad, DumpThenLoadGivesBackTheSameBytes) {
    for (const RadioData& original : {startupRecord(), fullyFilledRecord()}) {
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
        {R"({"Ch": [[[[[[[[[[[[1]]]]]]]]]]]]})", Kind::WrongKind, "/Ch/0/0/0/0/0/0/0/0"},
        {R"({"CurBand": 32768})", Kind::OutOfRange, "/CurBand", -32768, 32767},
        {R"({"Ch": [[], [{"Scan": -32769}]]})", Kind::OutOfRange, "/Ch/1/0/Scan", -32768, 32767},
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
        EXPECT_EQ(loaded.record, base);
    }
}

TEST(RecordLoad, AllProblemsAreCollectedAndSyntaxErrorsSayWhere) {
    const LoadResult several =
        loadRecordJson(R"({"CurBand": "x", "Opt": [99999], "Extra": 1})", RadioData{});
    ASSERT_EQ(several.errors.size(), 3u);
    EXPECT_EQ(several.errors[0].path, "/CurBand");
    EXPECT_EQ(several.errors[1].path, "/Opt/0");
    EXPECT_EQ(several.errors[2].path, "/Extra");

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
