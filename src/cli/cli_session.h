#pragma once
// What every verb of hb7210ctl works with: the program state prepared as the desktop program
// prepares it at start-up, the terminal prompter and the document commands.
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/terminal_prompter.h"
#include "cmdline/parser.h"
#include "data/app_state.h"
#include "data/defaults.h"
#include "data/document.h"
#include "data/handover.h"
#include "data/settings_file.h"

namespace hb {

// Exit codes of every verb.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // refused or failed; the message says why
inline constexpr int kExitUsage = 2;

// Options given before the verb.
struct GlobalOptions {
    std::optional<std::string> root;  // --root DIR
    std::optional<Lang> lang;         // --lang en|zh
    bool ask = false;                 // --ask: questions are asked on the terminal
};

struct CliIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// What the session takes from the system; tests pass their own.
struct CliPlatform {
    const Clock& clock;
    SystemLocale locale;
    std::string programDir;  // folder of the running executable
    ProcessLauncher& launcher;
};

class CliSession {
  public:
    CliSession(const GlobalOptions& options, CliIo io, CliPlatform platform);

    Lang lang() const { return app.lang(); }
    // Today's date, as the defaults and the printout's date take it.
    const Clock& clock() const { return clock_; }
    // Prepares the start-up document again, for the band type given.
    void prepareForBand(int bandType);

    CliIo io;
    AppState app;
    TerminalPrompter prompter;
    NoDocumentWindows windows;
    DocumentCommands commands;

  private:
    const Clock& clock_;
};

// The interface language: --lang, else the settings file when it has chosen one, else the
// system locale. The settings file is only read.
Lang cliLanguage(const GlobalOptions& options, const std::string& root, const SystemLocale& locale);

// A verb: its name, a one-line summary for the overview, what it takes and says in its usage
// text, and what runs it once the arguments after its name have been parsed by its table.
struct Verb {
    std::string_view name = {};
    std::string_view summary = {};
    std::span<const cmdline::Option> options = {};
    cmdline::Operands operands = {};
    std::string_view text = {};  // the usage text after the synopsis: what the verb does
    int (*run)(CliSession& session, const cmdline::Parsed& args) = nullptr;
    // Lays out text (printing): needs a GUI application, on the offscreen platform.
    bool laysOutText = false;
};

// The usage of a verb as hb7210ctl shows it.
cmdline::Usage usageOf(const Verb& verb);
// Wrong usage that only the verb can see (values checked against each other or in the
// language of the session): "hb7210ctl: <problem>" and the verb's usage on the error stream.
int verbUsageError(CliSession& session, const Verb& verb, std::string_view problem);

// Parses the global options, then the arguments after the verb named next by the verb's table,
// and runs it. --help is answered here, for the program and for every verb; so is wrong usage.
int runCli(std::span<const std::string> args, std::span<const Verb> verbs, CliIo io,
           CliPlatform platform);

// The verb the arguments name after the global options; null when they name none.
const Verb* chosenVerb(std::span<const std::string> args, std::span<const Verb> verbs);

// The exit code of an open attempt.
int exitCodeOf(OpenResult result);

}  // namespace hb
