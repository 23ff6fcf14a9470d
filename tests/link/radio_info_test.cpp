/*
 * Checks how ParseRadioInfo reads the text fields of a radio image's information area into a
 * RadioInfo. Images start as all 0xFF, and bytes are placed at the field addresses with put. The
 * parse helper presets the firmware version and radio type to show that the parse leaves them
 * alone. The tests cover where fields end, decoding by the interface language's code page through
 * a CodePageDecoder, and the code-page helpers.
 */
#include "link/radio_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb {
namespace {

// A blank image reads as empty in every field, because 0xFF marks unwritten bytes.
RadioImage blankImage() {
    RadioImage img;
    img.fill(0xFF);
    return img;
}

void put(RadioImage& img, int at, const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), img.begin() + at);
}

RadioInfo parse(const RadioImage& img, Lang lang = Lang::English) {
    RadioInfo info;
    info.RiFirmVer = "V6.00";
    info.RiRadioType = "HB-7210";
    ParseRadioInfo(img, lang, BuiltInCodePageDecoder(), info);
    return info;
}

TEST(RadioInfo, FieldsEndAtTheirFirstZeroOrFFByteOrTheirLength) {
    RadioImage img = blankImage();
    put(img, 0x1F10, {0x31, 0x32, 0x33, 0x34});
    // The fifth byte falls outside the four-byte area code and is not read, so the result is
    // "0595".
    put(img, 0x1F08, {0x30, 0x35, 0x39, 0x35, 0x39});
    put(img, 0x1F20, {'2', '0', '2', '4', 0x00, 'x'});
    // Trailing spaces are dropped, as the expected "BATCH" shows.
    put(img, 0x1F30, {'B', 'A', 'T', 'C', 'H', ' ', ' ', ' '});
    put(img, 0x1F38, {'U', '1', '2', '3'});  // a full field, followed by the repair date
    put(img, 0x1F40, {'R', 'D'});
    put(img, 0x1F90, std::vector<std::uint8_t>(96, 'n'));
    const RadioInfo info = parse(img);
    EXPECT_EQ(info.RiSerialNo, "1234");
    EXPECT_EQ(info.RiAreaCode, "0595");
    EXPECT_EQ(info.RiMakeDate, "2024");
    EXPECT_EQ(info.RiBatchCode, "BATCH");
    EXPECT_EQ(info.RiUserCode, "U123");
    EXPECT_EQ(info.RiRepairDate, "RD");
    EXPECT_EQ(info.RiRepairNote, std::string(96, 'n'));
    EXPECT_EQ(info.RiDealerCode, "");
    EXPECT_EQ(info.RiSeller, "");
    EXPECT_EQ(info.RiFirmVer, "V6.00");
    EXPECT_EQ(info.RiRadioType, "HB-7210");

    // 0xFF ends a field just as a zero byte does.
    put(img, 0x1F08, {0x30, 0x35, 0xFF, 0x35});
    EXPECT_EQ(parse(img).RiAreaCode, "05");
}

TEST(RadioInfo, FieldsAreDecodedWithTheCodePageOfTheInterfaceLanguage) {
    RadioImage img = blankImage();
    put(img, 0x1F50, {'C', 0xE9, 0x80, 0x81});
    EXPECT_EQ(parse(img, Lang::English).RiDealerCode, "C\u00e9\u20ac\u0081");
    // Without the platform's CP936 decoder the Chinese bytes show as replacement characters.
    put(img, 0x1F60, {0xD6, 0xD0, 'A'});
    EXPECT_EQ(parse(img, Lang::Chinese).RiStockDate, "\uFFFD\uFFFDA");

    struct Recorder : CodePageDecoder {
        mutable std::vector<int> pages;
        std::string toUtf8(std::string_view bytes, int codePage) const override {
            pages.push_back(codePage);
            return codePage == 936 && bytes == "\xD6\xD0" ? "中" : std::string(bytes);
        }
    } recorder;
    put(img, 0x1F70, {0xD6, 0xD0});
    RadioInfo info;
    ParseRadioInfo(img, Lang::Chinese, recorder, info);
    EXPECT_EQ(info.RiSaleDate, "中");
    // There are eleven calls, all with 936: each field is decoded once with the Chinese code page.
    EXPECT_EQ(recorder.pages, std::vector<int>(11, 936));
}

TEST(RadioInfo, Cp1252CoversEveryByte) {
    EXPECT_EQ(cp1252ToUtf8("\x80\x8A\x9F\xA0\xFF"), "\u20AC\u0160\u0178\u00A0\u00FF");
    // Non-ASCII bytes become U+FFFD.
    EXPECT_EQ(asciiToUtf8("a\x80"), "a\uFFFD");
    EXPECT_EQ(codePageOf(Lang::English), 1252);
    EXPECT_EQ(codePageOf(Lang::Chinese), 936);
}

}  // namespace
}  // namespace hb
