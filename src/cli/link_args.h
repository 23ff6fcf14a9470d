#pragma once
// The options of the verbs that talk to a radio: --port DEVICE, --yes, --retries N and
// --trace FILE (the first and the last shared with the desktop program).
#include <optional>
#include <string>

#include "cmdline/parser.h"
#include "cmdline/shared_options.h"

namespace hb::cli {

using cmdline::kPortOption;
// The read or write confirmation is answered OK.
inline constexpr cmdline::Option kYesOption{.name = "--yes"};
inline constexpr cmdline::Option kRetriesOption{
    .name = "--retries",
    .valueName = "N",
    .rule = {"a whole number from 0 to 1000", cmdline::wholeNumberIn<0, 1000>}};
using cmdline::kTraceOption;

struct LinkArgs {
    std::optional<std::string> port;
    std::optional<std::string> trace;
    bool yes = false;
    int retries = 0;
};

// The link options of a verb's parsed arguments.
LinkArgs linkArgsOf(const cmdline::Parsed& parsed);

}  // namespace hb::cli
