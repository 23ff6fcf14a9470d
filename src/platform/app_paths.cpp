/*
 * Works out where the running program lives and where it writes. The user data folder, backups
 * folder and per-user configuration folder come from Qt's generic locations. The program folder
 * comes from the application object, /proc/self/exe or the working folder, and its root is one
 * level above it. resolvePaths lets a --root override replace both. settingsFileFor only picks
 * between the root's settings file and a per-user one, while usableSettingsFile also makes the
 * folder and seeds the per-user copy.
 */
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

#include "data/model.h"
#include "data/settings_file.h"
#include "platform/qt_text.h"

namespace hb {
namespace {

// Whether this user could write `path`: the path itself when it exists, else the nearest folder
// above it that exists, where the missing folders would be made.
bool couldWrite(std::filesystem::path path) {
    // The error code keeps exists from throwing; a failed check counts as missing, so the loop
    // climbs further.
    std::error_code ec;
    // Climbs until something exists or no relative part is left ("/" or ""); for
    // /opt/x/language/mysetup.ini with only /opt present, /opt is the one checked.
    while (!std::filesystem::exists(path, ec) && path.has_relative_path())
        path = path.parent_path();
    return QFileInfo(QString::fromStdString(path.string())).isWritable();
}

}  // namespace

std::string userDataFolder() {
    // The same folder for every executable, as the configuration folder is.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty location gives an empty result, which backupsFolder passes on.
    if (folder.isEmpty()) return {};
    return (folder + '/' + qtText(kDesktopProgramName)).toStdString();
}

std::string backupsFolder() {
    const std::string folder = userDataFolder();
    return folder.empty() ? std::string() : folder + "/backups";
}

std::string runningProgramDir() {
    // applicationDirPath needs a QCoreApplication instance, so it is asked only when one exists.
    if (QCoreApplication::instance())
        return QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
    // Without an application object, ask the system where this executable is.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return QDir::fromNativeSeparators(QString::fromStdString(exe.parent_path().string()))
            .toStdString();
    // Last resort: the working folder, which need not be the executable's.
    return QDir::currentPath().toStdString();
}

std::string installationRootOf(std::string_view programDir) {
    const std::size_t sep = programDir.find_last_of("/\\");
    // "/opt/hb/V7" gives "/opt/hb"; "/V7" (separator at 0) and "V7" stay as they are.
    if (sep == std::string_view::npos || sep == 0) return std::string(programDir);
    return std::string(programDir.substr(0, sep));
}

Paths resolvePaths(const std::string& programDir, const std::optional<std::string>& rootOverride) {
    if (rootOverride) {
        std::string root = *rootOverride;
        while (root.size() > 1 && (root.back() == '/' || root.back() == '\\')) root.pop_back();
        // Program folder first, root second, the order in which Paths is built at the end as well.
        return {root + "/" + std::string(kSoftVer), root};
    }
    return {programDir, installationRootOf(programDir)};
}

bool isInstalledCopy(const std::filesystem::path& root) {
    std::error_code ec;
    // Any error checking the marker counts as not installed.
    return std::filesystem::exists(root / kInstalledCopyMarker, ec);
}

std::filesystem::path userConfigFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (folder + '/' + qtText(kDesktopProgramName)).toStdString();
}

std::filesystem::path settingsFileFor(const std::filesystem::path& root) {
    const std::filesystem::path inRoot = settingsFilePath(root);
    // An installed copy is never written, even where its files are writable.
    if (!isInstalledCopy(root) && couldWrite(inRoot)) return inRoot;
    return userConfigFolder() / inRoot.filename();
}

std::filesystem::path usableSettingsFile(const std::filesystem::path& root) {
    const std::filesystem::path file = settingsFileFor(root);
    std::error_code ec;
    // Errors are ignored; a folder that cannot be made leaves the later copy to fail too.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path inRoot = settingsFilePath(root);
    // Seeds only a per-user file that differs from the root's and does not exist yet, so an
    // existing per-user file is never overwritten.
    if (file != inRoot && !std::filesystem::exists(file, ec) && std::filesystem::exists(inRoot, ec))
        std::filesystem::copy_file(inRoot, file, ec);
    return file;
}

}  // namespace hb
