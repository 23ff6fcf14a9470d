#include "cli/cli_session.h"

#include <ostream>

#include "data/numbers.h"
#include "data/profile_file.h"
#include "data/version_table.h"
#include "platform/app_paths.h"

namespace hb {

namespace {

constexpr std::string_view kVersionText = "hb7210ctl 7.0.1";

void printOverview(std::ostream& os, std::span<const Verb> verbs) {
    os << "usage: hb7210ctl [--root DIR] [--lang en|zh] [--ask] <verb> [options]\n"
          "       hb7210ctl --version | --help\n"
          "\n"
          "  --root DIR   installation root (holds Version.ini and the V700 program folder)\n"
          "  --lang LANG  language of the messages: en or zh (default: the settings file,\n"
          "               else the system locale)\n"
          "  --ask        ask questions on the terminal instead of refusing them\n"
          "\n"
          "verbs (hb7210ctl <verb> --help for each):\n";
    for (const Verb& v : verbs) {
        os << "  " << v.name;
        for (std::size_t i = v.name.size(); i < 12; ++i) os << ' ';
        os << v.summary << '\n';
    }
    os << "\nexit status: 0 done, 1 refused or failed, 2 wrong usage\n";
}

int wrongUsage(std::ostream& err, std::span<const Verb> verbs, std::string_view problem) {
    err << "hb7210ctl: " << problem << '\n';
    printOverview(err, verbs);
    return kExitUsage;
}

std::optional<Lang> parseLang(std::string_view s) {
    if (s == "en") return Lang::English;
    if (s == "zh") return Lang::Chinese;
    return std::nullopt;
}

}  // namespace

Lang cliLanguage(const GlobalOptions& options, const std::string& root,
                 const SystemLocale& locale) {
    if (options.lang) return *options.lang;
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

CliSession::CliSession(const GlobalOptions& options, CliIo io_, CliPlatform platform)
    : io(io_),
      prompter(io_.err, io_.in),
      commands(app, prompter, windows,
               HandOver{platform.launcher, std::string(kDesktopProgramName), {}}),
      clock_(platform.clock) {
    app.paths = resolvePaths(platform.programDir, options.root);
    app.versions = loadVersionTable(app.paths.root + "/Version.ini");
    const Lang lang = cliLanguage(options, app.paths.root, platform.locale);
    app.language = {lang, systemLanguageOf(platform.locale), lang};
    prompter.setInteractive(options.ask);
    prepareStartupConfiguration(app, clock_);
}

void CliSession::prepareForBand(int bandType) {
    app.id.setBand(bandTextOf(bandType));
    prepareStartupConfiguration(app, clock_);
}

bool wantsHelp(std::span<const std::string> args) {
    for (const auto& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

int exitCodeOf(OpenResult result) {
    return result == OpenResult::Opened ? kExitOk : kExitFailed;
}

int runCli(std::span<const std::string> args, std::span<const Verb> verbs, CliIo io,
           CliPlatform platform) {
    GlobalOptions options;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--version") {
            io.out << kVersionText << '\n';
            return kExitOk;
        }
        if (a == "--help" || a == "-h") {
            printOverview(io.out, verbs);
            return kExitOk;
        }
        if (a == "--ask") {
            options.ask = true;
        } else if (a == "--root" || a == "--lang") {
            if (i + 1 >= args.size()) return wrongUsage(io.err, verbs, a + " needs a value");
            const std::string& value = args[++i];
            if (a == "--root") {
                if (value.empty()) return wrongUsage(io.err, verbs, "--root needs a folder");
                options.root = value;
            } else if (!(options.lang = parseLang(value))) {
                return wrongUsage(io.err, verbs, "--lang takes en or zh");
            }
        } else {
            break;
        }
    }
    if (i == args.size()) {
        printOverview(io.err, verbs);
        return kExitUsage;
    }
    for (const Verb& verb : verbs) {
        if (verb.name != args[i]) continue;
        CliSession session(options, io, platform);
        return verb.run(session, args.subspan(i + 1));
    }
    return wrongUsage(io.err, verbs, "unknown verb or option \"" + args[i] + "\"");
}

}  // namespace hb
