/*
 * Checks the frequency helpers, each test using one band's rules object. FreqNormalize turns typed
 * MHz text into six-decimal display text, moving it down onto a 10 Hz raster counted from the
 * band's lower limit, and either rejects or clamps out-of-range input with one warning. FreqText
 * and FreqShow convert between display text and record text. The prompts each rules object raises
 * go to a ScriptedPrompter, whose shown list tells whether a warning went out.
 */
#include "data/freq.h"

#include <gtest/gtest.h>

#include "support/scripted_prompter.h"

namespace hb {
namespace {

using testing::ScriptedPrompter;

// One table row: the band the identity is set to, the typed text, whether out-of-range input is
// clamped to the nearer limit instead of rejected, the display text expected back, and whether
// exactly one warning is expected.
struct FreqCase {
    std::string_view band;
    std::string_view input;
    bool clamp;
    std::string_view expected;
    bool warned;
};

class FreqNormalizeTest : public ::testing::TestWithParam<FreqCase> {};

TEST_P(FreqNormalizeTest, GivesTheDisplayTextAndWarnsWhenOutOfRange) {
    const FreqCase& c = GetParam();
    ModelIdentity id;
    id.setBand(c.band);
    ScriptedPrompter prompter;
    FreqRules rules(id, Lang::English, prompter);
    EXPECT_EQ(rules.FreqNormalize(c.input, c.clamp), c.expected);
    if (c.warned) {
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, "Frequency is out of range.");
        EXPECT_EQ(prompter.shown[0].icon, Icon::Warning);
    } else {
        EXPECT_TRUE(prompter.shown.empty());
    }
}

// In band 0, 28.0123456 is 12 345.6 Hz above 28 MHz; that rounds to 12 346 and moves down to 12
// 340. Without clamping, a bad value gives empty text; with clamping, unparseable text takes the
// lower limit. A comma does not count as a decimal point.
INSTANTIATE_TEST_SUITE_P(
    Bands, FreqNormalizeTest,
    ::testing::Values(FreqCase{kBandText0, "28.0123456", false, "28.012340", false},
                      FreqCase{kBandText1, "28.0123456", false, "28.012340", false},
                      FreqCase{kBandText0, "29.7", false, "29.700000", false},
                      FreqCase{kBandText0, "29.7000001", false, "", true},
                      FreqCase{kBandText0, "28", true, "28.000000", false},
                      FreqCase{kBandText0, "28.000004", false, "28.000000", false},
                      FreqCase{kBandText0, "28.5", false, "28.500000", false},
                      FreqCase{kBandText0, "27.9", false, "", true},
                      FreqCase{kBandText0, "27.9", true, "28.000000", true},
                      FreqCase{kBandText0, "30", true, "29.700000", true},
                      FreqCase{kBandText0, "30", false, "", true},
                      FreqCase{kBandText0, "abc", true, "28.000000", true},
                      FreqCase{kBandText0, "abc", false, "", true},
                      FreqCase{kBandText0, "28,5", true, "28.000000", true},
                      FreqCase{kBandText1, "24.715", false, "24.715000", false},
                      FreqCase{kBandText1, "30.105", false, "30.105000", false},
                      FreqCase{kBandText1, "24.7149", true, "24.715000", true}));

TEST(FreqText, RecordTextFromDisplayText) {
    EXPECT_EQ(FreqText("28.015000"), "28015000");
    EXPECT_EQ(FreqText("28.1"), "281");
    EXPECT_EQ(FreqText("155.05"), "1505");
    EXPECT_EQ(FreqText("28015000"), "28015000");
    EXPECT_EQ(FreqText(""), "");
}

TEST(FreqShow, DisplayTextFromRecordText) {
    ModelIdentity id;
    ScriptedPrompter prompter;
    FreqRules rules(id, Lang::Chinese, prompter);
    EXPECT_EQ(rules.FreqShow("28015000"), "28.015000");
    EXPECT_EQ(rules.FreqShow("28100000"), "28.100000");
    // Record text padded with trailing spaces reads as if it were filled with zeros.
    EXPECT_EQ(rules.FreqShow("281     "), "28.100000");
    // An all-F field shows as empty, with no notice.
    EXPECT_EQ(rules.FreqShow("FFFFFFFF"), "");
    EXPECT_EQ(rules.FreqShow(""), "");
    EXPECT_TRUE(prompter.shown.empty());

    // Text that is not all digits keeps its first two characters and raises one notice.
    EXPECT_EQ(rules.FreqShow("28AB0000"), "28");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Not IsNumeric");
}

TEST(FreqSnap, MovesDownOntoTheRasterFromTheLowerLimit) {
    ModelIdentity id;
    id.setBand(kBandText1);
    ScriptedPrompter prompter;
    FreqRules rules(id, Lang::English, prompter);
    // 3 297 346 Hz above 24.715 MHz after rounding, moved down to 3 297 340.
    EXPECT_EQ(mhzToHz(rules.FreqSnap(28.0123456)), 28012340);
    // 10 Hz above the limit stays, and 19 Hz moves down to 10, so snapping never rounds up to the
    // next step.
    EXPECT_EQ(mhzToHz(rules.FreqSnap(24.71501)), 24715010);
    EXPECT_EQ(mhzToHz(rules.FreqSnap(24.715019)), 24715010);
}

}  // namespace
}  // namespace hb
