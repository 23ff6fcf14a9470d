#include "data/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace hb {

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
    if (!digit || points > 1) return std::nullopt;
    double value = 0;
    const auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size()) {
        if (s.front() != '.') return std::nullopt;
        // from_chars needs a digit before the point.
        std::string withZero = "0" + std::string(s);
        const auto r = std::from_chars(withZero.data(), withZero.data() + withZero.size(), value,
                                       std::chars_format::fixed);
        if (r.ec != std::errc()) return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int64_t> parseInteger(std::string_view s) {
    s = trimSpaces(s);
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
    return static_cast<std::int16_t>(*v < lo ? lo : (*v > hi ? hi : *v));
}

std::string formatFixed(double value, int decimals) {
    char buf[64];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return {};
    std::string out(buf, end);
    if (out.size() > 1 && out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos)
        out.erase(0, 1);  // no "-0.000000"
    return out;
}

}  // namespace hb
