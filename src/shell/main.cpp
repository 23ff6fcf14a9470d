#include <QApplication>
#include <cstdio>

#include "platform/accessible_names.h"
#include "shell/about_window.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hb7210"));
    QApplication::setApplicationVersion(hb::programVersionText());
    hb::announceListValues(application);

    const hb::ParsedOptions parsed = hb::parseStartupOptions(QApplication::arguments());
    if (!parsed.error.isEmpty()) {
        std::fprintf(stderr, "hb7210: %s\n", qPrintable(parsed.error));
        return 2;
    }
    if (!parsed.info.isEmpty()) {
        std::fputs(qPrintable(parsed.info), stdout);
        return 0;
    }

    hb::DesktopProgram program(parsed.options);
    if (!program.start()) return 1;
    return application.exec();
}
