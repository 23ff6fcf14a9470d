#pragma once
// Command-line options of hb7210-sim.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cmdline/parser.h"
#include "radio_sim.h"

namespace hb::sim {

struct SimOptions {
    std::string linkPath;
    Identity identity;
    std::string loadPath;
    std::string savePath;
    std::vector<std::pair<Fault, int>> faults;  // fault and block address (-1 for none)
    bool faultsAlways = false;
    bool pace = false;
    bool log = false;
    bool help = false;     // --help: print the usage text and start nothing
    bool version = false;  // --version: print the version and start nothing
};

// The options and usage text of hb7210-sim.
extern const cmdline::Usage kSimUsage;

// Parses the arguments after the program name; nothing, with the problem in error, when they
// are not valid.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace hb::sim
