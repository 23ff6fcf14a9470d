#pragma once
// Does the connected radio match the configuration? Checked before the first block of a read
// or a write.
#include <functional>
#include <string>
#include <string_view>

#include "data/app_state.h"
#include "data/prompter.h"
#include "link/frames.h"

namespace hb {

// The model shown to the user for a type code: the code right-trimmed and cut at its first
// NUL; "KQ47" is shown as "HB7210".
std::string RadioModelDisplayName(std::string_view code);

// Starts the program version that suits a data version (ends this process when it works).
using StartMatchingSoftware = std::function<void(std::string_view dataVersion)>;

// Checks band, model and version of the radio against the identity and the version table;
// app.id.DataVer already holds the radio's firmware version. True when the transfer may go on.
// Otherwise one message was shown, picked in this order: the model differs (OK box with both
// models); the (SoftVer, DataVer) pair is not in the version table (the Yes/No question, whose
// Yes calls startMatching); the band differs and writing is true (OK box).
bool CheckRadioIdent(const AppState& app, const RadioIdent& radio, bool writing, Prompter& prompter,
                     const StartMatchingSoftware& startMatching);

}  // namespace hb
