/*
 * Finds the installed program for a data version and hands over to it. The version table gives the
 * software version, siblingProgramPath builds root/version/executable, and the launcher starts
 * that program and ends this process.
 */
#include "data/handover.h"

#include "data/fixed_text.h"
#include "data/version_table.h"
#include "lang/messages.h"

namespace hb {

std::string siblingProgramPath(const AppState& app, std::string_view softwareVersion,
                               std::string_view executableName) {
    // Only "V" and three digits reach the path: no separator, no "..", nothing else.
    if (!isValidVersionForm(softwareVersion) || executableName.empty() || app.paths.root.empty())
        return {};
    std::string path = app.paths.root;
    path += '/';
    path += readAsCode(softwareVersion);
    path += '/';
    // Example: root "/opt/hb", "V700" and "prog" give "/opt/hb/V700/prog" outside Windows.
    path += executableName;
#ifdef _WIN32
    path += ".exe";
#endif
    return path;
}

void startMatchingSoftware(const AppState& app, Prompter& prompter, ProcessLauncher& launcher,
                           std::string_view dataVersion, std::string_view executableName,
                           const std::function<void()>& closePort) {
    const std::string software = softwareForDataVersion(app.versions, dataVersion);
    if (software.empty()) {
        prompter.tell(msg::NoSuchSoftware.in(app.lang()));
        return;
    }
    const std::string path = siblingProgramPath(app, software, executableName);
    // The port is closed before the start is tried, so it stays closed even when the start fails.
    if (closePort) closePort();
    if (path.empty() || !launcher.startDetached(path)) {
        prompter.tell(msg::FileError.in(app.lang()));
        return;
    }
    launcher.exitNow();
}

}  // namespace hb
