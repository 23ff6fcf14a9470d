#pragma once
// The desktop program's start-up: options, settings, splash, the configuration, and the main
// window once the splash has gone.
#include <QObject>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "data/app_state.h"
#include "shell/startup_options.h"

namespace hb {

class DemoRadio;
class LinkTrace;
class GeometryStore;
class MainWindow;
class QtPrompter;
class SplashWindow;
class ProcessLauncher;
class LinkCommands;
class OneShotTimer;
class SerialLink;

// The main window's radio commands over the serial link: transfers report to the main window,
// a write first stores what the editors hold, a new port shows in the status bar. They run on
// the given link and timer, or on the Qt ones when none are given.
std::unique_ptr<LinkCommands> makeLinkCommands(MainWindow& window, ProcessLauncher& launcher,
                                               const std::filesystem::path& settingsFile,
                                               SerialLink* link = nullptr,
                                               OneShotTimer* timer = nullptr);

class DesktopProgram : public QObject {
    Q_OBJECT

  public:
    explicit DesktopProgram(StartupOptions options);
    ~DesktopProgram() override;

    // Runs the start-up sequence and shows the splash; the main window follows when the splash
    // hands over. False when the program cannot start (the reason went to standard error).
    bool start();
    // The exit status after start() returned false: 2 for wrong usage, else 1.
    int failureStatus() const { return failureStatus_; }

    AppState& app() { return app_; }
    SplashWindow* splash() const { return splash_.get(); }
    MainWindow* mainWindow() const { return mainWindow_.get(); }

  private:
    void openMainWindow();

    StartupOptions options_;
    int failureStatus_ = 1;
    AppState app_;
    std::filesystem::path settingsFile_;
    std::unique_ptr<QtPrompter> prompter_;
    std::unique_ptr<GeometryStore> geometry_;
    std::unique_ptr<ProcessLauncher> launcher_;
    std::unique_ptr<DemoRadio> demoRadio_;
    // The trace file and its writer, which the link commands of the main window use.
    std::unique_ptr<std::ofstream> traceFile_;
    std::unique_ptr<LinkTrace> trace_;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<MainWindow> mainWindow_;
};

}  // namespace hb
