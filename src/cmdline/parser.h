#pragma once
// Command-line options declared as tables: one parser and one set of wrong-usage texts for
// hb7210ctl (its global options and every verb) and hb7210-sim, and their usage texts made from
// the same tables. It needs no Qt, so the simulated radio links it too.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/numbers.h"
#include "data/output_files.h"

namespace hb::cmdline {

// Whether an option's value or the operands name files the command reads or writes. An output
// may never be the same file as an input or another output (data/output_files.h).
enum class FileUse { None, Read, Written };

// What the value of an option must be: the words for the message ("0 or 1") and the check.
struct ValueRule {
    std::string_view expected = {};
    bool (*accepts)(std::string_view value) = nullptr;
};

struct Option {
    std::string_view name = {};       // "--port"
    std::string_view valueName = {};  // "DEVICE"; empty for a switch
    // Its line in the option list of the usage text (lines may be broken with '\n'); options
    // without one are explained by the command's text.
    std::string_view help = {};
    std::string_view alias = {};  // another name for it, e.g. "--output" for "-o"
    bool required = false;
    ValueRule rule = {};  // no check: any value
    // Printed above it in the option list, to group the options that follow.
    std::string_view heading = {};
    FileUse file = FileUse::None;
};

// The option with a help line of its own: an option shared by several commands, explained in
// the words of one of them.
constexpr Option explained(Option option, std::string_view help) {
    option.help = help;
    return option;
}

// The plain arguments a command takes after its options: exactly `count`, or with `optional`
// also none, named by `name` ("FILE") in the synopsis and the messages.
struct Operands {
    std::string_view name = {};
    int count = 0;
    bool optional = false;
    FileUse file = FileUse::None;
};

struct Usage {
    std::string_view program = {};  // "hb7210ctl"
    std::string_view command = {};  // "read"; empty for the program itself
    std::span<const Option> options = {};
    Operands operands = {};
    // What follows the command in the synopsis; empty: made from the options and operands.
    std::string_view synopsis = {};
    std::string_view text = {};  // what the command does
    // The first plain argument and everything after it are left to a verb: they are not
    // checked here but returned as the operands.
    bool optionsEndAtFirstOperand = false;
    bool offersVersion = false;  // --version prints the program's version
};

// One option as given; an alias is recorded under the option's name.
struct Given {
    std::string_view name = {};
    std::string value;  // empty for a switch
};

struct Parsed {
    bool help = false;         // --help or -h: nothing else was checked
    bool version = false;      // --version, where offered
    std::vector<Given> given;  // in the order given
    std::vector<std::string> operands;

    bool has(const Option& option) const;
    // The value given last, when the option was given.
    std::optional<std::string> value(const Option& option) const;
};

// Parses the arguments after the program or verb name. Nothing, with the problem in error, for
// an unknown option, a missing or refused value, a missing required option, or the wrong
// number of operands. The problem texts are the same for every command.
std::optional<Parsed> parse(std::span<const std::string> args, const Usage& usage,
                            std::string& error);

// The first output of the parsed arguments that would replace an input or another output, as
// the command's table marks its files; the command refuses it before writing anything.
std::optional<FileClash> fileClash(const Parsed& parsed, const Usage& usage);

// "usage: hb7210ctl read [--port DEVICE] -o FILE ...", the command's text, and the list of the
// options that have a help line.
std::string usageText(const Usage& usage);

// What wrong usage prints: "hb7210ctl: <problem>" and the usage text.
std::string wrongUsageText(const Usage& usage, std::string_view problem);

// "hb7210ctl 7.0.1": the program's name and the project's version.
std::string versionLine(std::string_view program);

// Rules shared by several options.
bool notEmpty(std::string_view value);
// A whole number from Min to Max, in decimal.
template <long Min, long Max>
bool wholeNumberIn(std::string_view value) {
    const auto n = parseInteger(value);
    return n && *n >= Min && *n <= Max;
}

}  // namespace hb::cmdline
