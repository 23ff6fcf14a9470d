#pragma once
// Locating the platform's system-information program for the about window.
#include <optional>
#include <string>

namespace hb {

// On Windows the program registered under "Shared Tools\MSINFO" (or MSINFO32.EXE in the
// registered "Shared Tools Location" when that file exists); elsewhere the first
// system-information viewer found on the PATH. Nothing when there is none.
std::optional<std::string> findSystemInfoProgram();

}  // namespace hb
