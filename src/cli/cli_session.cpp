/*
 * Parses the hb7210ctl command line in two passes and runs the chosen verb against a session
 * prepared the way the desktop program prepares itself at start-up. The first pass reads only the
 * global options, because kProgramUsage stops taking options at the first operand and leaves the
 * verb name and everything after it as operands. runCli answers program help, version, a missing
 * verb and an unknown verb itself. It then parses the remaining operands with the verb's own
 * usage. Only after both passes succeed, and no help was asked for, is a CliSession built, so help
 * and usage errors never read Version.ini or the settings file.
 */
#include "cli/cli_session.h"

#include <algorithm>
#include <ostream>

#include "cmdline/shared_options.h"
#include "data/numbers.h"
#include "data/profile_file.h"
#include "data/version_table.h"
#include "platform/app_paths.h"

namespace hb {

namespace {

constexpr std::string_view kProgram = "hb7210ctl";

using cmdline::kLangOption;
using cmdline::kRootOption;

constexpr cmdline::Option kAskOption{
    .name = "--ask", .help = "ask questions on the terminal instead of refusing them"};
constexpr cmdline::Option kGlobalOptions[] = {kRootOption, kLangOption, kAskOption};

constexpr cmdline::Usage kProgramUsage{
    .program = kProgram,
    .options = kGlobalOptions,
    .operands = {"<verb> [options]", 1},
    .optionsEndAtFirstOperand = true,
    .offersVersion = true,
};

// What the program's usage text has after its options: the verbs and the exit statuses.
std::string verbList(std::span<const Verb> verbs) {
    // Each name is padded to the widest name plus two spaces. With a widest name of 6 characters,
    // every row is resized to 10 characters, so every summary starts in the same column.
    std::string out = "\nverbs (hb7210ctl <verb> --help for each):\n";
    std::size_t widest = 0;
    for (const Verb& v : verbs) widest = std::max(widest, v.name.size());
    for (const Verb& v : verbs) {
        std::string row = "  " + std::string(v.name);
        row.resize(2 + widest + 2, ' ');
        out += row + std::string(v.summary) + "\n";
    }
    out += "\nexit status: 0 done, 1 refused or failed, 2 wrong usage\n";
    return out;
}

std::string overview(std::span<const Verb> verbs) {
    return cmdline::usageText(kProgramUsage) + verbList(verbs);
}

int wrongUsage(std::ostream& err, std::span<const Verb> verbs, std::string_view problem) {
    err << cmdline::wrongUsageText(kProgramUsage, problem) << verbList(verbs);
    return kExitUsage;
}

const Verb* findVerb(std::span<const Verb> verbs, std::string_view name) {
    for (const Verb& v : verbs)
        if (v.name == name) return &v;
    return nullptr;
}

GlobalOptions globalOptionsOf(const cmdline::Parsed& parsed) {
    GlobalOptions options;
    options.root = parsed.value(kRootOption);
    if (const auto lang = parsed.value(kLangOption)) options.lang = cmdline::parseLang(*lang);
    options.ask = parsed.has(kAskOption);
    return options;
}

}  // namespace

Lang cliLanguage(const GlobalOptions& options, const std::string& root,
                 const SystemLocale& locale) {
    if (options.lang) return *options.lang;
    // The settings file's language counts only when the first-run key is present and parses as
    // false, and the current-language value parses as an integer. Otherwise the system locale
    // decides.
    if (const auto ini = ProfileFile::load(settingsFileFor(root))) {
        const auto firstRun = ini->get(kSettingsSection, setting_key::kIsFirstRun);
        const auto current = ini->get(kSettingsSection, setting_key::kCurrentLanguage);
        const bool chosen = firstRun && parseProfileBool(*firstRun) == false;
        if (chosen && current) {
            if (const auto index = parseInteger(*current))
                return langFromIndex(static_cast<int>(*index));
        }
    }
    return systemLanguageOf(locale);
}

// The prompter receives a function rather than a language, so it reads app.lang() each time it
// asks. That way it sees the language that is set later in this body.
CliSession::CliSession(const GlobalOptions& options, CliIo io_, CliPlatform platform)
    : io(io_),
      prompter(io_.err, io_.in, [this] { return app.lang(); }),
      commands(app, prompter, windows,
               HandOver{platform.launcher, std::string(kDesktopProgramName), {}}),
      clock_(platform.clock) {
    app.paths = resolvePaths(platform.programDir, options.root);
    app.versions = loadVersionTable(app.paths.root + "/Version.ini");
    const Lang lang = cliLanguage(options, app.paths.root, platform.locale);
    app.language = {lang, systemLanguageOf(platform.locale), lang};
    prompter.setInteractive(options.ask);
    // This runs last, after the paths, the version table and the language are in place.
    prepareStartupConfiguration(app, clock_);
}

void CliSession::prepareForBand(int bandType) {
    app.id.setBand(bandTextOf(bandType));
    // Only the band changes before the start-up document is prepared again. Everything else in app
    // keeps what the constructor set.
    prepareStartupConfiguration(app, clock_);
}

cmdline::Usage usageOf(const Verb& verb) {
    return {.program = kProgram,
            .command = verb.name,
            .options = verb.options,
            .operands = verb.operands,
            .text = verb.text};
}

int exitCodeOf(OpenResult result) {
    return result == OpenResult::Opened ? kExitOk : kExitFailed;
}

const Verb* chosenVerb(std::span<const std::string> args, std::span<const Verb> verbs) {
    std::string problem;
    // The problem text is discarded. Any parse error, or a missing verb name, gives null.
    const auto global = cmdline::parse(args, kProgramUsage, problem);
    if (!global || global->operands.empty()) return nullptr;
    return findVerb(verbs, global->operands.front());
}

int verbUsageError(CliSession& session, const Verb& verb, std::string_view problem) {
    session.io.err << cmdline::wrongUsageText(usageOf(verb), problem);
    return kExitUsage;
}

int runCli(std::span<const std::string> args, std::span<const Verb> verbs, CliIo io,
           CliPlatform platform) {
    std::string problem;
    const auto global = cmdline::parse(args, kProgramUsage, problem);
    if (!global) return wrongUsage(io.err, verbs, problem);
    if (global->help) {
        io.out << overview(verbs);
        return kExitOk;
    }
    if (global->version) {
        io.out << cmdline::versionLine(kProgram) << '\n';
        return kExitOk;
    }
    // With no verb given, the overview goes to the error stream and the exit status is 2, not 0 as
    // it is for --help.
    if (global->operands.empty()) {
        io.err << overview(verbs);
        return kExitUsage;
    }

    const std::string& name = global->operands.front();
    const Verb* verb = findVerb(verbs, name);
    if (!verb) return wrongUsage(io.err, verbs, "unknown verb: " + name);
    const cmdline::Usage usage = usageOf(*verb);
    // The first operand is the verb name. The operands after it are the verb's own arguments,
    // parsed by its table.
    const auto parsed = cmdline::parse(std::span(global->operands).subspan(1), usage, problem);
    if (!parsed) {
        io.err << cmdline::wrongUsageText(usage, problem);
        return kExitUsage;
    }
    if (parsed->help) {
        io.out << cmdline::usageText(usage);
        return kExitOk;
    }
    // The session is built here because fileClashText needs the session's language. The clash is
    // still refused before the verb runs.
    CliSession session(globalOptionsOf(*global), io, platform);
    // Refused before the verb writes anything, in the language of the session.
    if (const auto clash = cmdline::fileClash(*parsed, usage))
        return verbUsageError(session, *verb, fileClashText(*clash, session.lang()));
    return verb->run(session, *parsed);
}

}  // namespace hb
