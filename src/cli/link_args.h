#pragma once
// The options of the verbs that talk to a radio: --port DEVICE, --yes, --retries N, and for a
// read -o FILE.
#include <optional>
#include <string>
#include <vector>

namespace hb::cli {

struct LinkArgs {
    std::optional<std::string> port;
    std::optional<std::string> output;  // -o FILE
    bool yes = false;
    int retries = 0;
    std::vector<std::string> positional;
};

struct LinkArgsAllowed {
    bool output = false;
    bool confirmation = false;  // --yes
    int positional = 0;         // how many plain arguments are expected
};

// Nothing, with a message in error, for an unknown option, a missing value, a --retries that is
// not a whole number from 0 to 1000, or the wrong number of plain arguments.
std::optional<LinkArgs> parseLinkArgs(const std::vector<std::string>& args,
                                      const LinkArgsAllowed& allowed, std::string& error);

}  // namespace hb::cli
