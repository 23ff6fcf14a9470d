#include "cli/link_session.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <unistd.h>

#include "cli/terminal_progress.h"
#include "data/data_file.h"
#include "data/exchange_words.h"
#include "data/numbers.h"
#include "data/profile_file.h"
#include "data/settings_file.h"
#include "lang/doctor_texts.h"
#include "lang/link_texts.h"
#include "lang/series_texts.h"
#include "link/link_driver.h"
#include "link/link_trace.h"
#include "link/ports.h"
#include "link/series_report.h"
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

    // A series: each finished radio goes to the log and standard output, and the summary
    // ends the event loop.
    std::function<void(const act::SeriesRadio&)> onSeriesRadio;
    void seriesRadio(const act::SeriesRadio& radio) override {
        if (onSeriesRadio) onSeriesRadio(radio);
    }
    void seriesEnded(const act::SeriesEnded&) override { loop_.quit(); }

  private:
    LinkPrompter& prompter_;
    QEventLoop& loop_;
    AppState& app_;
    const CodePageDecoder& decoder_;
    std::optional<TerminalProgress> progress_;
};

// Sets up the driver with the face, the port, the backups and the trace of the command line
// and hands it to run, which starts what it wants and runs the event loop; false when it could
// not be set up.
bool runLink(CliSession& session, const LinkRequest& request,
             const std::function<void(LinkDriver&, TerminalFace&, QEventLoop&)>& run) {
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
    run(driver, face, loop);
    return true;
}

TransferRequest transferRequest(const AppState& app, LinkMode mode, const LinkRequest& request) {
    TransferRequest transfer{
        mode,   app.settings, app.doc.CurData,
        app.id, app.versions, app.radioInfoRead ? app.radioInfo.RiSerialNo : std::string()};
    transfer.portNamed = request.port.has_value();
    transfer.checkWrite = request.checkWrite;
    return transfer;
}

// Ctrl+C during a series, turned into an event of the event loop.
int interruptPipe[2] = {-1, -1};
extern "C" void onInterrupt(int) {
    const char byte = 1;
    (void)!::write(interruptPipe[1], &byte, 1);
}

}  // namespace

bool runTransfer(CliSession& session, LinkMode mode, const LinkRequest& request) {
    bool succeeded = false;
    const bool ran = runLink(session, request, [&](LinkDriver& driver, TerminalFace&, QEventLoop& loop) {
        driver.start(transferRequest(session.app, mode, request));
        if (driver.active()) loop.exec();
        succeeded = driver.succeeded();
    });
    return ran && succeeded;
}

bool runSeries(CliSession& session, const LinkRequest& request, const SeriesOptions& options) {
    AppState& app = session.app;
    const Lang lang = app.lang();
    std::ostream& out = session.io.out;
    bool allDone = false;
    const bool ran = runLink(session, request, [&](LinkDriver& driver, TerminalFace& face,
                                                   QEventLoop& loop) {
        SeriesReport report(app.id, lang, options.log,
                            {[] {
                                 return std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                     .count();
                             },
                             backupTimeNow});
        face.onSeriesRadio = [&](const act::SeriesRadio& radio) {
            const std::optional<SeriesLogEntry> entry = report.radio(radio);
            if (!entry) return;
            out << seriesRadioLine(radio.number, *entry, lang) << '\n';
            if (report.logFailed()) {
                // A radio the log cannot record is the last one.
                report.tellLogFailure(session.prompter);
                driver.stopSeries();
                return;
            }
            // The series is over when this radio was its last.
            if (driver.series().active()) out << nextRadioCall(radio.number, lang) << '\n';
            out.flush();
        };

        // Ctrl+C: the first lets the radio being written finish, the second stops at once.
        int interrupts = 0;
        bool stoppedHalfway = false;
        std::optional<QSocketNotifier> notifier;
        if (::pipe(interruptPipe) == 0) {
            notifier.emplace(interruptPipe[0], QSocketNotifier::Read);
            QObject::connect(&*notifier, &QSocketNotifier::activated, [&] {
                char byte;
                (void)!::read(interruptPipe[0], &byte, 1);
                if (++interrupts == 1) {
                    if (driver.series().programming())
                        session.io.err << series::StopAfterRadio.str(lang) << std::endl;
                    driver.stopSeries();
                    return;
                }
                const TransferEngine& engine = driver.engine();
                const Step step = engine.step();
                if (engine.mode() == LinkMode::Write &&
                    (step == Step::Block || step == Step::BlockAck || step == Step::End)) {
                    session.io.err << fillIn(doctor::PartlyWritten, lang,
                                             {hexAddress(engine.window().current)})
                                   << '\n';
                    if (!driver.writeBackup().empty())
                        session.io.err << fillIn(doctor::PartlyWrittenBackup, lang,
                                                 {driver.writeBackup()})
                                       << '\n';
                }
                stoppedHalfway = true;
                loop.quit();
            });
            std::signal(SIGINT, onInterrupt);
        }

        SeriesRequest series = documentSeries(app);
        series.write.checkWrite = request.checkWrite;
        series.readInfo = options.readInfo;
        series.count = options.count;
        series.confirmed = request.answers.assumeYes;
        driver.startSeries(std::move(series));
        if (driver.active()) loop.exec();
        std::signal(SIGINT, SIG_DFL);
        notifier.reset();
        ::close(interruptPipe[0]);
        ::close(interruptPipe[1]);
        const SeriesTally& tally = driver.series().tally();
        out << seriesSummary(tally, lang) << '\n';
        allDone = !stoppedHalfway && tally.allDone();
    });
    return ran && allDone;
}

}  // namespace hb::cli
