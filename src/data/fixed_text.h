#pragma once
// Text*N record fields: exactly N single-byte characters.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace hb {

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

    static std::string readAsCode(std::string_view s) {
        std::size_t end = s.size();
        while (end > 0 && s[end - 1] == ' ') --end;
        s = s.substr(0, end);
        const std::size_t nul = s.find('\0');
        if (nul != std::string_view::npos) s = s.substr(0, nul);
        return std::string(s);
    }

    bool operator==(const FixedText&) const = default;
};

// Trailing spaces removed and cut before the first NUL, for any text.
inline std::string readAsCode(std::string_view s) {
    return FixedText<1>::readAsCode(s);
}

}  // namespace hb
