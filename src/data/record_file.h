#pragma once
// A data file's record, read with every check of File > Open, without touching the document:
// for comparing the document or two files. A file of another data version is refused with a
// message; it is never handed over to another program from here.
#include <optional>
#include <string>

#include "data/app_state.h"
#include "data/prompter.h"

namespace hb {

// The record as opening would make it, or nothing after the message that says why.
std::optional<RadioData> readRecordOfFile(const AppState& app, Prompter& prompter,
                                          const std::string& path);

}  // namespace hb
