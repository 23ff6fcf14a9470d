#pragma once
// Radio-information text in the Windows code page of the interface language.
#include <cstdint>
#include <span>
#include <string>

#include "lang/text.h"

namespace hb {

// The bytes as UTF-8 text, read in code page 936 (GBK) for Chinese and 1252 for English.
// Bytes that do not form a character of the code page become U+FFFD.
std::string decodeCodePage(std::span<const std::uint8_t> bytes, Lang lang);

}  // namespace hb
