#pragma once
// A main window on a temporary installation, with a scripted prompter, a geometry store of
// its own and a launcher that only records, for the shell's window tests.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/app_state.h"
#include "data/defaults.h"
#include "data/document.h"
#include "data/record_layout.h"
#include "data/version_table.h"
#include "gui/qt_app.h"
#include "platform/geometry_store.h"
#include "shell/main_window.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace hb::shell_testing {

inline void ensureQtApp() {
    hb::testing::qtApp();
}

// Lets closed windows go and queued work run.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class RecordingLauncher : public ProcessLauncher {
  public:
    std::vector<std::string> started;
    bool succeed = true;
    bool startDetached(const std::string& program) override {
        started.push_back(program);
        return succeed;
    }
    void exitNow() override { exited = true; }
    bool exited = false;
};

class FixedClock : public Clock {
  public:
    Date today() const override { return {2024, 5, 17}; }
};

struct RadioCallLog : RadioCommands {
    std::vector<std::string> calls;
    void readFromRadio() override { calls.push_back("read"); }
    void writeToRadio() override { calls.push_back("write"); }
    void programSeveralRadios() override { calls.push_back("series"); }
    void readRadioInfo() override { calls.push_back("info"); }
    void showPortDialog() override { calls.push_back("port"); }
};

// The layout of an installation: <dir>/Version.ini, <dir>/language/mysetup.ini, <dir>/V700/.
class ShellFixture {
  public:
    hb::testing::TempDir dir;
    AppState app;
    hb::testing::ScriptedPrompter prompter;
    RecordingLauncher launcher;
    std::unique_ptr<GeometryStore> geometry;
    std::unique_ptr<MainWindow> window;
    RadioCallLog* radio = nullptr;
    std::optional<std::string> systemInfoProgram;

    explicit ShellFixture(Lang lang = Lang::English) {
        ensureQtApp();
        app.paths = {(dir.path() / "V700").string(), dir.path().string()};
        std::filesystem::create_directories(app.paths.programDir);
        app.versions = builtInVersionTable();
        app.language = {lang, lang, lang};
        geometry = std::make_unique<GeometryStore>(QString::fromStdString(dir.file("user.ini")));
    }
    ~ShellFixture() {
        if (window) {
            // Whatever the test left unsaved, the window goes without asking.
            app.doc.FileData = app.doc.CurData;
            window->close();
            window.reset();
        }
        settle();
    }

    std::string settingsFile() const { return dir.file("language/mysetup.ini"); }

    // A new-document template whose first message line tells it apart.
    void writeNewDocTemplate(const std::string& marker) {
        RadioData record = builtInRecord(app.id, FixedClock().today());
        record.MsgLine1.set(marker);
        packModelBlock(record, app.id);
        dir.write("V700/Init/0_HB-7210_New.dat", encodeRecord(record));
    }

    // Start-up preparation, then the main window as the splash hands over to it.
    MainWindow& open() {
        prepareStartupConfiguration(app, FixedClock());
        window = std::make_unique<MainWindow>(ShellServices{app, prompter, *geometry, launcher,
                                                            settingsFile(),
                                                            [this] { return systemInfoProgram; }});
        auto log = std::make_unique<RadioCallLog>();
        radio = log.get();
        window->setRadioCommands(std::move(log));
        window->show();
        window->loadFirstDocument();
        settle();
        return *window;
    }

    void trigger(const char* menuItem) {
        window->menuItem(QString::fromLatin1(menuItem))->trigger();
        settle();
    }

    std::string caption() const { return window->windowTitle().toStdString(); }
};

// Runs `act` on the next modal dialog that opens while `start` runs.
template <typename Dialog>
void onNextModal(const std::function<void(Dialog&)>& act) {
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(*dialog);
    });
}

}  // namespace hb::shell_testing
