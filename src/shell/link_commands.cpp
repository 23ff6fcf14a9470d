#include "shell/link_commands.h"

#include <QEventLoop>
#include <QWidget>
#include <utility>

#include "data/settings_file.h"
#include "editors/radio_info_window.h"
#include "lang/doctor_texts.h"
#include "link/ports.h"
#include "platform/backup_clock.h"
#include "platform/qt_file_locker.h"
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

LinkCommands::~LinkCommands() = default;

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

void LinkCommands::readRadioInfo() {
    if (!driver_.active()) start(LinkMode::RadioInfo);
}

Answer LinkCommands::ask(Question question, const MessageText& words) {
    BoxExtras extras = BoxExtras::withDetail(words.detail);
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

void LinkCommands::tell(Notice, const MessageText& words) {
    services_.prompter.askWith(words.text, words.buttons, words.icon,
                               BoxExtras::withDetail(words.detail));
}

void LinkCommands::openProgress(LinkMode mode) {
    progress_ = std::make_unique<ProgressWindow>(services_.app.lang(), mode == LinkMode::Read,
                                                 services_.parent);
    progress_->show();
}

void LinkCommands::showProgress(int percent) {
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
