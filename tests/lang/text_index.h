#pragma once
// Every text of the interface by name, for the checks over the whole table (both languages
// present, valid UTF-8, unique names) and lookups by name. The program itself uses the
// constants directly, so this index is built for the tests only.
#include <span>
#include <string>
#include <string_view>

#include "lang/text.h"

namespace hb {

struct TextEntry {
    // The qualified name below namespace hb, e.g. "menu::mnuFileNew" or
    // "option::list::kScanMode[1]" for an entry of a list.
    std::string key;
    Text text;
};

// All texts of all areas, messages included, grouped by area; keys are unique.
std::span<const TextEntry> allTexts();

// The text of a key in a language; empty when no text has that key.
std::string_view lookupText(std::string_view key, Lang lang);

}  // namespace hb
