#pragma once
// The options of the verbs that talk to a radio: --port DEVICE, --yes, --retries N and
// --trace FILE.
#include <optional>
#include <string>

#include "cmdline/parser.h"

namespace hb::cli {

inline constexpr cmdline::Option kPortOption{
    .name = "--port", .valueName = "DEVICE", .rule = {"a device name", cmdline::notEmpty}};
// The read or write confirmation is answered OK.
inline constexpr cmdline::Option kYesOption{.name = "--yes"};
inline constexpr cmdline::Option kRetriesOption{
    .name = "--retries",
    .valueName = "N",
    .rule = {"a whole number from 0 to 1000", cmdline::wholeNumberIn<0, 1000>}};

// Every byte of the serial link, with times, modes and steps, goes to FILE.
inline constexpr cmdline::Option kTraceOption{
    .name = "--trace", .valueName = "FILE", .rule = {"a file name", cmdline::notEmpty}};

struct LinkArgs {
    std::optional<std::string> port;
    std::optional<std::string> trace;
    bool yes = false;
    int retries = 0;
};

// The link options of a verb's parsed arguments.
LinkArgs linkArgsOf(const cmdline::Parsed& parsed);

}  // namespace hb::cli
