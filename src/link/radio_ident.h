#pragma once
// Does the connected radio match the configuration? Checked before the first block of a read
// or a write.
#include <string>
#include <string_view>

#include "data/model.h"
#include "data/state_parts.h"
#include "link/frames.h"

namespace hb {

// The model shown to the user for a type code: the code right-trimmed and cut at its first
// NUL; "KQ47" is shown as "HB7210".
std::string RadioModelDisplayName(std::string_view code);

// Why the check refuses a radio.
enum class Refusal {
    None,     // the radio may be read or written
    Model,    // its model type code is not the configured one
    Version,  // the pair (SoftVer, its firmware version) is not in the version table
    Band,     // writing, and its band is not the configured one
};

// What the configuration says the connected radio must be.
struct RadioCheck {
    std::string modelType;
    int bandCode = 0;
    std::string softVer;
    // Which data versions softVer handles.
    VersionTable versions;
};
RadioCheck radioCheckOf(const ModelIdentity& id, const VersionTable& versions);

// Checks model, version and band of the radio against what the configuration says and returns
// the first test it fails in that order; the band counts only when writing.
Refusal checkRadioIdent(const RadioCheck& ours, const RadioIdent& radio, bool writing);

}  // namespace hb
