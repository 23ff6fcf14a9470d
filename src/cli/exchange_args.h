#pragma once
// Option values shared by the channel exchange verbs (export-csv, import-csv).
#include <optional>
#include <string_view>

#include "data/channel_csv.h"

namespace hb {

// --group: a group letter A-F (any case), or "all" (kAllGroups).
std::optional<int> parseGroupArg(std::string_view value);
// --format: "native" or "chirp".
std::optional<CsvLayout> parseFormatArg(std::string_view value);

}  // namespace hb
