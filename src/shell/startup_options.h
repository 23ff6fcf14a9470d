#pragma once
// The desktop program's command line: its option table on the parser and usage text that
// hb7210ctl and hb7210-sim use too. No Qt here, so --help, --version and wrong usage are answered
// before the windowing system starts.
#include <optional>
#include <span>
#include <string>

#include "cmdline/parser.h"
#include "lang/text.h"

namespace hb {

struct StartupOptions {
    // --root DIR: another installation root.
    std::optional<std::string> root;
    // --port DEVICE: the serial device for this run, instead of the stored one.
    std::optional<std::string> port;
    // --lang en|zh: the interface language for this run, instead of the stored one.
    std::optional<Lang> lang;
    // --demo: a simulated radio on a pseudo-terminal stands in for the real one.
    bool demo = false;
    // --trace FILE: every byte of the serial link goes to FILE, with times and steps.
    std::optional<std::string> trace;
    // FILE: a data file to open once the first document is up (a double-click in a file
    // manager), as an absolute path.
    std::optional<std::string> file;
    // --trace names FILE: refused once the language is known, before anything is written.
    std::optional<FileClash> fileClash;
};

struct ParsedOptions {
    StartupOptions options;
    // Set when the arguments cannot be used: what wrong usage prints (the problem, then the
    // usage text).
    std::string error;
    // --help or --version: the text to print, and nothing to start.
    std::string info;
};

extern const cmdline::Usage kDesktopUsage;

// The arguments after the program's name.
ParsedOptions parseStartupOptions(std::span<const std::string> arguments);

}  // namespace hb
