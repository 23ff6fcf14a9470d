#include "cli/link_session.h"

#include <QEventLoop>
#include <fstream>
#include <optional>

#include "cli/terminal_progress.h"
#include "data/data_file.h"
#include "data/exchange_words.h"
#include "data/numbers.h"
#include "data/profile_file.h"
#include "data/settings_file.h"
#include "lang/doctor_texts.h"
#include "lang/link_texts.h"
#include "link/link_driver.h"
#include "link/link_trace.h"
#include "link/ports.h"
#include "platform/app_paths.h"
#include "platform/backup_clock.h"
#include "platform/host_system_facts.h"
#include "platform/qt_code_page.h"
#include "platform/qt_file_locker.h"
#include "platform/qt_one_shot_timer.h"
#include "platform/qt_port_lister.h"
#include "platform/qt_serial_link.h"
#include "platform/system_services.h"

namespace hb::cli {
namespace {

// The command line's face of a transfer: questions and messages on the terminal, a progress
// bar on standard error, and the end of the transfer ending the event loop.
class TerminalFace : public LinkFace {
  public:
    TerminalFace(LinkPrompter& prompter, QEventLoop& loop, AppState& app,
                 const CodePageDecoder& decoder)
        : prompter_(prompter), loop_(loop), app_(app), decoder_(decoder) {
        prompter_.beforeMessage = [this] {
            if (progress_) progress_->interrupt();
        };
    }

    Lang lang() const override { return app_.lang(); }
    Answer ask(Question question, const MessageText& words) override {
        return prompter_.ask(question, words);
    }
    void tell(Notice notice, const MessageText& words) override { prompter_.tell(notice, words); }
    void openProgress(LinkMode mode) override {
        progress_.emplace(progress::caption(mode == LinkMode::Read).str(app_.lang()),
                          standardErrorIsTerminal());
    }
    void showProgress(int percent) override {
        if (progress_) progress_->setProgress(percent);
    }
    void showCaption(const std::string& caption) override {
        if (progress_) progress_->setCaption(caption);
    }
    void closeProgress() override { progress_.reset(); }
    void apply(const act::Finished& finish) override {
        applyTransferResult(finish, app_.doc, app_.id, app_.radioInfo, app_.lang(), decoder_);
    }
    void finished(const act::Finished&) override { loop_.quit(); }
    // Read only otherwise: the command line leaves the file to the desktop program, except when
    // a search finds a radio.
    void saveCommSettings(const act::SaveSettings& found) override {
        applyFoundSettings(found, app_.settings);
        writeCommSettings(usableSettingsFile(app_.paths.root), app_.settings, QtFileLocker());
    }
    void usePort(const std::string& device) override { assignPort(app_.settings, device); }
    // The incompatible-version question is answered No, so no other version is started.

  private:
    LinkPrompter& prompter_;
    QEventLoop& loop_;
    AppState& app_;
    const CodePageDecoder& decoder_;
    std::optional<TerminalProgress> progress_;
};

}  // namespace

bool runTransfer(CliSession& session, LinkMode mode, const LinkRequest& request) {
    AppState& app = session.app;
    QtSerialLink link;
    QtOneShotTimer timer;
    QtPortLister lister;
    const QtCodePageDecoder decoder;
    // The confirmation is the one question asked on the terminal without --ask.
    TerminalPrompter confirmer(session.io.err, session.io.in, [&app] { return app.lang(); });
    confirmer.setInteractive(true);
    LinkPrompter prompter(session.prompter, confirmer, session.io.err, app.lang(), request.answers);

    const std::filesystem::path settingsPath = settingsFileFor(app.paths.root);
    if (const auto file = ProfileFile::load(settingsPath)) readCommSettings(*file, app.settings);

    QEventLoop loop;
    TerminalFace face(prompter, loop, app, decoder);
    HostSystemFacts facts;
    LinkDriver driver(link, timer, lister, face);
    driver.setSystemFacts(&facts);
    const BackupShelf backups(fsPath(backupsFolder()), backupTimeNow);
    driver.setBackups(&backups);
    std::ofstream traceFile;
    std::optional<LinkTrace> trace;
    if (request.trace) {
        traceFile.open(fsPath(*request.trace), std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            session.prompter.tell(fillIn(doctor::TraceNotWritten, app.lang(), {*request.trace}));
            return false;
        }
        driver.setTrace(&trace.emplace(traceFile, LinkTrace::steadyClock(), *request.trace));
    }
    // For this run only: the settings file keeps its port.
    if (request.port) assignPort(app.settings, *request.port);

    TransferRequest transfer{
        mode,   app.settings, app.doc.CurData,
        app.id, app.versions, app.radioInfoRead ? app.radioInfo.RiSerialNo : std::string()};
    transfer.portNamed = request.port.has_value();
    transfer.checkWrite = request.checkWrite;
    driver.start(std::move(transfer));
    if (driver.active()) loop.exec();
    return driver.succeeded();
}

}  // namespace hb::cli
