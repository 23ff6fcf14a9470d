#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

#include "data/model.h"

namespace hb {

std::string userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

std::string runningProgramDir() {
    if (QCoreApplication::instance())
        return QDir::fromNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
    // Without an application object, ask the system where this executable is.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return QDir::fromNativeSeparators(QString::fromStdString(exe.parent_path().string()))
            .toStdString();
    return QDir::currentPath().toStdString();
}

std::string installationRootOf(std::string_view programDir) {
    const std::size_t sep = programDir.find_last_of("/\\");
    if (sep == std::string_view::npos || sep == 0) return std::string(programDir);
    return std::string(programDir.substr(0, sep));
}

Paths resolvePaths(const std::string& programDir, const std::optional<std::string>& rootOverride) {
    if (rootOverride) {
        std::string root = *rootOverride;
        while (root.size() > 1 && (root.back() == '/' || root.back() == '\\')) root.pop_back();
        return {root + "/" + std::string(kSoftVer), root};
    }
    return {programDir, installationRootOf(programDir)};
}

}  // namespace hb
