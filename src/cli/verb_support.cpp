#include "cli/verb_support.h"

#include <cstdio>

#include "data/settings_file.h"

namespace hb::cli {

// The precision arguments bound the printing of each string_view, which need not end in a NUL.
int usageError(std::string_view verb, std::string_view usage, const std::string& error) {
    std::fprintf(stderr, "hb7210ctl %.*s: %s\nusage: hb7210ctl %.*s\n", int(verb.size()),
                 verb.data(), error.c_str(), int(usage.size()), usage.data());
    return kExitUsage;
}

LinkRequest linkRequest(const AppState& app, const LinkArgs& args) {
    LinkRequest r;
    r.port = args.port;
    r.answers.assumeYes = args.yes;
    r.answers.restarts = args.retries;
    // The settings path comes from the program's root, where the request can find the saved port
    // when no --port is given.
    r.settingsPath = settingsFilePath(app.paths.root);
    return r;
}

// launcher_ and windows_ are declared before commands_, so they are built before commands_
// receives them.
CliDocument::CliDocument(AppState& app, Prompter& prompter)
    : commands_(app, prompter, windows_, HandOver{launcher_, "hb7210ctl", {}}) {}

}  // namespace hb::cli
