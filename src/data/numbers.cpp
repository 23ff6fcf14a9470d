/*
 * Parses and formats decimal numbers with "." as the point in every locale. Parsing accepts only
 * an optional sign, digits and one point, and formatting yields fixed-decimal or significant-digit
 * text. The platform split lives in charsFixed, fromFixedDigits and formatSignificant, which use
 * to_chars and from_chars normally and printf and strtod in the WebAssembly build.
 */
#include "data/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace hb {

namespace {

// The C++ library of the WebAssembly build (libc++ 14) has no floating-point to_chars and
// from_chars. Its C library (musl) has no locales, so printf and strtod always write and read
// "." there, rounding correctly as to_chars and from_chars do.
#ifdef __EMSCRIPTEN__
std::string printDouble(const char* format, int precision, double value) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, format, precision, value);
    // An error, or a text of 64 characters or more, gives an empty string.
    return n > 0 && n < static_cast<int>(sizeof buf) ? std::string(buf, static_cast<std::size_t>(n))
                                                     : std::string();
}
#endif

std::string charsFixed(double value, int decimals) {
#ifdef __EMSCRIPTEN__
    return printDouble("%.*f", decimals, value);
#else
    char buf[64];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // Values too long for 64 characters, such as 1e300 with six decimals, give an empty string.
    return ec == std::errc() ? std::string(buf, end) : std::string();
#endif
}

// Digits and at most one point only, at least one digit: the caller has checked. Nothing when
// the value does not fit a double.
std::optional<double> fromFixedDigits(std::string_view s) {
#ifdef __EMSCRIPTEN__
    errno = 0;
    const double value = std::strtod(std::string(s).c_str(), nullptr);
    if (errno == ERANGE) return std::nullopt;
    return value;
#else
    double value = 0;
    const auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    // Any other text, one out of double range included, gives nothing unless it starts with a
    // point; a failed ".5" is retried as "0.5".
    if (ec == std::errc() && end == s.data() + s.size()) return value;
    if (s.front() != '.') return std::nullopt;
    // from_chars needs a digit before the point.
    const std::string withZero = "0" + std::string(s);
    const auto r = std::from_chars(withZero.data(), withZero.data() + withZero.size(), value,
                                   std::chars_format::fixed);
    if (r.ec != std::errc()) return std::nullopt;
    return value;
#endif
}

}  // namespace

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<double> parseDecimal(std::string_view s) {
    s = trimSpaces(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A bare sign or an empty text is not a number.
    if (s.empty()) return std::nullopt;
    bool digit = false;
    int points = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    // Examples: " -1.5 " gives -1.5, while "1e3", "1,5", "." and "1.2.3" give nothing.
    if (!digit || points > 1) return std::nullopt;
    const std::optional<double> value = fromFixedDigits(s);
    if (!value) return std::nullopt;
    // The sign is applied after parsing, so "-0" gives negative zero.
    return negative ? -*value : *value;
}

std::optional<std::int64_t> parseInteger(std::string_view s) {
    s = trimSpaces(s);
    // from_chars takes "-" but not "+", so a leading plus is dropped here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::int16_t parseInt16Or(std::string_view s, std::int16_t fallback) {
    const auto v = parseInteger(s);
    if (!v) return fallback;
    constexpr std::int64_t lo = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int16_t>::max();
    // Out-of-range values are clamped, so "40000" gives 32767; text beyond the 64-bit range is not
    // parsed at all and gives the fallback.
    return static_cast<std::int16_t>(*v < lo ? lo : (*v > hi ? hi : *v));
}

std::string formatFixed(double value, int decimals) {
    std::string out = charsFixed(value, decimals);
    // Only "-", "0" and "." remain when a tiny negative value rounds to zero, as -0.0000001 does
    // with six decimals.
    if (out.size() > 1 && out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos)
        out.erase(0, 1);  // no "-0.000000"
    return out;
}

std::string formatSignificant(double value, int digits) {
#ifdef __EMSCRIPTEN__
    // %g and the general format drop trailing zeros and switch to an exponent for large or tiny
    // values, so 1e20 gives "1e+20".
    return printDouble("%.*g", digits, value);
#else
    char buf[64];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    return ec == std::errc() ? std::string(buf, end) : std::string();
#endif
}

}  // namespace hb
