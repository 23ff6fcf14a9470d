#pragma once
// The radio commands of the desktop program over the serial link: Read from Radio and Write to
// Radio with the modal progress window and the completion messages, the radio-information read
// with its display window, and the port dialog. The desktop program's face of the transfer:
// owns the link driver and the Qt serial port, wait timer, port list and code-page decoder it
// runs on (the Qt ones unless it is given others), shows the engine's questions and notices in
// message boxes.
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/app_state.h"
#include "data/document.h"
#include "data/handover.h"
#include "data/prompter.h"
#include "link/link_driver.h"
#include "link/series_report.h"
#include "platform/host_system_facts.h"
#include "platform/qt_code_page.h"
#include "platform/qt_one_shot_timer.h"
#include "platform/qt_port_lister.h"
#include "platform/qt_serial_link.h"
#include "shell/radio_commands.h"
#include "shell/series_window.h"

class QEventLoop;
class QWidget;

namespace hb {

class ProgressWindow;

struct LinkServices {
    AppState& app;
    Prompter& prompter;
    // After a successful read: close the child windows before the record is replaced, then
    // relabel the main window, open the channel table and cascade.
    DocumentWindows& windows;
    // Starts the program version that suits a radio's firmware (the incompatible-version
    // question answered Yes).
    ProcessLauncher& launcher;
    // Where the port dialog and the serial-settings search store the port.
    std::filesystem::path settingsFile;
    // Owner of the modal windows: progress, port dialog, radio information.
    QWidget* parent = nullptr;
    // Before a write packs the record: every open editor stores the value being edited.
    std::function<void()> commitEdits;
    // The stored port changed (OK in the port dialog, or the search found one): the main
    // window shows it in its status bar.
    std::function<void()> portChanged;
    // The ports the dialog lists and the search tries; the system's when null.
    PortLister* ports = nullptr;
    // Where reads and writes keep their automatic backups; none when empty.
    std::filesystem::path backupsFolder = {};
    // The serial port and the wait timer the transfers run on; the Qt ones when null.
    SerialLink* link = nullptr;
    OneShotTimer* timer = nullptr;
    // The clocks a series times and dates its radios by; the system's when empty.
    SeriesClocks seriesClocks = {};
};

class LinkCommands : public QObject,
                     public RadioCommands,
                     private LinkFace,
                     private SeriesControl {
    Q_OBJECT
  public:
    // The executable started for another software version.
    static constexpr const char* kExecutableName = "hb7210";

    explicit LinkCommands(LinkServices services);
    ~LinkCommands() override;

    // Confirmation, then the read with the progress window; returns when the read is over.
    void readFromRadio() override;
    // Commits the open editors' pending edits, then as the read. Nothing is sent when the
    // confirmation is cancelled.
    void writeToRadio() override;
    // Commits the open editors' pending edits and opens the series window (modal to the main
    // window) and returns; the window runs the series on this driver.
    void programSeveralRadios() override;
    // Starts the radio-information read and returns; a successful read shows the display
    // window (modal) before the port closes. Does nothing while a transfer runs.
    void readRadioInfo() override;
    // The modal port dialog.
    void showPortDialog() override;

    // Off when the port was named explicitly (--port, --demo): a radio that does not answer
    // leads straight to the connection prompt instead of a search through every port, and the
    // remembered adapter is not looked for under another name.
    void setSettingsSearchEnabled(bool enabled) { portNamed_ = !enabled; }

    // Where the serial trace goes; none by default.
    void setTrace(LinkTrace* trace) { driver_.setTrace(trace); }

    // A transfer runs, up to the last of its finish (the radio-information window included).
    bool active() const { return driver_.active(); }
    // The progress window while a read or a write runs, otherwise null.
    ProgressWindow* progressWindow() const { return progress_.get(); }
    // The series window while it is open, otherwise null.
    SeriesWindow* seriesWindow() const { return seriesWindow_.data(); }

  private:
    // Runs a read or write to its end inside a local event loop.
    void runTransfer(LinkMode mode);
    void start(LinkMode mode);
    PortLister& ports() { return services_.ports ? *services_.ports : systemPorts_; }
    SerialLink& link();
    OneShotTimer& timer();

    // LinkFace
    Lang lang() const override { return services_.app.lang(); }
    Answer ask(Question question, const MessageText& words) override;
    void tell(Notice notice, const MessageText& words) override;
    void openProgress(LinkMode mode) override;
    void showProgress(int percent) override;
    void showCaption(const std::string& caption) override;
    void closeProgress() override;
    void finishing(const act::Finished& finish) override;
    void apply(const act::Finished& finish) override;
    void finished(const act::Finished& finish) override;
    void saveCommSettings(const act::SaveSettings& found) override;
    void usePort(const std::string& device) override;
    void startMatchingSoftware(std::string_view dataVersion) override;
    void seriesRadio(const act::SeriesRadio& radio) override;
    void seriesEnded(const act::SeriesEnded& ended) override;

    // SeriesControl
    bool startSeries(const SeriesChoice& choice) override;
    void stopSeries() override { driver_.stopSeries(); }
    bool seriesRunning() const override { return driver_.series().active(); }
    bool radioBeingProgrammed() const override { return driver_.series().programming(); }
    // After a message box during a series: the focus back on the series window.
    void refocusSeries();
    // The series window shows the transfers of its radios, instead of the progress window.
    bool inSeries() const { return seriesWindow_ && driver_.series().active(); }

    LinkServices services_;
    // Made only when the services name no link or timer.
    std::unique_ptr<QtSerialLink> qtLink_;
    std::unique_ptr<QtOneShotTimer> qtTimer_;
    QtPortLister systemPorts_;
    QtCodePageDecoder decoder_;
    HostSystemFacts facts_;
    BackupShelf backups_;
    LinkDriver driver_;
    bool portNamed_ = false;
    std::unique_ptr<ProgressWindow> progress_;
    // The event loop a read or write runs in, while it runs.
    QEventLoop* transferLoop_ = nullptr;
    QPointer<SeriesWindow> seriesWindow_;
    // The series under way, from its start to its end.
    std::optional<SeriesReport> seriesReport_;
    // The series' confirmation was answered OK: it began.
    bool seriesBegan_ = false;
};

}  // namespace hb
