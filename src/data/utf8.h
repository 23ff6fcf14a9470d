#pragma once
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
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

}  // namespace hb
