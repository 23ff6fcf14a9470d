/*
 * Tests the fixed binary layout of the 18863-byte record. A visitor walks each block's leaf fields
 * to prove they are contiguous and of the stated size, sample fields are encoded and found at
 * hand-computed offsets, and random bytes must survive decode then encode unchanged. It also
 * covers FixedText padding, the two ways of reading a text, and RadioData's 1-based slot helpers
 * with their clamping of counts and indices read from bytes.
 */
#include "data/record_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace hb {
namespace {

// Checks that the layout lists every leaf field once, contiguously, in file order.
struct ContiguityCheck {
    // Offset where the next leaf must start; after the walk it equals the block's total size.
    std::size_t next = 0;
    std::vector<std::string> gaps;
    template <class T>
    void value(std::size_t at, const char* name, const T&) {
        // A leaf that starts anywhere else leaves a gap or an overlap, recorded by its name and
        // offset.
        if (at != next) gaps.push_back(std::string(name) + " at " + std::to_string(at));
        next = at + byteSize<T>();
    }
    // Structure callbacks are ignored; only leaf offsets matter to the check.
    void beginArray(const char*, std::size_t) {}
    void endArray() {}
    void beginElement(std::size_t) {}
    void endElement() {}
    void beginStruct(const char*) {}
    void endStruct() {}
};

// Walks a value-initialised T and returns the offset past its last leaf, failing the test if any
// leaf is out of place.
template <class T>
std::size_t leafSpan() {
    T value{};
    ContiguityCheck check;
    LayoutWalker<ContiguityCheck> walker{check};
    Layout<T>::fields(value, walker);
    // gtest evaluates the streamed message only when the expectation fails, so front() is reached
    // only on a non-empty list.
    EXPECT_TRUE(check.gaps.empty()) << check.gaps.front();
    return check.next;
}

TEST(RecordLayout, EveryBlockIsContiguousAndHasItsStatedSize) {
    EXPECT_EQ(leafSpan<ChInfo>(), 50u);
    EXPECT_EQ(leafSpan<ModelInfo>(), 33u);
    EXPECT_EQ(leafSpan<DtmfInfo>(), 44u);
    EXPECT_EQ(leafSpan<FleetInfo>(), 18u);
    EXPECT_EQ(leafSpan<AutodialEntry>(), 18u);
    EXPECT_EQ(leafSpan<TestFreEntry>(), 22u);
    EXPECT_EQ(leafSpan<FleetIdEntry>(), 8u);
    EXPECT_EQ(leafSpan<RadioData>(), 18863u);
}

TEST(RecordLayout, FieldsLandAtTheirFileOffsets) {
    RadioData r;
    r.Version.set("V700");
    r.Ch[1][0].ChNo = 0x1234;  // group 1, slot 1
    r.Ch[0][0].RxFre.set("28015000");
    r.Ch[5][59].EncDqt = -2;  // last field of the last slot
    r.Model.ModelCode.setWithNul("KQ47");
    r.Opt[50] = 7;
    r.Fleet.IdOwn = 0x01020304;
    r.MsgLine2.set("HI");
    r.FleetId[7].EntryId = -1;

    const auto b = encodeRecord(r);
    ASSERT_EQ(b.size(), 18863u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "V700");
    // Group 1, slot 1 is the 61st 50-byte slot after the 18-byte header: 18 + 60 × 50 = 3018. ChNo
    // is its first field and little-endian, so 0x1234 is stored as 34 then 12.
    EXPECT_EQ(b[3018], 0x34);
    EXPECT_EQ(b[3019], 0x12);
    // RxFre starts 4 bytes into the first slot, after ChNo and ChUsed: 18 + 4 = 22.
    EXPECT_EQ(std::string(b.begin() + 22, b.begin() + 30), "28015000");
    // Slot 359 is the last of 6 × 60; EncDqt fills its bytes 48 and 49, and -2 is stored as FE FF.
    EXPECT_EQ(b[18 + 359 * 50 + 48], 0xFE);
    EXPECT_EQ(b[18 + 359 * 50 + 49], 0xFF);
    // Model follows the slots at 18 + 360 × 50 = 18018; setWithNul writes the code, a NUL, then
    // space padding.
    const std::vector<std::uint8_t> modelCode(b.begin() + 18018, b.begin() + 18024);
    EXPECT_EQ(modelCode, (std::vector<std::uint8_t>{0x4B, 0x51, 0x34, 0x37, 0x00, 0x20}));
    // Opt starts after the 33-byte model at 18051 and holds 2-byte words, so Opt[50] begins at
    // +100.
    EXPECT_EQ(b[18051 + 100], 7);
    // IdOwn is 4 bytes, 2 bytes into Fleet, little-endian: low byte 04 first, high byte 01 last.
    EXPECT_EQ(b[18215 + 2], 0x04);
    EXPECT_EQ(b[18215 + 5], 0x01);
    EXPECT_EQ(std::string(b.begin() + 18765, b.begin() + 18769), "HI  ");
    // FleetId[7].EntryId is the record's last field, so its high byte of -1 is the final byte.
    EXPECT_EQ(b[18862], 0xFF);
}

TEST(RecordLayout, AnyBytesDecodeAndEncodeBackUnchanged) {
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::uint8_t> bytes(kRecordSize);
        for (auto& x : bytes) x = static_cast<std::uint8_t>(rng());
        // Any byte pattern must round-trip, so decoding may neither normalise nor reject anything.
        EXPECT_EQ(encodeRecord(decodeRecord(bytes)), bytes);
    }
}

