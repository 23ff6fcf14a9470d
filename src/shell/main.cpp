#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "shell/about_window.h"
#include "shell/startup.h"

namespace {

// --help and --version print their text; wrong usage its problem and the usage. The exit
// status then, or nothing when the program is to run.
std::optional<int> answeredAtOnce(const hb::ParsedOptions& parsed) {
    if (!parsed.info.empty()) {
        std::fputs(parsed.info.c_str(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fputs(parsed.error.c_str(), stderr);
        return 2;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered without a display: the windowing system starts only for a program that runs.
    hb::ParsedOptions parsed =
        hb::parseStartupOptions(std::vector<std::string>(argv + 1, argv + argc));
    const bool ownOptionsOnly = parsed.error.empty();
    if (ownOptionsOnly) {
        if (const auto status = answeredAtOnce(parsed)) return *status;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hb7210"));
    QApplication::setApplicationVersion(hb::programVersionText());
    // Options of the windowing system itself (-platform, -style ...) are known once it has taken
    // them out of the arguments.
    if (!ownOptionsOnly) {
        std::vector<std::string> rest;
        for (const QString& arg : QApplication::arguments().mid(1))
            rest.push_back(arg.toStdString());
        parsed = hb::parseStartupOptions(rest);
        if (const auto status = answeredAtOnce(parsed)) return *status;
    }

    hb::DesktopProgram program(parsed.options);
    if (!program.start()) return program.failureStatus();
    return application.exec();
}
