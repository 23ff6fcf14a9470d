#pragma once
// Text*N record fields: exactly N single-byte characters.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace hb {

// The two ways a fixed-width text field is read. Both cut at the first NUL and drop trailing
// spaces, in opposite orders, and the order shows with spaces before a NUL: "AB \0" reads as
// the code "AB " and is shown (and sent to the radio) as "AB".

// The text before its first NUL (all of it when there is none).
inline std::string_view beforeNul(std::string_view s) {
    return s.substr(0, s.find('\0'));
}
inline std::string_view withoutTrailingSpaces(std::string_view s) {
    const std::size_t end = s.find_last_not_of(' ');
    return s.substr(0, end == std::string_view::npos ? 0 : end + 1);
}
// Read as a code (model codes, version texts): trailing spaces removed, then cut before the
// first NUL.
inline std::string readAsCode(std::string_view s) {
    return std::string(beforeNul(withoutTrailingSpaces(s)));
}
// As a box shows it and as the radio receives it: cut before the first NUL, then trailing
// spaces removed.
inline std::string_view shownText(std::string_view s) {
    return withoutTrailingSpaces(beforeNul(s));
}

template <std::size_t N>
struct FixedText {
    std::array<char, N> bytes{};

    static constexpr std::size_t size() { return N; }

    // The value as stored, all N bytes (NULs and padding included).
    std::string raw() const { return std::string(bytes.data(), N); }
    std::string_view view() const { return std::string_view(bytes.data(), N); }

    // Stores a value: shorter ones are padded on the right with spaces, longer ones cut to N.
    void set(std::string_view value) {
        const std::size_t n = std::min(value.size(), N);
        std::copy_n(value.data(), n, bytes.begin());
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), ' ');
    }
    // Stores a value followed by one NUL, padded with spaces; a value of N or more characters
    // is cut to N and carries no NUL.
    void setWithNul(std::string_view value) {
        if (value.size() >= N) {
            set(value);
            return;
        }
        std::string v(value);
        v.push_back('\0');
        set(v);
    }
    void fill(char c) { bytes.fill(c); }

    // The field read as a code: trailing spaces removed, then cut before the first NUL.
    std::string code() const { return readAsCode(view()); }
    // The field as a box shows it: cut before the first NUL, then trailing spaces removed.
    std::string shown() const { return std::string(shownText(view())); }

    bool operator==(const FixedText&) const = default;
};

}  // namespace hb
