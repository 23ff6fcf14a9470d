/*
 * Validates and decodes strict UTF-8 through one private routine, sequenceAt. firstInvalidUtf8 and
 * decodeUtf8 call it at each byte position and advance by the length it returns; a length of zero
 * stops them at the offending byte. appendUtf8 is the single encoder, and latin1ToUtf8 feeds it
 * each byte as a code point.
 */
#include "data/utf8.h"

namespace hb {
namespace {

// Length of the valid sequence at s[i] and its code point; length 0 when it is not valid.
std::size_t sequenceAt(std::string_view s, std::size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms;
    // bytes 0xF5 and above fall to the else branch.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    if (i + extra >= s.size()) return 0;  // cut short by the end
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        // Each continuation byte must have 10 as its top two bits; an ASCII or lead byte here
        // makes the whole sequence invalid.
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3Fu);
    }
    // Refuses three-byte forms below U+0800 and four-byte forms outside U+10000..U+10FFFF, as well
    // as encoded surrogates. For example, E0 80 80 decodes to 0 and is refused.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return extra + 1;
}

}  // namespace

std::size_t firstInvalidUtf8(std::string_view s) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceAt(s, i, cp);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

std::optional<std::u32string> decodeUtf8(std::string_view s) {
    std::u32string out;
    char32_t cp = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceAt(s, i, cp);
        if (n == 0) return std::nullopt;
        out.push_back(cp);
        i += n;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // After the replacement above, cp is at most 0x10FFFF, so cp >> 18 is at most 4 and the
        // lead byte stays within F0..F4.
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    // This is only a lower bound: each byte above 0x7F takes two output bytes.
    out.reserve(bytes.size());
    // Casting through unsigned char keeps bytes above 0x7F from widening as negative values: 0xE9
    // becomes U+00E9 and is written as C3 A9.
    for (const char ch : bytes) appendUtf8(out, static_cast<unsigned char>(ch));
    return out;
}

}  // namespace hb
