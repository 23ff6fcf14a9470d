#pragma once
// The whole record as JSON, field names as in the layout, every slot and entry included
// whatever the counts say.
#include <string>
#include <string_view>

#include "data/radio_data.h"

namespace hb {

// Text fields are JSON strings of all their bytes: '"', '\' and control characters escaped,
// NUL as \u0000, and bytes from 0x7F up as \u00XX (one code point per byte), so the output is
// ASCII whatever the record holds.
std::string recordToJson(const RadioData& record);

// One text field's bytes as a JSON string literal, quotes included.
std::string jsonStringOfBytes(std::string_view bytes);

}  // namespace hb
