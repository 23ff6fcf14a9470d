#pragma once
// Command-line options of hb7210-sim.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cmdline/parser.h"
#include "radio_series.h"

namespace hb::sim {

struct SimOptions {
    std::string linkPath;
    Identity identity;
    std::string loadPath;
    std::string savePath;
    // Faults given before any --radio: of every radio.
    std::vector<std::pair<Fault, int>> faults;  // fault and block address (-1 for none)
    bool faultsAlways = false;
    // --radio, in order, each with the faults given after it; empty: one radio of identity.
    std::vector<SeriesRadio> series;
    int leaveAfter = 0;
    int pause = 1;
    bool pace = false;
    bool log = false;
    bool help = false;     // --help: print the usage text and start nothing
    bool version = false;  // --version: print the version and start nothing
};

// The options and usage text of hb7210-sim.
extern const cmdline::Usage kSimUsage;

// The radios to play, each with its own faults and those of every radio.
std::vector<SeriesRadio> radiosOf(const SimOptions& options);

// Where --save keeps a radio's memory: the path as given for a single radio; in a series, the
// radio's number (from 1) put before the extension, "mem.bin" -> "mem-2.bin".
std::string savePathFor(const SimOptions& options, std::size_t index);

// Parses the arguments after the program name; nothing, with the problem in error, when they
// are not valid.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace hb::sim
