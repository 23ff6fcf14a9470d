#pragma once
// Options shared by the verbs that take a channel group or a CSV layout (export-csv,
// import-csv, print).
#include <optional>
#include <string>
#include <string_view>

#include "cli/verbs.h"
#include "data/channel_csv.h"
#include "data/text_file.h"

namespace hb {

// --group: a group letter A-F (any case), or "all" (kAllGroups).
std::optional<int> parseGroupArg(std::string_view value);
// --format: "native" or "chirp".
std::optional<CsvLayout> parseFormatArg(std::string_view value);

// The text of an input file (CSV, JSON); nothing, and the reason on the error stream, when it
// cannot be read or is too large.
std::optional<std::string> readInputText(CliSession& session, const std::string& path,
                                         std::size_t maxBytes = kMaxTextFileBytes);

inline constexpr cmdline::Option kGroupOption{
    .name = "--group", .valueName = "A-F|all", .rule = {"A to F or all", [](std::string_view v) {
                                                            return parseGroupArg(v).has_value();
                                                        }}};

}  // namespace hb
