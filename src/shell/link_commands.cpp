#include "shell/link_commands.h"

#include <QWidget>
#include <utility>

#include "data/settings_file.h"
#include "editors/radio_info_window.h"
#include "platform/qt_file_locker.h"
#include "shell/port_dialog.h"
#include "shell/progress_window.h"

namespace hb {

LinkCommands::LinkCommands(LinkServices services) : services_(std::move(services)) {
    engine_ =
        std::make_unique<TransferEngine>(services_.app, link_, timer_, services_.prompter, ports());
    engine_->setCodePageDecoder(&decoder_);
    EngineHooks hooks;
    hooks.finishing = [this](LinkMode mode, bool success) { finishing(mode, success); };
    hooks.finished = [this](LinkMode mode, bool success) { finished(mode, success); };
    hooks.startMatchingSoftware = [this](std::string_view dataVersion) {
        startMatchingSoftware(services_.app, services_.prompter, services_.launcher, dataVersion,
                              kExecutableName, [this] { link_.close(); });
    };
    hooks.saveCommSettings = [this] { saveCommSettings(); };
    engine_->setHooks(std::move(hooks));
}

LinkCommands::~LinkCommands() {
    // The engine lets go of the link and the timer before they go.
    engine_.reset();
}

void LinkCommands::readFromRadio() {
    runTransfer(LinkMode::Read);
}

void LinkCommands::writeToRadio() {
    if (engine_->active()) return;
    // The value still being typed in an editor belongs to what is written.
    if (services_.commitEdits) services_.commitEdits();
    runTransfer(LinkMode::Write);
}

void LinkCommands::runTransfer(LinkMode mode) {
    if (engine_->active()) return;
    if (!engine_->beginTransfer(mode)) return;
    ProgressWindow window(services_.app.lang(), mode == LinkMode::Read, services_.parent);
    progress_ = &window;
    engine_->setProgressSink(&window);
    // Showing the window starts the exchange; the finish takes the window down.
    connect(&window, &ProgressWindow::shown, this, [this] { engine_->sendProgramCommand(); });
    window.exec();
    progress_ = nullptr;
    engine_->setProgressSink(nullptr);
}

void LinkCommands::readRadioInfo() {
    if (engine_->active()) return;
    if (!engine_->beginTransfer(LinkMode::RadioInfo)) return;
    engine_->sendProgramCommand();
}

void LinkCommands::finishing(LinkMode mode, bool success) {
    if (progress_) progress_->finish();
    // Editors close before the record is replaced, so an edit they commit on closing comes
    // first and is then overwritten by what the radio holds.
    if (success && mode == LinkMode::Read) services_.windows.closeChildWindows();
}

void LinkCommands::finished(LinkMode mode, bool success) {
    if (!success) return;
    if (mode == LinkMode::Read) {
        services_.windows.changeLanguage();
        services_.windows.showChannelTable();
        services_.windows.cascade();
    } else if (mode == LinkMode::RadioInfo) {
        RadioInfoWindow window(services_.app, services_.parent);
        window.exec();
    }
}

void LinkCommands::saveCommSettings() {
    writeCommSettings(services_.settingsFile, services_.app.settings, QtFileLocker());
    if (services_.portChanged) services_.portChanged();
}

void LinkCommands::showPortDialog() {
    if (engine_->active()) return;
    PortDialog dialog(services_.app.settings, ports(), services_.app.lang(), services_.settingsFile,
                      services_.parent);
    if (dialog.exec() == QDialog::Accepted && services_.portChanged) services_.portChanged();
}

}  // namespace hb
