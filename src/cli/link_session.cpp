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
#include "platform/qt_one_shot_timer.h"
#include "platform/qt_port_lister.h"
#include "platform/qt_serial_link.h"

namespace hb::cli {
namespace {

// The serial settings of the settings file, read without writing anything back (the command
// line leaves the file to the desktop program except when a search finds a radio).
void readCommSettings(const std::filesystem::path& path, Settings& s) {
    const std::optional<ProfileFile> file = ProfileFile::load(path);
    if (!file) return;
    const auto value = [&](std::string_view key) {
        return file->get(kSettingsSection, key).value_or("");
    };
    s.ComPort = parseInt16Or(value(setting_key::kComPort), s.ComPort);
    s.Handshaking = parseInt16Or(value(setting_key::kHandshaking), s.Handshaking);
    s.StopBit = parseInt16Or(value(setting_key::kStopBit), s.StopBit);
    if (const auto device = file->get(kSettingsSection, setting_key::kComPortDevice))
        s.PortDevice = *device;
}

}  // namespace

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
    readCommSettings(settingsPath, app.settings);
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
    hooks.saveCommSettings = [&] { writeCommSettings(settingsPath, app.settings); };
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
