#pragma once
// Command-line options of hb7210-sim.
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    bool help = false;
};

// Parses the arguments after the program name; nothing, with a message in error, when they are
// not valid.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error);
std::string simUsage();

}  // namespace hb::sim
