/*
 * Finds a system-information viewer to launch: on Windows by reading two registry keys through
 * QSettings, elsewhere by searching the PATH for known viewers in a fixed order of preference.
 */
#include "platform/system_info.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace hb {

#ifdef Q_OS_WIN

namespace {

QString registryText(const char* key, const char* value) {
    const QSettings reg(QString::fromLatin1(key), QSettings::NativeFormat);
    return reg.value(QString::fromLatin1(value)).toString();
}

}  // namespace

std::optional<std::string> findSystemInfoProgram() {
    const QString registered =
        registryText("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
    // The registered PATH value is returned as it stands, without checking that the file exists.
    if (!registered.isEmpty()) return registered.toStdString();
    const QString folder =
        registryText("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO");
    if (folder.isEmpty()) return std::nullopt;
    const QString program = folder + QStringLiteral("\\MSINFO32.EXE");
    // Unlike the registered path, the built path is only returned when the file is there.
    if (!QFileInfo::exists(program)) return std::nullopt;
    return program.toStdString();
}

#else

std::optional<std::string> findSystemInfoProgram() {
    // The first name found wins, so hardinfo2 is preferred over hardinfo, and both over
    // kinfocenter.
    for (const char* name : {"hardinfo2", "hardinfo", "kinfocenter"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return found.toStdString();
    }
    return std::nullopt;
}

#endif

}  // namespace hb
