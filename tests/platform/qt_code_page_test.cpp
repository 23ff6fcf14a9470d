/*
 * Checks that QtCodePageDecoder turns bytes in code page 1252 or 936 into UTF-8. The same bytes
 * read differently depending on the code page, and ASCII and empty input pass through unchanged.
 */
#include "platform/qt_code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb {
namespace {

TEST(QtCodePageDecoder, DecodesTheCodePagesOfBothLanguages) {
    struct Case {
        std::string bytes;
        int codePage;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"1234", 1252, "1234"},
        {"1234", 936, "1234"},
        {"\xD6\xD0\xCE\xC4", 936, "中文"},
        {"\xD6\xD0\xCE\xC4", 1252, "ÖÐÎÄ"},
        {"\x80\xE9", 1252, "€é"},
        {"", 936, ""},
        // A field that ends in the middle of a two-byte character.
        {"A\xD6", 936, "A\xEF\xBF\xBD"},
    };
    const QtCodePageDecoder decoder;
    // An unfinished two-byte sequence at the end becomes U+FFFD, which is EF BF BD in UTF-8.
    for (const auto& c : cases)
        EXPECT_EQ(decoder.toUtf8(c.bytes, c.codePage), c.utf8) << c.utf8 << " " << c.codePage;
}

}  // namespace
}  // namespace hb
