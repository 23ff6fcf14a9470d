/*
 * Builds the desktop program's option table and usage, and turns the arguments after the program
 * name into StartupOptions. parseStartupOptions runs the shared cmdline parser against
 * kDesktopUsage and stops at the first outcome it meets. Wrong usage fills error, --help or
 * --version fills info, and in both cases options stays at its defaults. Otherwise each option is
 * read back from the parsed result by the same Option constant that is listed in kOptions.
 */
#include "shell/startup_options.h"

#include <filesystem>

#include "cmdline/shared_options.h"
#include "data/data_file.h"

namespace hb {
namespace {

using cmdline::explained;

constexpr std::string_view kProgram = "hb7210";

// explained keeps a shared option as it is and gives it help text written for this program.
constexpr cmdline::Option kLangOption = explained(
    cmdline::kLangOption,
    "interface language for this run (default: the settings file,\nelse the system locale)");
constexpr cmdline::Option kPortOption = explained(
    cmdline::kPortOption, "serial device for this run, instead of the stored port;\nno search");
// No shared definition exists for --demo, so it is declared here; it is only asked about with
// has(), never for a value.
constexpr cmdline::Option kDemoOption{.name = "--demo",
                                      .help = "talk to a simulated radio instead of a real one"};
constexpr cmdline::Option kTraceOption =
    explained(cmdline::kTraceOption, "write every byte of the serial link, with times, to FILE");
constexpr cmdline::Option kOptions[] = {cmdline::kRootOption, kLangOption, kPortOption, kDemoOption,
                                        kTraceOption};

constexpr std::string_view kText =
    "The desktop program of the HB-7210 radio. FILE, a data file, is opened as File > Open\n"
    "opens it once the first document is up.\n";

}  // namespace

const cmdline::Usage kDesktopUsage{
    .program = kProgram,
    .options = kOptions,
    // One document at a time: a file manager starts one program per file when given several.
    .operands = {.name = "FILE", .count = 1, .optional = true, .file = cmdline::FileUse::Read},
    .text = kText,
    .offersVersion = true,
};

ParsedOptions parseStartupOptions(std::span<const std::string> arguments) {
    ParsedOptions out;
    std::string problem;
    const auto parsed = cmdline::parse(arguments, kDesktopUsage, problem);
    if (!parsed) {
        // problem holds the parser's own message; wrongUsageText puts it in front of the usage
        // text.
        out.error = cmdline::wrongUsageText(kDesktopUsage, problem);
        return out;
    }
    // --help is checked before --version, so when both are given the usage text wins.
    if (parsed->help) {
        out.info = cmdline::usageText(kDesktopUsage);
        return out;
    }
    if (parsed->version) {
        out.info = cmdline::versionLine(kProgram) + "\n";
        return out;
    }
    StartupOptions& options = out.options;
    // Absolute now, so that the document's name does not depend on the folder it was started in.
    if (!parsed->operands.empty()) {
        std::error_code ec;
        // The error_code overload does not throw; if absolute() fails, the operand is kept as it
        // was given.
        const auto absolute = std::filesystem::absolute(fsPath(parsed->operands.front()), ec);
        // lexically_normal drops "." and ".." steps without touching the disk, e.g.
        // "/home/u/./a/../b.dat" becomes "/home/u/b.dat".
        options.file = utf8Of(ec ? fsPath(parsed->operands.front()) : absolute.lexically_normal());
    }
    options.root = parsed->value(cmdline::kRootOption);
    options.port = parsed->value(kPortOption);
    options.trace = parsed->value(kTraceOption);
    // lang stays empty unless --lang is given, so the language is left to be chosen later.
    if (const auto lang = parsed->value(kLangOption)) options.lang = cmdline::parseLang(*lang);
    options.demo = parsed->has(kDemoOption);
    // Worked out from the whole parsed result, after every option has been read.
    options.fileClash = cmdline::fileClash(*parsed, kDesktopUsage);
    return out;
}

}  // namespace hb
