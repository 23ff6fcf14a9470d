#pragma once
// Numbers as text with "." as the decimal point, whatever the locale: nothing here reads or
// changes a locale setting.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

// Surrounding spaces removed.
std::string_view trimSpaces(std::string_view s);

// A decimal number such as "28.015", " 30 ", "-1.5", "+2" or ".5"; nothing for anything else
// (empty text, letters, a comma as decimal point, hexadecimal, exponents included).
std::optional<double> parseDecimal(std::string_view s);
// A whole number in decimal, surrounding spaces allowed; nothing when the text is not one or
// does not fit.
std::optional<std::int64_t> parseInteger(std::string_view s);
// A whole number clamped to the 16-bit range, or the fallback when the text is not a number.
std::int16_t parseInt16Or(std::string_view s, std::int16_t fallback);

// Fixed-point text with the given number of decimals: formatFixed(28.015, 6) is "28.015000".
std::string formatFixed(double value, int decimals);
// At most `digits` significant digits, without trailing zeros or a trailing point:
// formatSignificant(155.05, 15) is "155.05".
std::string formatSignificant(double value, int digits);

}  // namespace hb
