#pragma once
// The program-wide model identity and the model and band tables.
#include <array>
#include <string>
#include <string_view>

namespace hb {

inline constexpr std::string_view kBandText0 = "28.000000 - 29.700000 MHz";
inline constexpr std::string_view kBandText1 = "24.715000 - 30.105000 MHz";
inline constexpr std::string_view kSoftVer = "V700";
// The program name shown in the first caption form, the tree root and the about window.
inline constexpr std::string_view kProgramTitle = "MV_3800ZETA";

struct ModelIdentity {
    std::string ModelName = "HB-7210";
    std::string ModelType = "KQ47";
    std::string BandText = std::string(kBandText0);
    std::string SoftVer = std::string(kSoftVer);
    std::string DataVer = "V700";
    double BandLo = 28.0;
    double BandHi = 29.7;

    bool operator==(const ModelIdentity&) const = default;

    // Sets the band text and parses its limits again.
    void setBand(std::string_view bandText);
    void parseBandLimits();
};

// Model number of a type code (spaces around the code are ignored); 248 for unknown codes.
int modelNumber(std::string_view typeCode);
// Band type of a band text: 1 for the 24.715-30.105 MHz band, 0 for anything else.
int bandType(std::string_view bandText);
// Band text of a band type: the 24.715-30.105 MHz text for 1, the 28-29.7 MHz text otherwise.
std::string_view bandTextOf(int bandType);

struct BandLimits {
    double lo;
    double hi;
};
// Limits parsed from a band text such as "28.000000 - 29.700000 MHz"; 100 and 500 stand in for
// parts that are missing or not numbers.
BandLimits parseBandLimits(std::string_view bandText);

// The six-band table that the default test frequencies come from.
struct SixBand {
    std::string_view matchText;
    double lo;
    double hi;
};
const std::array<SixBand, 6>& sixBandTable();
// Index of the first six-band entry whose text matches the first 13 characters; 0 otherwise.
int bandIndex(std::string_view bandText);

// Default test frequency texts: rows 1..16, bands 0..5. Rows 7..16 are empty.
struct TestFreDefault {
    std::string rx;
    std::string tx;
};
const TestFreDefault& testFreDefault(int row, int band);

// A double as text with at most 15 significant digits, no trailing zeros and no trailing point,
// with "." as the decimal point in every locale.
std::string shortNumberText(double value);

}  // namespace hb
