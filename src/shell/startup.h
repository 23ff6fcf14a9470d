#pragma once
// The desktop program's start-up: options, settings, splash, the configuration, and the main
// window once the splash has gone.
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "data/app_state.h"

namespace hb {

class DemoRadio;
class LinkTrace;
class GeometryStore;
class MainWindow;
class QtPrompter;
class SplashWindow;
class ProcessLauncher;

struct StartupOptions {
    // --root DIR: another installation root.
    std::optional<std::string> root;
    // --port DEVICE: the serial device for this run, instead of the stored one.
    std::optional<std::string> port;
    // --lang en|zh: the interface language for this run, instead of the stored one.
    std::optional<Lang> lang;
    // --demo: a simulated radio on a pseudo-terminal stands in for the real one.
    bool demo = false;
    // --trace FILE: every byte of the serial link goes to FILE, with times and steps.
    std::optional<std::string> trace;
    // FILE: a data file to open once the first document is up (a double-click in a file
    // manager), as an absolute path.
    std::optional<std::string> file;
};

struct ParsedOptions {
    StartupOptions options;
    // Set when the arguments cannot be used; the text says why.
    QString error;
    // --help or --version: the text to print, and nothing to start.
    QString info;
};

ParsedOptions parseStartupOptions(const QStringList& arguments);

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

    AppState& app() { return app_; }
    SplashWindow* splash() const { return splash_.get(); }
    MainWindow* mainWindow() const { return mainWindow_.get(); }

  private:
    void openMainWindow();

    StartupOptions options_;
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
