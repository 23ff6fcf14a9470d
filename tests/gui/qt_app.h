#pragma once
// One QApplication for all window tests of the executable, made on first use. Tests run
// offscreen unless the environment names another platform (a screenshot run under Xvfb).
#include <QApplication>

namespace hb::testing {

inline QApplication& qtApp() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tests_gui";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own statics (the input devices that key and mouse events
    // use) are already gone, and destroying the application after them crashes.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace hb::testing
