/*
 * Pins the model and band tables: model names to numbers, band texts to types, indexes and limits,
 * and the built-in test frequencies per row and band index. Malformed text shows each function's
 * fallback.
 */
#include "data/model.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

// Surrounding spaces are ignored, and a name the table lacks gets the same number as KQ47.
TEST(ModelTables, ModelNumbers) {
    EXPECT_EQ(modelNumber("KQ47"), 248);
    EXPECT_EQ(modelNumber(" T51 "), 249);
    EXPECT_EQ(modelNumber("W614"), 252);
    EXPECT_EQ(modelNumber("W514"), 248);
    EXPECT_EQ(modelNumber("XYZ"), 248);
}

// Only kBandText1 maps to type 1 and back; other texts give 0, and any other type gives
// kBandText0.
TEST(ModelTables, BandTypesAndTexts) {
    EXPECT_EQ(bandType(kBandText0), 0);
    EXPECT_EQ(bandType(kBandText1), 1);
    EXPECT_EQ(bandType("136 - 174 MHz"), 0);
    EXPECT_EQ(bandTextOf(1), kBandText1);
    EXPECT_EQ(bandTextOf(0), kBandText0);
    EXPECT_EQ(bandTextOf(-7), kBandText0);
}

TEST(ModelTables, BandLimits) {
    struct Case {
        std::string_view text;
        double lo, hi;
    };
    // The number before the dash is the lower limit and the one after it the upper. A side that
    // does not parse falls back to 100 or 500, and the MHz suffix is optional.
    const Case cases[] = {
        {"28.000000 - 29.700000 MHz", 28, 29.7},
        {"26.51500 - 27.85500 MHz", 26.515, 27.855},
        {"136 - 174 MHz", 136, 174},
        {"no dash here", 100, 500},
        {"abc - 174 MHz", 100, 174},
        {"136 - xyz MHz", 136, 500},
        {"136 - 174", 136, 174},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BandLimits l = parseBandLimits(c.text);
        EXPECT_DOUBLE_EQ(l.lo, c.lo);
        EXPECT_DOUBLE_EQ(l.hi, c.hi);
    }
    ModelIdentity id;
    id.setBand(kBandText1);
    EXPECT_DOUBLE_EQ(id.BandLo, 24.715);
    EXPECT_DOUBLE_EQ(id.BandHi, 30.105);
}

TEST(ModelTables, BandIndexAndTestFrequencies) {
    EXPECT_EQ(bandIndex(kBandText0), 0);
    EXPECT_EQ(bandIndex("245 - 246 MHz"), 1);
    EXPECT_EQ(bandIndex("450 - 520 MHz"), 5);

    // Band index 0 defines rows 1 to 6; row 7 and rows past the table give empty text.
    const char* band0[6][2] = {{"155.05", "155.1"}, {"136.05", "136.1"}, {"173.95", "173.9"},
                               {"155", "155"},      {"155.2", "155.2"},  {"155.4", "155.4"}};
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(testFreDefault(row, 0).rx, band0[row - 1][0]);
        EXPECT_EQ(testFreDefault(row, 0).tx, band0[row - 1][1]);
    }
    EXPECT_EQ(testFreDefault(4, 1).rx, "255.5");  // the 245 - 246 MHz entry is 255..256
    EXPECT_EQ(testFreDefault(7, 0).rx, "");
    EXPECT_EQ(testFreDefault(16, 5).tx, "");
    EXPECT_EQ(testFreDefault(17, 0).tx, "");
}

}  // namespace
}  // namespace hb
