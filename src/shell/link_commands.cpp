#include "shell/link_commands.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWidget>
#include <utility>

#include "data/exchange_words.h"
#include "data/output_files.h"
#include "data/settings_file.h"
#include "editors/radio_info_window.h"
#include "lang/doctor_texts.h"
#include "lang/series_texts.h"
#include "link/ports.h"
#include "platform/backup_clock.h"
#include "platform/qt_file_locker.h"
#include "platform/qt_text.h"
#include "shell/port_dialog.h"
#include "shell/progress_window.h"

namespace hb {

LinkCommands::LinkCommands(LinkServices services)
    : services_(std::move(services)),
      backups_(services_.backupsFolder, backupTimeNow),
      driver_(link(), timer(), ports(), *this) {
    driver_.setBackups(&backups_);
    driver_.setSystemFacts(&facts_);
}

LinkCommands::~LinkCommands() {
    // The window asks this object what the series does; it goes first.
    delete seriesWindow_.data();
}

SerialLink& LinkCommands::link() {
    if (services_.link) return *services_.link;
    if (!qtLink_) qtLink_ = std::make_unique<QtSerialLink>();
    return *qtLink_;
}

OneShotTimer& LinkCommands::timer() {
    if (services_.timer) return *services_.timer;
    if (!qtTimer_) qtTimer_ = std::make_unique<QtOneShotTimer>();
    return *qtTimer_;
}

void LinkCommands::readFromRadio() {
    runTransfer(LinkMode::Read);
}

void LinkCommands::writeToRadio() {
    if (driver_.active()) return;
    // The value still being typed in an editor belongs to what is written.
    if (services_.commitEdits) services_.commitEdits();
    runTransfer(LinkMode::Write);
}

void LinkCommands::start(LinkMode mode) {
    const AppState& app = services_.app;
    TransferRequest request{
        mode,   app.settings, app.doc.CurData,
        app.id, app.versions, app.radioInfoRead ? app.radioInfo.RiSerialNo : std::string()};
    request.portNamed = portNamed_;
    driver_.start(std::move(request));
}

void LinkCommands::runTransfer(LinkMode mode) {
    if (driver_.active()) return;
    start(mode);
    // The modal progress window is up while the exchange runs; the finish ends the loop.
    if (driver_.active()) {
        QEventLoop loop;
        transferLoop_ = &loop;
        loop.exec();
        transferLoop_ = nullptr;
    }
    progress_.reset();
}

// ---- Program Several Radios ----

void LinkCommands::programSeveralRadios() {
    if (driver_.active() || seriesWindow_) return;
    // The value still being typed in an editor belongs to what is written.
    if (services_.commitEdits) services_.commitEdits();
    const AppState& app = services_.app;
    auto* window = new SeriesWindow(*this, app.lang(),
                                    QDir::toNativeSeparators(qtText(app.doc.CurFileName)),
                                    app.settings.VerifyAfterWrite, services_.parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    seriesWindow_ = window;
    // Modal to the main window: the document stays as written while the series runs.
    window->open();
}

bool LinkCommands::startSeries(const SeriesChoice& choice) {
    if (driver_.active()) return false;
    const AppState& app = services_.app;
    const Lang lang = app.lang();
    if (!choice.log.empty()) {
        // The log never replaces the document's file nor a file the program keeps writing.
        if (const auto clash = chosenOutputClash(app, choice.log)) {
            services_.prompter.tell(fileClashText(*clash, lang), Icon::Warning);
            return false;
        }
    }
    SeriesClocks clocks = services_.seriesClocks;
    if (!clocks.elapsedMs) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        clocks.elapsedMs = [started] { return started->elapsed(); };
    }
    if (!clocks.now) clocks.now = backupTimeNow;
    seriesReport_.emplace(app.id, lang,
                          choice.log.empty() ? std::nullopt : std::optional(choice.log), clocks);
    seriesBegan_ = false;
    SeriesRequest series = documentSeries(app);
    series.write.checkWrite = choice.verify;
    series.readInfo = choice.readInfo;
    driver_.startSeries(std::move(series));
    return true;
}

void LinkCommands::seriesRadio(const act::SeriesRadio& radio) {
    if (!seriesReport_) return;
    const std::optional<SeriesLogEntry> entry = seriesReport_->radio(radio);
    if (!entry) {
        if (seriesWindow_) seriesWindow_->radioAnswered(radio.number);
        return;
    }
    if (seriesReport_->logFailed()) {
        // A radio the log cannot record is the last one.
        seriesReport_->tellLogFailure(services_.prompter);
        refocusSeries();
        driver_.stopSeries();
    }
    // The series is over when this radio was its last, or ends after it.
    const bool last = !driver_.series().active() || seriesReport_->logFailed();
    if (seriesWindow_)
        seriesWindow_->radioFinished(radio.number, *entry,
                                     last ? std::string() : nextRadioCall(radio.number, lang()));
}

void LinkCommands::refocusSeries() {
    // A message box hands the focus back to the main window, which the series window blocks.
    if (seriesWindow_) seriesWindow_->activateWindow();
}

void LinkCommands::seriesEnded(const act::SeriesEnded& ended) {
    seriesReport_.reset();
    // A series whose confirmation was declined never began: nothing to sum up.
    if (seriesWindow_)
        seriesWindow_->seriesEnded(seriesBegan_ ? seriesSummary(ended.tally, lang()) : std::string());
}

void LinkCommands::readRadioInfo() {
    if (!driver_.active()) start(LinkMode::RadioInfo);
}

Answer LinkCommands::ask(Question question, const MessageText& words) {
    BoxExtras extras = BoxExtras::withDetail(words.detail);
    if (driver_.series().active()) {
        // The series window has its own Verify switch: the confirmation asks only.
        const Answer answer =
            services_.prompter.askWith(words.text, words.buttons, words.icon, extras);
        if (question == Question::ConfirmWrite && answer == Answer::Ok && seriesWindow_) {
            seriesBegan_ = true;
            seriesWindow_->seriesStarted(fillIn(series::window::Waiting, lang(),
                                                {serialSettingsOf(services_.app.settings).device}));
        }
        return answer;
    }
    if (question != Question::ConfirmWrite)
        return services_.prompter.askWith(words.text, words.buttons, words.icon, extras);

    // The write confirmation offers the check after the write; the choice is kept.
    Settings& settings = services_.app.settings;
    const std::string label = doctor::CheckWriteLabel.str(services_.app.lang());
    bool check = settings.VerifyAfterWrite;
    extras.checkLabel = label;
    extras.checked = &check;
    const Answer answer = services_.prompter.askWith(words.text, words.buttons, words.icon, extras);
    if (check != settings.VerifyAfterWrite) {
        settings.VerifyAfterWrite = check;
        writeVerifyAfterWrite(services_.settingsFile, check, QtFileLocker());
    }
    driver_.setCheckWrite(check);
    return answer;
}

void LinkCommands::tell(Notice notice, const MessageText& words) {
    // In a series, what became of each radio is its row in the series window, not a box that
    // would hold the series up.
    const bool aboutOneRadio = notice == Notice::ModelMismatch || notice == Notice::BandMismatch ||
                               notice == Notice::Verified || notice == Notice::VerifyFailed;
    if (inSeries() && aboutOneRadio) return;
    services_.prompter.askWith(words.text, words.buttons, words.icon,
                               BoxExtras::withDetail(words.detail));
    refocusSeries();
}

void LinkCommands::openProgress(LinkMode mode) {
    if (inSeries()) {
        seriesWindow_->showProgress(0);
        return;
    }
    progress_ = std::make_unique<ProgressWindow>(services_.app.lang(), mode == LinkMode::Read,
                                                 services_.parent);
    progress_->show();
}

void LinkCommands::showProgress(int percent) {
    if (inSeries()) seriesWindow_->showProgress(percent);
    if (progress_) progress_->setProgress(percent);
}

void LinkCommands::showCaption(const std::string& caption) {
    if (progress_) progress_->setCaption(caption);
}

void LinkCommands::closeProgress() {
    if (progress_) progress_->finish();
}

void LinkCommands::finishing(const act::Finished& finish) {
    // Editors close before the record is replaced, so an edit they commit on closing comes
    // first and is then overwritten by what the radio holds.
    if (finish.ok() && finish.mode == LinkMode::Read) services_.windows.closeChildWindows();
}

void LinkCommands::apply(const act::Finished& finish) {
    AppState& app = services_.app;
    applyTransferResult(finish, app.doc, app.id, app.radioInfo, app.lang(), decoder_);
}

void LinkCommands::finished(const act::Finished& finish) {
    if (transferLoop_) transferLoop_->quit();
    if (!finish.ok()) return;
    if (finish.mode == LinkMode::Read) {
        services_.windows.documentReplaced();
        // The data is the radio's, under no file yet: the caption takes the program-name form,
        // whatever form a save or an open had put there.
        services_.windows.setCaption(programCaption(services_.app));
        services_.windows.changeLanguage();
        services_.windows.showChannelTable();
        services_.windows.cascade();
    } else if (finish.mode == LinkMode::RadioInfo) {
        // From now on the radio information can be printed.
        services_.app.radioInfoRead = true;
        RadioInfoWindow window(services_.app, services_.parent);
        window.exec();
    }
}

void LinkCommands::saveCommSettings(const act::SaveSettings& found) {
    applyFoundSettings(found, services_.app.settings);
    writeCommSettings(services_.settingsFile, services_.app.settings, QtFileLocker());
    if (services_.portChanged) services_.portChanged();
}

void LinkCommands::usePort(const std::string& device) {
    assignPort(services_.app.settings, device);
}

void LinkCommands::startMatchingSoftware(std::string_view dataVersion) {
    hb::startMatchingSoftware(services_.app, services_.prompter, services_.launcher, dataVersion,
                              kExecutableName, [this] { link().close(); });
}

void LinkCommands::showPortDialog() {
    if (driver_.active()) return;
    PortDialog dialog(services_.app.settings, ports(), services_.app.lang(), services_.settingsFile,
                      services_.parent);
    if (dialog.exec() == QDialog::Accepted && services_.portChanged) services_.portChanged();
}

}  // namespace hb
