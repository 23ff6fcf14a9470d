#pragma once
// One QApplication for all window tests of the executable, made on first use and deleted when
// the tests are over (before static destruction, which it must not outlive). Tests run
// offscreen unless the environment names another platform (a screenshot run under Xvfb).
#include <gtest/gtest.h>

#include <QApplication>

namespace hb::testing {

inline QApplication*& qtAppInstance() {
    static QApplication* app = nullptr;
    return app;
}

inline QApplication& qtApp() {
    QApplication*& app = qtAppInstance();
    if (app == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tests_gui";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    return *app;
}

class QtAppTeardown : public ::testing::Environment {
  public:
    void TearDown() override {
        delete qtAppInstance();
        qtAppInstance() = nullptr;
    }
};

inline const bool kQtAppTeardownRegistered =
    (::testing::AddGlobalTestEnvironment(new QtAppTeardown), true);

}  // namespace hb::testing
