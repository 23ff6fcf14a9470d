/*
 * Converts a frequency between its record text, display text and MHz value, using the band limits
 * of the model identity and telling the user through the prompter when a value is unusable.
 * FreqNormalize runs parseDecimal, then FreqCheck or FreqInvalid, and FreqCheck ends in FreqSnap.
 */
#include "data/freq.h"

#include <cmath>

#include "data/fixed_text.h"
#include "data/numbers.h"
#include "lang/messages.h"

namespace hb {

std::string FreqText(std::string_view display) {
    if (display.empty()) return {};
    const std::size_t point = display.find('.');
    if (point == std::string_view::npos) return std::string(display);
    std::string out(display.substr(0, 2));
    out += display.substr(point + 1);
    return out;
}

bool isNoFrequency(std::string_view recordText) {
    return recordText.empty() || recordText == "FFFFFFFF";
}

std::int64_t mhzToHz(double mhz) {
    return std::llround(mhz * 1'000'000.0);
}

std::string formatMhz(double mhz) {
    return formatFixed(mhz, 6);
}

std::string FreqRules::FreqShow(std::string_view recordText) const {
    if (isNoFrequency(recordText)) return {};
    const std::string_view digits = withoutTrailingSpaces(recordText);
    bool allDigits = !digits.empty();
    for (char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
    if (allDigits) {
        // The point goes after two digits: "28015000" becomes "28.015000", parses to 28.015 and is
        // formatted back as "28.015000".
        std::string withPoint(digits.substr(0, 2));
        withPoint += '.';
        if (digits.size() > 2) withPoint += digits.substr(2);
        if (const auto value = parseDecimal(withPoint)) return formatMhz(*value);
    }
    // Any text with a non-digit ends here, such as "28.015" with its point.
    prompter_.tell(msg::NotIsNumeric.in(lang_));
    return shortNumberText(id_.BandLo);
}

double FreqRules::FreqSnap(double mhz) const {
    const std::int64_t lo = mhzToHz(id_.BandLo);
    const std::int64_t f = mhzToHz(mhz);
    // Example: with the band starting at 28.0, 28.015007 MHz gives f 28015007 and r 7, so
    // 28.015000 MHz is returned.
    const std::int64_t r = (f - lo) % 10;  // takes the sign of (f - lo), as the raster rule wants
    return static_cast<double>(f - r) / 1'000'000.0;
}

double FreqRules::FreqCheck(double mhz, bool clamp) const {
    if (mhz < id_.BandLo) {
        prompter_.ask(msg::FreqOutOfRange.in(lang_), Buttons::Ok, Icon::Warning);
        return clamp ? id_.BandLo : 0.0;
    }
    if (mhz > id_.BandHi) {
        prompter_.ask(msg::FreqOutOfRange.in(lang_), Buttons::Ok, Icon::Warning);
        return clamp ? id_.BandHi : 0.0;
    }
    return FreqSnap(mhz);
}

double FreqRules::FreqInvalid(bool clamp) const {
    prompter_.ask(msg::FreqOutOfRange.in(lang_), Buttons::Ok, Icon::Warning);
    return clamp ? id_.BandLo : 0.0;
}

std::string FreqRules::FreqNormalize(std::string_view input, bool clamp) const {
    const auto value = parseDecimal(input);
    const double r = value ? FreqCheck(*value, clamp) : FreqInvalid(clamp);
    // An out-of-range or unparsable value with clamp false gives 0, so the box is emptied.
    if (r == 0.0) return {};
    return formatMhz(r);
}

}  // namespace hb
