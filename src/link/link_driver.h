#pragma once
// Carries the transfer engine's actions out: on the serial port, the wait timer and the port
// list, and on the face that serves the user (the desktop program's windows, the command
// line's terminal, a test). Questions and notices reach the face in words; the face answers
// questions with a button. Shared by every face; no Qt here, only the seams of link_io.h.
#include <string>
#include <string_view>

#include "data/app_state.h"
#include "data/backups.h"
#include "data/bytes.h"
#include "data/prompter.h"
#include "link/engine.h"
#include "link/link_io.h"
#include "link/link_trace.h"
#include "link/port_facts.h"
#include "link/radio_info.h"
#include "link/transfer_actions.h"
#include "link/transfer_words.h"

namespace hb {

// What a face does for a transfer. Only ask and tell are required.
class LinkFace {
  public:
    virtual ~LinkFace() = default;
    // Shows the question and returns the button pressed.
    virtual Answer ask(Question question, const MessageText& words) = 0;
    virtual void tell(Notice notice, const MessageText& words) = 0;
    // A read or write begins: its progress display comes up at 0%.
    virtual void openProgress(LinkMode /*mode*/) {}
    virtual void showProgress(int /*percent*/) {}
    virtual void showCaption(const std::string& /*caption*/) {}
    virtual void closeProgress() {}
    // The transfer is over. On success the result is applied between the two calls: a read
    // replaces the document after finishing (editors close there first, so that an edit they
    // commit on closing does not overwrite what the radio holds), a radio-information read
    // fills the fields. A port that was open is still open during both.
    virtual void finishing(const act::Finished& /*finish*/) {}
    virtual void finished(const act::Finished& /*finish*/) {}
    // The search stored the port and line settings that worked in the program's settings.
    virtual void saveCommSettings() {}
    // The user chose to start the program version for this data version; that program is
    // started with the serial port closed, and this process ends when it starts.
    virtual void startMatchingSoftware(std::string_view /*dataVersion*/) {}
};

class LinkDriver {
  public:
    // Takes over link.onReceived and timer.onTimeout for as long as it lives.
    LinkDriver(AppState& app, SerialLink& link, OneShotTimer& timer, PortLister& ports,
               LinkFace& face);
    ~LinkDriver();
    LinkDriver(const LinkDriver&) = delete;
    LinkDriver& operator=(const LinkDriver&) = delete;

    // Decodes the radio-information fields; the built-in decoder (CP1252, ASCII) by default.
    void setCodePageDecoder(const CodePageDecoder* decoder);
    void setSettingsSearchEnabled(bool enabled) { engine_.setSettingsSearchEnabled(enabled); }
    // What the system tells of a port that would not open; nothing by default.
    void setSystemFacts(SystemFacts* facts);
    // On (the default), a transfer starts on the port where the remembered adapter is now, when
    // it came back under another device name. Off when the port was named for this run.
    void setFollowAdapter(bool follow) { followAdapter_ = follow; }
    // On, a successful write is followed by a read that checks what the radio now holds against
    // what was sent; the face hears of the write's end once the check has told its outcome.
    void setCheckAfterWrite(bool check) { checkWrite_ = check; }
    // Where every successful read and every write about to begin are kept; none by default.
    void setBackups(const BackupShelf* backups) { backups_ = backups; }
    // Where the serial trace goes (--trace FILE); none by default.
    void setTrace(LinkTrace* trace) { trace_ = trace; }

    // Starts a read, write or radio-information read; returns once it waits for the radio or
    // is over. Ignored while a transfer runs.
    void start(LinkMode mode);
    // A transfer runs: the engine's, until the driver has carried out its last actions (the
    // face may still show the result, with the port open).
    bool active() const { return carrying_ || engine_.active(); }
    // The last transfer finished successfully, the check after a write included.
    bool succeeded() const { return engine_.lastResult().value_or(false) && !checkFailed_; }
    TransferEngine& engine() { return engine_; }
    const TransferEngine& engine() const { return engine_; }

    // The serial port's bytes and the wait timer's end, as the seams deliver them. While the
    // driver is still carrying actions out (a message box runs its own event loop) they are
    // dropped: the engine has not sent the frame they could answer yet, or waits for the user.
    void onReceived(Bytes bytes);
    void onTimeout();

  private:
    void carryOut(Actions actions);
    // One action; returns the engine's reply when the action gives it something back.
    Actions carryOut(const Action& action);
    void applyResult(LinkMode mode);
    // The read that checks a write is over (read: whether it read the radio at all).
    void endWriteCheck(bool read);
    // Keeps the document as a backup; a backup that cannot be kept is told and the transfer
    // goes on. Returns the backup's path, empty when none was kept.
    std::string keepBackup(std::string_view kind);
    // A serial trace that could not be written to the end is told once, as the transfer ends.
    void tellLostTrace();
    // What the system and the port list tell of a device that would not open.
    OpenProblem openProblem(const std::string& device);

    AppState& app_;
    SerialLink& link_;
    OneShotTimer& timer_;
    PortLister& ports_;
    LinkFace& face_;
    const CodePageDecoder* decoder_;
    NoSystemFacts noFacts_;
    SystemFacts* facts_ = &noFacts_;
    bool followAdapter_ = true;
    bool checkWrite_ = false;
    const BackupShelf* backups_ = nullptr;
    LinkTrace* trace_ = nullptr;
    // The backup of the write under way, which the message of a write stopped midway names.
    std::string writeBackup_;
    bool writeKept_ = false;
    bool checkDue_ = false;
    bool checkFailed_ = false;
    // The write being checked: what it sent, and its end, told to the face after the check.
    RadioImage sent_{};
    std::optional<act::Finished> writeFinish_;
    TransferEngine engine_;
    bool carrying_ = false;
};

}  // namespace hb
