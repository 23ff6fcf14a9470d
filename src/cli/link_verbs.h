#pragma once
// The verbs of hb7210ctl that talk to a radio or list the ports, one file each. Each takes the
// arguments after the verb, with the program-wide state already prepared (settings, version
// table, start-up configuration) and a QCoreApplication in place, and returns the exit code:
// 0 done, 1 failed (the reason was shown), 2 wrong arguments.
#include <string>
#include <vector>

#include "data/app_state.h"
#include "data/prompter.h"

namespace hb::cli {

// read --port DEVICE -o FILE [--yes] [--retries N]
int readVerb(AppState& app, Prompter& terminal, const std::vector<std::string>& args);
// write --port DEVICE FILE [--yes] [--retries N]
int writeVerb(AppState& app, Prompter& terminal, const std::vector<std::string>& args);
// info --port DEVICE [--retries N]
int infoVerb(AppState& app, Prompter& terminal, const std::vector<std::string>& args);
// ports
int portsVerb(AppState& app, Prompter& terminal, const std::vector<std::string>& args);

// The text of the info verb: one "Label: value" line per field, labels in the language.
std::string radioInfoLines(const RadioInfo& info, const ModelIdentity& id, Lang lang);

}  // namespace hb::cli
