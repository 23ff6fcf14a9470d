/*
 * Checks how ParseRadioInfo reads the text fields of a radio image's information area, and how
 * PackRadioInfo writes them back. Each test starts from an image filled with 0xFF and places bytes
 * at field addresses with put. It then parses through the helper, which presets the firmware
 * version and radio type to show that these two fields are left as they were. Bytes are decoded
 * through a CodePageDecoder with the code page of the interface language, and a recording decoder
 * shows which page each field gets.
 */
#include "link/radio_info_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb {
namespace {

// 0xFF is the unwritten byte, so every field of a blank image reads as empty.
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
    // Five bytes go into the four-byte area code. The fifth lands at 0x1F0C, outside the field,
    // and the expected "0595" shows that the field's length ends it.
    put(img, 0x1F08, {0x30, 0x35, 0x39, 0x35, 0x39});
    put(img, 0x1F20, {'2', '0', '2', '4', 0x00, 'x'});
    // The trailing spaces are dropped, as the expected "BATCH" shows.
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

    // An 0xFF inside a field ends it just as a zero byte does, leaving "05".
    put(img, 0x1F08, {0x30, 0x35, 0xFF, 0x35});
    EXPECT_EQ(parse(img).RiAreaCode, "05");
}

TEST(RadioInfo, FieldsAreDecodedWithTheCodePageOfTheInterfaceLanguage) {
    RadioImage img = blankImage();
    // Under code page 1252, 0xE9 reads as é, 0x80 as the euro sign and 0x81 as U+0081.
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
    // There are eleven calls, each with 936: every field of the area is decoded once with the
    // language's code page.
    EXPECT_EQ(recorder.pages, std::vector<int>(11, 936));
}

TEST(RadioInfo, PackedFieldsReadBackAndLandAtTheirAddresses) {
    RadioInfo written;
    written.RiAreaCode = "0595";
    written.RiSerialNo = "1234";
    written.RiMakeDate = "2024-03-09";
    written.RiBatchCode = "03-1-E-1";  // full length: no end mark
    written.RiUserCode = "001A";
    written.RiRepairDate = "";
    written.RiDealerCode = "D-0001";
    written.RiStockDate = "2024-03-10";
    written.RiSaleDate = "2024-03-11";
    written.RiSeller = "A seller";
    written.RiRepairNote = std::string(96, 'n');
    written.RiFirmVer = "not in the area";
    written.RiRadioType = "not in the area";

    RadioImage img = blankImage();
    img.fill(0x5A);  // what the radio held before: fields are overwritten, the gaps are not
    PackRadioInfo(written, img);
    RadioInfo read = parse(img);
    // These two fields come from the parse helper's presets, not from the area, so they are copied
    // over before the whole record is compared.
    read.RiFirmVer = written.RiFirmVer;
    read.RiRadioType = written.RiRadioType;
    EXPECT_EQ(read, written);

    // A short field is padded with 0xFF to its end: four digits, then twelve 0xFF bytes fill the
    // sixteen-byte serial number.
    EXPECT_EQ(std::vector<std::uint8_t>(img.begin() + 0x1F10, img.begin() + 0x1F20),
              std::vector<std::uint8_t>({'1', '2', '3', '4', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    for (int a : {0x1F00, 0x1F07, 0x1F0C, 0x1F0F, 0x1FF0, 0x1FFF, 0x1EFF}) EXPECT_EQ(img[a], 0x5A);
    EXPECT_EQ(img[0x1F40], 0xFF);  // an empty field reads as unwritten
}

TEST(RadioInfo, PackCutsTextsToTheirFieldsWithoutTouchingTheNext) {
    RadioInfo written;
    written.RiAreaCode = "059512";
    written.RiSerialNo = std::string(20, 's');
    written.RiUserCode = "ABCDEFG";
    written.RiRepairNote = std::string(100, 'n');
    RadioImage img = blankImage();
    PackRadioInfo(written, img);
    const RadioInfo read = parse(img);
    // Each text longer than its field is cut to the field's length: six digits become four, twenty
    // letters sixteen, seven letters four, and a hundred letters ninety-six.
    EXPECT_EQ(read.RiAreaCode, "0595");
    EXPECT_EQ(read.RiSerialNo, std::string(16, 's'));
    EXPECT_EQ(read.RiUserCode, "ABCD");
    EXPECT_EQ(read.RiRepairNote, std::string(96, 'n'));
    // The bytes after each of them, outside every field, stay as they were.
    for (int a : {0x1F0C, 0x1F3C, 0x1FF0}) EXPECT_EQ(img[a], 0xFF) << a;
}

TEST(RadioInfo, Cp1252CoversEveryByte) {
    EXPECT_EQ(cp1252ToUtf8("\x80\x8A\x9F\xA0\xFF"), "\u20AC\u0160\u0178\u00A0\u00FF");
    // A byte above 0x7F has no ASCII meaning and becomes U+FFFD.
    EXPECT_EQ(asciiToUtf8("a\x80"), "a\uFFFD");
    EXPECT_EQ(codePageOf(Lang::English), 1252);
    EXPECT_EQ(codePageOf(Lang::Chinese), 936);
}

}  // namespace
}  // namespace hb
