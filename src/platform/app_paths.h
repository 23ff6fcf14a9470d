#pragma once
// Where the running program lives: the program folder (its executables, Init/) and the
// installation root above it (Version.ini, language/mysetup.ini).
#include <optional>
#include <string>
#include <string_view>

#include "data/app_state.h"

namespace hb {

// The executable that a hand-over to another software version starts.
inline constexpr std::string_view kDesktopProgramName = "hb7210";

// The per-user folder of the data this program keeps for the user (recovery files), as the
// system names it (QStandardPaths::AppDataLocation); empty when it names none.
std::string userDataFolder();

// The folder of the running executable, with "/" separators.
std::string runningProgramDir();

// The installation root of a program folder: the text before its last separator ("/" or
// "\"); a path without one, or whose only separator is its first character, is its own root.
std::string installationRootOf(std::string_view programDir);

// The program folder and root. A root given on the command line (--root DIR) wins; the
// program folder is then the folder of this software version below it.
Paths resolvePaths(const std::string& programDir, const std::optional<std::string>& rootOverride);

}  // namespace hb
