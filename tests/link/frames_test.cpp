/*
 * Checks the byte frames of the radio link. Request builders must yield exact byte sequences, and
 * write blocks end in a one-byte checksum. classifyAnswer must accept only an answer of the exact
 * awaited shape. The tests also parse identification and version answers and build an
 * identification answer that parses back to the same fields.
 */
#include "link/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace hb {
namespace {

using V = std::vector<std::uint8_t>;

TEST(Frames, RequestsAreTheBytesTheRadioExpects) {
    EXPECT_EQ(programFrame(), (V{0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}));
    EXPECT_EQ(identifyFrame(), V{0x02});
    EXPECT_EQ(ackFrame(), V{0x06});
    EXPECT_EQ(endFrame(), V{0x45});
    // The address goes high byte first, then low byte; the length of 64 is sent as 0x40.
    EXPECT_EQ(readBlockFrame(0x1DC0, 64), (V{0x52, 0x1D, 0xC0, 0x40}));
    EXPECT_EQ(readBlockFrame(0x0000, 64), (V{0x52, 0x00, 0x00, 0x40}));
}

TEST(Frames, WriteBlockCarriesTheSumOfAddressLengthAndDataModulo256) {
    const V data{0x28, 0x00, 0x00, 0x00};
    // Checksum here: 0x00 + 0x10 + 0x04 + 0x28 = 0x3C.
    EXPECT_EQ(writeBlockFrame(0x0010, data),
              (V{0x57, 0x00, 0x10, 0x04, 0x28, 0x00, 0x00, 0x00, 0x3C}));
    // 0x1D + 0xD0 + 0x10 + 16 × 0xFF wraps around.
    const V ff(16, 0xFF);
    // 4 header bytes + 16 data bytes + 1 checksum = 21; the sum is 29 + 208 + 16 + 4080 = 4333,
    // and 4333 % 256 = 0xED.
    const V f = writeBlockFrame(0x1DD0, ff);
    ASSERT_EQ(f.size(), 21u);
    EXPECT_EQ(f.back(), static_cast<std::uint8_t>((0x1D + 0xD0 + 0x10 + 16 * 0xFF) % 256));
    // blockChecksum run over the whole built frame must agree with the checksum byte stored at its
    // end.
    EXPECT_EQ(blockChecksum(f), f.back());
}

// A well-formed write-block frame over `size` bytes of `fill`, used as the radio's answer to a
// block read.
V dataBlock(int address, int size, std::uint8_t fill = 0x11) {
    return writeBlockFrame(address, V(size, fill));
}

TEST(Frames, AnswersAreClassifiedByExactLengthAndContent) {
    V badSum = dataBlock(0x40, 64);
    // Raising the last byte by one leaves the length right but breaks only the checksum.
    badSum.back() = static_cast<std::uint8_t>(badSum.back() + 1);
    V wrongCmd = dataBlock(0x40, 64);
    // Only the command byte changes, to the read-request command, so every other check would pass.
    wrongCmd[0] = 0x52;
    // Fourteen bytes starting with 'P' have the shape of an identification.
    V ident(14, 0x20);
    ident[0] = 'P';
    // Ten bytes starting with 'V' have the shape of a version answer.
    V version(10, 0xFF);
    version[0] = 'V';
    V twoAnswers = dataBlock(0x40, 64);
    twoAnswers.push_back(0x06);
    V ackAndBlock{0x06};
    const V block = dataBlock(0x40, 64);
    ackAndBlock.insert(ackAndBlock.end(), block.begin(), block.end());

    const struct {
        const char* what;
        V answer;
        AnswerKind kind;
    } cases[] = {
        {"acknowledge", {0x06}, AnswerKind::Ack},
        {"two acknowledges", {0x06, 0x06}, AnswerKind::Ignored},
        {"other single byte", {0x15}, AnswerKind::Ignored},
        {"identification", ident, AnswerKind::Ident},
        {"identification one short", V(ident.begin(), ident.end() - 1), AnswerKind::Ignored},
        {"data block for the awaited address", block, AnswerKind::DataBlock},
        {"data block for another address", dataBlock(0x80, 64), AnswerKind::Ignored},
        {"data block of another size", dataBlock(0x40, 16), AnswerKind::Ignored},
        {"data block one short", V(block.begin(), block.end() - 1), AnswerKind::Ignored},
        {"bad checksum", badSum, AnswerKind::Ignored},
        {"wrong command byte", wrongCmd, AnswerKind::Ignored},
        {"block followed by an acknowledge", twoAnswers, AnswerKind::Ignored},
        {"acknowledge followed by a block", ackAndBlock, AnswerKind::Ignored},
        {"version", version, AnswerKind::Version},
        {"three bytes of a block header", {0x57, 0x00, 0x40}, AnswerKind::Ignored},
        {"nothing", {}, AnswerKind::Ignored},
    };
    // Every case awaits address 0x40 and 64 data bytes, so a data block must be exactly 4 + 64 + 1
    // = 69 bytes for that address.
    for (const auto& c : cases) EXPECT_EQ(classifyAnswer(c.answer, 0x40, 64), c.kind) << c.what;
}

TEST(Frames, AFourteenBytePAnswerIsAnIdentificationEvenWhenABlockOfThatSizeIsAwaited) {
    // A 9-byte block request would await 14 bytes; the identification test comes first.
    V a = writeBlockFrame(0x50, V(9, 0x00));
    // 4 header bytes + 9 data bytes + 1 checksum make 14 bytes, the identification length, so only
    // the first byte decides here.
    a[0] = 'P';
    EXPECT_EQ(classifyAnswer(a, 0x50, 9), AnswerKind::Ident);
}

TEST(Frames, IdentificationAndVersionAnswersAreRead) {
    // Layout: 'P', four model bytes, a zero, the model number, the band code, four firmware bytes,
    // then two zeros.
    const V ident{'P', 'W', '6', '1', '4', 0x00, 252, 1, 'V', '6', '0', '0', 0x00, 0x00};
    const RadioIdent r = parseIdentAnswer(ident);
    EXPECT_EQ(r.modelCode, "W614");
    EXPECT_EQ(r.modelNo, 252);
    EXPECT_EQ(r.bandCode, 1);
    EXPECT_EQ(r.firmware, "V600");

    // The text after the leading 'V' stops at the first 0xFF; without one, all nine bytes are
    // kept, as in the next line.
    EXPECT_EQ(parseVersionAnswer(V{'V', 'V', '6', '.', '0', '0', 0xFF, 'x', 'y', 'z'}), "V6.00");
    EXPECT_EQ(parseVersionAnswer(V{'V', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'}), "ABCDEFGHI");
}

TEST(Frames, IdentificationAnswerIsBuiltAsTheEngineReadsIt) {
    const struct {
        RadioIdent radio;
        V bytes;
    } cases[] = {
        {{"W614", 252, 1, "V600"},
         {'P', 'W', '6', '1', '4', 0x00, 252, 1, 'V', '6', '0', '0', 0x00, 0x00}},
        // Short texts are padded with spaces, long ones cut; numbers keep their low byte.
        {{"K", 248, 0, "V7"}, {'P', 'K', ' ', ' ', ' ', 0x00, 248, 0, 'V', '7', ' ', ' ', 0, 0}},
        {{"KQ47XY", 0x1F8, 0x101, "V7001"},
         {'P', 'K', 'Q', '4', '7', 0x00, 0xF8, 0x01, 'V', '7', '0', '0', 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        const V a = identAnswerFrame(c.radio);
        EXPECT_EQ(a, c.bytes) << c.radio.modelCode;
        // The awaited block of 16 bytes at address 0 does not stop a built identification from
        // being classified as one.
        EXPECT_EQ(classifyAnswer(a, 0, 16), AnswerKind::Ident);
    }
    // Round trip: parsing a built answer gives back the fields it was built from.
    const RadioIdent back = parseIdentAnswer(identAnswerFrame({"W614", 252, 1, "V600"}));
    EXPECT_EQ((std::tuple{back.modelCode, back.modelNo, back.bandCode, back.firmware}),
              (std::tuple{std::string("W614"), 252, 1, std::string("V600")}));
}

}  // namespace
}  // namespace hb
