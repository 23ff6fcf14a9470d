#include "platform/process_launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace hb {

bool QtProcessLauncher::startDetached(const std::string& program) {
    const QString path = QString::fromStdString(program);
    if (!QFileInfo(path).isFile()) return false;
    // The program and its (empty) argument list go to the system as they are; no shell parses
    // them. Its working folder is its own program folder.
    return QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}

void QtProcessLauncher::exitNow() {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace hb
