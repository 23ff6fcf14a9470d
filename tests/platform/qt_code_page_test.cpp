#include "platform/qt_code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb {
namespace {

TEST(CodePage, DecodesByInterfaceLanguage) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        Lang lang;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {{0x31, 0x32, 0x33, 0x34}, Lang::English, "1234"},
        {{0x31, 0x32, 0x33, 0x34}, Lang::Chinese, "1234"},
        {{0xD6, 0xD0, 0xCE, 0xC4}, Lang::Chinese, "中文"},
        {{0xD6, 0xD0, 0xCE, 0xC4}, Lang::English, "ÖÐÎÄ"},
        {{0x80, 0xE9}, Lang::English, "€é"},
        {{}, Lang::Chinese, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeCodePage(c.bytes, c.lang), c.utf8) << c.utf8;
}

TEST(CodePage, HalfACharacterBecomesAReplacement) {
    const std::vector<std::uint8_t> bytes = {0x41, 0xD6};
    EXPECT_EQ(decodeCodePage(bytes, Lang::Chinese), "A\xEF\xBF\xBD");
}

}  // namespace
}  // namespace hb
