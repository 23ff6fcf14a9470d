#include "shell/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "data/data_file.h"
#include "data/defaults.h"
#include "data/exchange_words.h"
#include "data/handover.h"
#include "data/output_files.h"
#include "data/settings_file.h"
#include "data/version_table.h"
#include "lang/doctor_texts.h"
#include "lang/main_texts.h"
#include "link/link_trace.h"
#include "platform/app_paths.h"
#include "platform/geometry_store.h"
#include "platform/process_launcher.h"
#include "platform/qt_file_locker.h"
#include "platform/qt_prompter.h"
#include "platform/qt_text.h"
#include "platform/system_info.h"
#include "platform/system_services.h"
#include "shell/about_window.h"
#include "shell/demo_radio.h"
#include "shell/link_commands.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"

namespace hb {

std::unique_ptr<LinkCommands> makeLinkCommands(MainWindow& window, ProcessLauncher& launcher,
                                               const std::filesystem::path& settingsFile,
                                               SerialLink* link, OneShotTimer* timer) {
    return std::make_unique<LinkCommands>(LinkServices{
        window.app(), window.prompter(), window, launcher, settingsFile, &window,
        [&window] { window.commitPendingEdits(); }, [&window] { window.refreshPortPanel(); },
        nullptr, fsPath(backupsFolder()), link, timer});
}

DesktopProgram::DesktopProgram(StartupOptions options) : options_(std::move(options)) {}

DesktopProgram::~DesktopProgram() = default;

bool DesktopProgram::start() {
    app_.paths = resolvePaths(runningProgramDir(), options_.root);
    if (options_.root && !QFileInfo(QString::fromStdString(app_.paths.root)).isDir()) {
        std::fprintf(stderr, "hb7210: --root %s is not a folder\n", options_.root->c_str());
        return false;
    }

    // 1. The version table.
    app_.versions = loadVersionTable(app_.paths.root + "/Version.ini");
    // 2. Every number this program writes or reads uses "." as its decimal point. Only this
    //    process is concerned; the user's own settings stay as they are.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    // 3. Settings, and what the command line overrides for this run.
    settingsFile_ = usableSettingsFile(app_.paths.root);
    readSettings(app_, settingsFile_, systemLocale(), QtFileLocker());
    if (options_.lang) app_.language.current = *options_.lang;
    if (options_.port) app_.settings.PortDevice = *options_.port;
    // Wrong usage that needs the language: the trace would replace the file to open.
    if (options_.fileClash) {
        const std::string text =
            cmdline::wrongUsageText(kDesktopUsage, fileClashText(*options_.fileClash, app_.lang()));
        std::fputs(text.c_str(), stderr);
        failureStatus_ = 2;
        return false;
    }

    prompter_ = std::make_unique<QtPrompter>([this] { return app_.lang(); });
    geometry_ = std::make_unique<GeometryStore>();
    launcher_ = std::make_unique<QtProcessLauncher>();

    // 4. The splash, painted at once.
    const QString picture =
        qtText(app_.paths.programDir) + '/' + qtText(splash::PictureFile, app_.lang());
    splash_ = std::make_unique<SplashWindow>(picture);
    connect(splash_.get(), &SplashWindow::finished, this, [this] { openMainWindow(); });
    splash_->showNow();

    // 5. The default configuration and the start-up document state. (6. The texts are tables
    //    compiled into the program: nothing to fill.)
    prepareStartupConfiguration(app_, SystemClock());
    return true;
}

void DesktopProgram::openMainWindow() {
    mainWindow_ = std::make_unique<MainWindow>(ShellServices{
        app_, *prompter_, *geometry_, *launcher_, settingsFile_, findSystemInfoProgram});
    MainWindow& window = *mainWindow_;
    prompter_->setParentWidget(&window);

    auto link = makeLinkCommands(window, *launcher_, settingsFile_);
    window.show();
    if (options_.demo) {
        demoRadio_ = startDemoRadio(app_, *prompter_, SystemClock().today());
        window.refreshPortPanel();
    }
    // A port named for this run is the one to use: no search through the others.
    if (options_.port || demoRadio_) link->setSettingsSearchEnabled(false);
    if (options_.trace) {
        traceFile_ = std::make_unique<std::ofstream>(fsPath(*options_.trace),
                                                     std::ios::binary | std::ios::trunc);
        if (*traceFile_) {
            trace_ =
                std::make_unique<LinkTrace>(*traceFile_, LinkTrace::steadyClock(), *options_.trace);
            link->setTrace(trace_.get());
            // No file chosen later in a dialog may replace the trace.
            app_.openOutputs.push_back(*options_.trace);
        } else {
            // The program runs on without the trace.
            prompter_->tell(fillIn(doctor::TraceNotWritten, app_.lang(), {*options_.trace}));
        }
    }
    window.setRadioCommands(std::move(link));
    window.loadFirstDocument();
    // A file named on the command line takes the road of File > Open after its dialog: the same
    // checks and messages. When the file is refused the first document stays, and the window
    // looks as after a start without a file: the open closed the channel table.
    if (options_.file && !window.documents().openChosenFile(*options_.file))
        window.showChannelTable();
}

}  // namespace hb
