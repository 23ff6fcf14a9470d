#pragma once
// Where the running program lives: the program folder (its executables, Init/) and the
// installation root above it (Version.ini, language/mysetup.ini); and where it keeps what it
// writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/app_state.h"

namespace hb {

// The executable that a hand-over to another software version starts.
inline constexpr std::string_view kDesktopProgramName = "hb7210";

// The per-user folder of the data the programs keep for the user (recovery files, backups),
// the same for the desktop program and the command line (~/.local/share/hb7210 on Linux);
// empty when the system names none.
std::string userDataFolder();
// Where the automatic backups of reads and writes go: "backups" in the per-user data folder;
// empty when there is none.
std::string backupsFolder();

// The folder of the running executable, with "/" separators.
std::string runningProgramDir();

// The installation root of a program folder: the text before its last separator ("/" or
// "\"); a path without one, or whose only separator is its first character, is its own root.
std::string installationRootOf(std::string_view programDir);

// The program folder and root. A root given on the command line (--root DIR) wins; the
// program folder is then the folder of this software version below it.
Paths resolvePaths(const std::string& programDir, const std::optional<std::string>& rootOverride);

// The file that `cmake --install` (and so the Debian package) puts at the root of an installed
// copy. Such a tree belongs to the system: the programs never write into it, whoever runs them,
// root included, whose write permission would otherwise let them.
inline constexpr std::string_view kInstalledCopyMarker = "installed-copy";
bool isInstalledCopy(const std::filesystem::path& root);

// The programs' per-user configuration folder (~/.config/hb7210 on Linux), the same for the
// desktop program and the command line.
std::filesystem::path userConfigFolder();

// The settings file of a root: <root>/language/mysetup.ini, or the same name in the per-user
// configuration folder for an installed copy and for a root whose language folder this user
// cannot write. Creates nothing.
std::filesystem::path settingsFileFor(const std::filesystem::path& root);

// The same file, ready to be written: its folder exists, and a per-user file that does not exist
// yet starts as a copy of the root's file when the root has one.
std::filesystem::path usableSettingsFile(const std::filesystem::path& root);

}  // namespace hb
