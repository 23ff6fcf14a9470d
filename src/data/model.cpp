/*
 * Holds the band and model lookups: band texts to limits, type codes to model numbers, and the
 * six-band table from which the default test frequencies are computed once and shared.
 */
#include "data/model.h"

#include <charconv>
#include <cmath>

#include "data/numbers.h"

namespace hb {

void ModelIdentity::setBand(std::string_view bandText) {
    BandText = std::string(bandText);
    parseBandLimits();
}

void ModelIdentity::parseBandLimits() {
    const BandLimits limits = hb::parseBandLimits(BandText);
    BandLo = limits.lo;
    BandHi = limits.hi;
}

int modelNumber(std::string_view typeCode) {
    const std::string_view code = trimSpaces(typeCode);
    if (code == "T51") return 249;
    if (code == "W614") return 252;
    return 248;  // KQ47, PM63, T61, W514 and every other code
}

int bandType(std::string_view bandText) {
    // The comparison is exact: the text must equal the constant character for character, with no
    // trimming.
    return bandText == kBandText1 ? 1 : 0;
}

std::string_view bandTextOf(int type) {
    return type == 1 ? kBandText1 : kBandText0;
}

BandLimits parseBandLimits(std::string_view text) {
    constexpr std::string_view dash = " - ";
    const std::size_t d = text.find(dash);
    // Example: "28.000000 - 29.700000 MHz" has the dash at 9 and " MHz" at 21, so the lower part
    // is "28.000000" and the upper part runs from 12 to 21, giving 28 and 29.7.
    if (d == std::string_view::npos) return {100, 500};
    BandLimits limits{parseDecimal(text.substr(0, d)).value_or(100), 500};
    const std::size_t mhz = text.find(" MHz", d);
    // A text without " MHz" after the dash takes the rest of the text as the upper limit.
    const std::size_t upperEnd = mhz == std::string_view::npos ? text.size() : mhz;
    const std::size_t upperStart = d + dash.size();
    // In "100 - MHz" the " MHz" search finds the dash's own trailing space at 5, before the upper
    // start at 6, so the upper limit stays 500.
    if (upperEnd >= upperStart)
        limits.hi = parseDecimal(text.substr(upperStart, upperEnd - upperStart)).value_or(500);
    return limits;
}

const std::array<SixBand, 6>& sixBandTable() {
    static const std::array<SixBand, 6> table{{
        {"136 - 174 MHz", 136, 174},
        {"245 - 246 MHz", 255, 256},
        {"350 - 390 MHz", 350, 390},
        {"400 - 470 MHz", 400, 470},
        {"470 - 512 MHz", 470, 512},
        {"450 - 520 MHz", 450, 520},
    }};
    return table;
}

int bandIndex(std::string_view bandText) {
    const std::string_view head = bandText.substr(0, 13);
    const auto& table = sixBandTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].matchText.substr(0, 13) == head) return static_cast<int>(i);
    // Unmatched texts share index 0 with the first entry; both 28-29.7 and 24.715-30.105 MHz band
    // texts end here.
    return 0;
}

std::string shortNumberText(double value) {
    return formatSignificant(value, 15);
}

const TestFreDefault& testFreDefault(int row, int band) {
    static const auto table = [] {
        std::array<std::array<TestFreDefault, 6>, 16> t;  // no "{}": clang 14 crashes on it
        const auto& bands = sixBandTable();
        for (int b = 0; b < 6; ++b) {
            // Example for band 0 (136 to 174): centre 155, so row 1 gives rx "155.05" and tx
            // "155.1"; only rows 1 to 6 are filled.
            const double lo = bands[b].lo, hi = bands[b].hi, c = (lo + hi) / 2;
            const double rows[6][2] = {{c + 0.05, c + 0.1},   {lo + 0.05, lo + 0.1},
                                       {hi - 0.05, hi - 0.1}, {c, c},
                                       {c + 0.2, c + 0.2},    {c + 0.4, c + 0.4}};
            for (int r = 0; r < 6; ++r)
                t[r][b] = {shortNumberText(rows[r][0]), shortNumberText(rows[r][1])};
        }
        return t;
    }();
    static const TestFreDefault empty{};
    // Out-of-range arguments get one shared empty entry rather than an error.
    if (row < 1 || row > 16 || band < 0 || band > 5) return empty;
    return table[row - 1][band];
}

}  // namespace hb