TEST(FixedText, PaddingAndReadingAsACode) {
    FixedText<8> t;
    t.set("281");
    // set pads short text with spaces and cuts long text at the field width.
    EXPECT_EQ(t.raw(), "281     ");
    t.set("2801500099");
    EXPECT_EQ(t.raw(), "28015000");
    FixedText<6> code;
    code.setWithNul("KQ47");
    EXPECT_EQ(code.raw(), std::string("KQ47\0 ", 6));
    EXPECT_EQ(code.code(), "KQ47");
    // readAsCode drops trailing spaces, then cuts at the first NUL; leading spaces stay.
    EXPECT_EQ(readAsCode(std::string("V700\0  ", 7)), "V700");
    EXPECT_EQ(readAsCode(" AB  "), " AB");
}

TEST(FixedText, ReadAsACodeAndAsShownCutAndTrimInOppositeOrders) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        const char* code;
        const char* shown;
    } cases[] = {
        {"AB \0  "s, "AB ", "AB"},  // spaces before the NUL: the order shows
        {"AB\0 X  "s, "AB", "AB"}, {"AB\0 X"s, "AB", "AB"}, {"  "s, "", ""},
        {"\0AB"s, "", ""},         {"A B"s, "A B", "A B"},  {""s, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readAsCode(c.text), c.code) << c.text;
        EXPECT_EQ(shownText(c.text), c.shown) << c.text;
    }
    EXPECT_EQ(beforeNul("AB \0 C"s), "AB ");
    FixedText<6> field;
    // set keeps the NUL as an ordinary byte and pads to six bytes, giving "AB \0  ".
    field.set("AB \0"s);
    EXPECT_EQ(field.code(), "AB ");
    EXPECT_EQ(field.shown(), "AB");
}

TEST(RadioDataSlots, FindAppendAndDelete) {
    RadioData r;
    for (int n : {5, 9, 2}) {
        // appendSlot returns the new slot's 1-based number.
        const int k = r.appendSlot(0);
        r.slot(0, k).ChNo = static_cast<std::int16_t>(n);
    }
    EXPECT_EQ(r.channelCount(0), 3);
    EXPECT_EQ(r.findSlot(0, 9), 2);
    // findSlot gives the slot holding a channel number, or 0 when no slot holds it.
    EXPECT_EQ(r.findSlot(0, 7), 0);

    r.deleteSlot(0, 2);
    EXPECT_EQ(r.channelCount(0), 2);
    // Later slots shift down, and the old last slot keeps its bytes, now past the count.
    EXPECT_EQ(r.slot(0, 2).ChNo, 2);  // former slot 3 moved down
    EXPECT_EQ(r.slot(0, 3).ChNo, 2);  // slot 3 keeps its bytes
    EXPECT_EQ(r.findSlot(0, 2), 2);
}

TEST(RadioDataSlots, CountsAndIndicesFromBytesAreClamped) {
    RadioData r;
    // Counts below 0 read as 0 and counts above 60 as 60; a group index outside 0 to 5 reads as 0.
    r.BandChCount = {-5, 61, 32767, 0, 60, -32768};
    EXPECT_EQ(r.channelCount(0), 0);
    EXPECT_EQ(r.channelCount(1), 60);
    EXPECT_EQ(r.channelCount(2), 60);
    EXPECT_EQ(r.channelCount(4), 60);
    EXPECT_EQ(r.channelCount(7), 0);
    // Group 1 counts 60 zeroed slots, so channel number 0 is found at slot 1.
    EXPECT_EQ(r.findSlot(1, 0), 1);  // zeroed slots have ChNo 0
    EXPECT_EQ(r.appendSlot(1), 0);   // full
    r.CurBand = 99;
    // CurBand is clamped to the last group, 5.
    EXPECT_EQ(r.currentGroup(), 5);
    // Slot 61 is past the 60-slot limit, so deleteSlot changes nothing.
    r.deleteSlot(2, 61);  // out of range: nothing happens
    EXPECT_EQ(r.channelCount(2), 60);
}

}  // namespace
}  // namespace hb
