/*
 * Tests the JSON dump of a record: jsonStringOfBytes escapes text bytes so the output stays ASCII,
 * and recordToJson writes every field and every slot of a built-in record, checked by counting
 * keys and brackets.
 */
#include "data/record_json.h"

#include <gtest/gtest.h>

#include "data/defaults.h"

namespace hb {
namespace {

// Overlapping hits are counted too, because the search resumes one byte past each hit.
std::size_t count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

TEST(RecordJson, TextBytesAreEscapedSoTheOutputIsAscii) {
    EXPECT_EQ(jsonStringOfBytes(std::string("A\0\"\\\x7f\xe9\n", 7)),
              "\"A\\u0000\\\"\\\\\\u007f\\u00e9\\n\"");
}

TEST(RecordJson, ListsEveryFieldAndEverySlot) {
    RadioData r = builtInRecord(ModelIdentity{}, {2024, 1, 31});
    r.MsgLine2.set("\xb0\xa1");
    r.Fleet.IdOwn = -5;
    const std::string json = recordToJson(r);
    EXPECT_EQ(json.substr(0, 22), "{\n  \"Version\": \"V700\",");
    // All 360 channel slots, 16 test-frequency entries and 8 fleet ID entries are written,
    // whatever the counts say.
    EXPECT_EQ(count(json, "\"ChNo\": "), 360u);
    EXPECT_EQ(count(json, "\"TfNo\": "), 16u);
    EXPECT_EQ(count(json, "\"EntryId\": "), 8u);
    EXPECT_NE(json.find("\"MsgLine1\": \"\\u0000" + std::string(31, ' ') + "\""),
              std::string::npos);
    EXPECT_NE(json.find("\"MsgLine2\": \"\\u00b0\\u00a1"), std::string::npos);
    EXPECT_NE(json.find("\"IdOwn\": -5"), std::string::npos);
    EXPECT_NE(json.find("\"BandChCount\": [\n    1,\n    1,"), std::string::npos);
    EXPECT_NE(json.find("\"Model\": {\n    \"ModelCode\": "), std::string::npos);
    // Every byte of the output must be below 0x80.
    for (const char c : json) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
    // Brackets balance.
    EXPECT_EQ(count(json, "{"), count(json, "}"));
    EXPECT_EQ(count(json, "["), count(json, "]"));
    EXPECT_EQ(json.back(), '\n');
}

}  // namespace
}  // namespace hb
