#pragma once
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. Decoding and encoding
// are written here only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

// Byte position of the first sequence that is not valid UTF-8, or npos when all of it is.
std::size_t firstInvalidUtf8(std::string_view s);
inline bool isValidUtf8(std::string_view s) {
    return firstInvalidUtf8(s) == std::string_view::npos;
}

// The code points of valid UTF-8; nothing for invalid input.
std::optional<std::u32string> decodeUtf8(std::string_view s);

// Appends a code point as UTF-8; a surrogate or a value above U+10FFFF as U+FFFD.
void appendUtf8(std::string& out, char32_t cp);
// Single-byte text read one character per byte (Latin-1: byte n is U+00nn), as UTF-8.
std::string latin1ToUtf8(std::string_view bytes);

}  // namespace hb
