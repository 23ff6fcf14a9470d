#include "cli/link_session.h"

#include <unistd.h>

#include <QEventLoop>

#include "cli/terminal_progress.h"
#include "data/numbers.h"
#include "data/profile_file.h"
#include "data/settings_file.h"
#include "lang/link_texts.h"
#include "link/ports.h"
#include "platform/qt_code_page.h"
#include "platform/qt_file_locker.h"
#include "platform/qt_one_shot_timer.h"
#include "platform/qt_port_lister.h"
#include "platform/qt_serial_link.h"

namespace hb::cli {

bool runTransfer(CliSession& session, LinkMode mode, const LinkRequest& request) {
    AppState& app = session.app;
    QtSerialLink link;
    QtOneShotTimer timer;
    QtPortLister lister;
    const QtCodePageDecoder decoder;
    // The confirmation is the one question asked on the terminal without --ask.
    TerminalPrompter confirmer(session.io.err, session.io.in);
    confirmer.setInteractive(true);
    LinkPrompter prompter(session.prompter, confirmer, session.io.err, app.lang(), request.answers);
    TransferEngine engine(app, link, timer, prompter, lister);
    engine.setCodePageDecoder(&decoder);

    const std::filesystem::path settingsPath = settingsFilePath(app.paths.root);
    // Read only: the command line leaves the file to the desktop program, except when a
    // search finds a radio.
    if (const auto file = ProfileFile::load(settingsPath)) readCommSettings(*file, app.settings);
    if (request.port) {
        // For this run only: the settings file keeps its port.
        assignPort(app.settings, *request.port);
        engine.setSettingsSearchEnabled(false);
    }

    QEventLoop loop;
    bool finished = false;
    EngineHooks hooks;
    hooks.finished = [&](LinkMode, bool) {
        finished = true;
        loop.quit();
    };
    hooks.saveCommSettings = [&] { writeCommSettings(settingsPath, app.settings, QtFileLocker()); };
    // The incompatible-version question is answered No, so no other version is started.
    hooks.startMatchingSoftware = [](std::string_view) {};
    engine.setHooks(std::move(hooks));

    if (!engine.beginTransfer(mode)) return false;
    std::optional<TerminalProgress> progress;
    if (mode != LinkMode::RadioInfo) {
        progress.emplace(progress::caption(mode == LinkMode::Read).str(app.lang()),
                         isatty(STDERR_FILENO) != 0);
        engine.setProgressSink(&*progress);
        prompter.beforeMessage = [&] { progress->interrupt(); };
    }
    engine.sendProgramCommand();
    if (!finished) loop.exec();
    return engine.lastResult().value_or(false);
}

}  // namespace hb::cli
