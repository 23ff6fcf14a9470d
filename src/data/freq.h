#pragma once
// Frequencies in their three forms: the eight-digit record text ("28015000"), the display text
// ("28.015000") and a number in MHz that must lie in the band and on its 10 Hz raster.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/model.h"
#include "data/prompter.h"
#include "lang/text.h"

namespace hb {

// Record text from display text: the first two characters followed by every character after
// the point ("28.015000" gives "28015000", "28.1" gives "281"); a text without a point is
// returned unchanged.
std::string FreqText(std::string_view display);

// Whether a record text means "no frequency": empty, or eight letters "F".
bool isNoFrequency(std::string_view recordText);

// The whole number of Hz that a value in MHz stands for, rounded to the nearest Hz.
std::int64_t mhzToHz(double mhz);

// The rules that need the band in force and may tell the user something.
class FreqRules {
  public:
    FreqRules(const ModelIdentity& id, Lang lang, Prompter& prompter)
        : id_(id), lang_(lang), prompter_(prompter) {}

    // Display text from record text: empty for no frequency; "Not IsNumeric" is shown and the
    // lower band limit returned as plain number text when the text is not a number.
    std::string FreqShow(std::string_view recordText) const;
    // Moves a frequency down onto the 10 Hz raster that starts at the lower band limit.
    double FreqSnap(double mhz) const;
    // In the band: snapped. Outside: the out-of-range warning, then the nearer limit when clamp
    // is true, otherwise 0.
    double FreqCheck(double mhz, bool clamp) const;
    // The out-of-range warning for input that is not a number; the lower limit when clamp is
    // true, otherwise 0.
    double FreqInvalid(bool clamp) const;
    // User input to display text ("#0.000000"); empty when the result is 0.
    std::string FreqNormalize(std::string_view input, bool clamp) const;

  private:
    const ModelIdentity& id_;
    Lang lang_;
    Prompter& prompter_;
};

// "#0.000000": at least one integer digit, exactly six decimals, "." as the point.
std::string formatMhz(double mhz);

}  // namespace hb
