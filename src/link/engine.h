#pragma once
// The transfer engine: moves the radio memory image between the PC and one radio, one request
// and one answer at a time. It never blocks, sleeps or reads a clock: answers come in through
// onReceived, the end of a 300 ms wait through onTimeout, and frames go out through the
// SerialLink. The serial-settings search (port_search.h) runs inside it as link mode 9.
//
// Starting a transfer (the read and write commands, the radio-information read):
//   if (!engine.beginTransfer(LinkMode::Read)) return;   // port, confirmation, image
//   ... show the progress window and hand it over with setProgressSink ...
//   engine.sendProgramCommand();                        // the exchange starts
//
// Finishing (FinishComm), in this order:
//   1. hooks.finishing(mode, success): the caller takes down its progress window; after a
//      successful read it also closes the editor windows (they may still commit an edit, which
//      must come before the record is replaced).
//   2. On success the engine applies the result: a read unpacks the image into
//      app.doc.CurData (and the identity), names the document "new.dat" and marks it new;
//      a radio-information read fills app.radioInfo.
//   3. hooks.finished(mode, success): the caller shows the result: after a read it relabels the
//      main window and opens the channel table; after a radio-information read it shows the
//      fields (the port is still open meanwhile).
//   4. After a successful read or write the engine shows "Read Data Completed." or
//      "Write Data Completed." (OK only, no icon) through the Prompter.
//   5. The port is closed and the link mode and step go back to 0.
// Every other message (cannot open port, confirmation, connection prompt, identification
// check) is shown by the engine through the Prompter.
//
// While the engine is inside a prompt or a finish hook it ignores received bytes and timeouts,
// so a modal dialog that runs an event loop cannot re-enter it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "data/app_state.h"
#include "data/bytes.h"
#include "data/prompter.h"
#include "link/frames.h"
#include "link/link_io.h"
#include "link/radio_image.h"
#include "link/radio_info.h"

namespace hb {

enum class LinkMode : int { Idle = 0, Read = 1, Write = 2, RadioInfo = 3, Search = 9 };

// Transfer steps: the frame last sent and the answer awaited.
namespace step {
inline constexpr int kNone = 0;      // no exchange yet
inline constexpr int kProgram = 1;   // "PROGRAM" sent, acknowledge awaited
inline constexpr int kIdentify = 2;  // identify sent, identification awaited
inline constexpr int kIdentAck = 3;  // PC acknowledged the identification
inline constexpr int kBlock = 4;     // block request (read) or block (write) sent
inline constexpr int kBlockAck = 5;  // read: PC acknowledged a data block
inline constexpr int kEnd = 69;      // end frame sent after the last block
inline constexpr int kRefused = 70;  // end frame sent after a refused identification
}  // namespace step

// Block size, first and end (exclusive) address of a transfer; current is the block last
// requested or sent, advanced by one block size before each block.
struct TransferWindow {
    int blockSize = 0;
    int start = 0;  // current address before the first block
    int end = 0;
    int current = 0;
    bool operator==(const TransferWindow&) const = default;
};
// Read: 64-byte blocks 0x0000-0x1DC0; write: 16-byte blocks 0x0010-0x1DD0; radio
// information: 16-byte blocks 0x1F00-0x1FF0. Other modes: all zero.
TransferWindow transferWindowFor(LinkMode mode);

struct EngineHooks {
    // Steps 1 and 3 of the finish, see above. Either may be empty.
    std::function<void(LinkMode mode, bool success)> finishing;
    std::function<void(LinkMode mode, bool success)> finished;
    // Yes to the incompatible-version question: start the program version for the radio's
    // firmware (usually startMatchingSoftware of data/handover.h; it ends the process when it
    // works). The port is still open; the callee closes it.
    std::function<void(std::string_view dataVersion)> startMatchingSoftware;
    // The search stored a port, handshaking and stop bits in app.settings: write them to the
    // settings file and refresh the status bar.
    std::function<void()> saveCommSettings;
};

class PortSearch;

class TransferEngine {
  public:
    static constexpr int kWaitMs = 300;

    // Takes over link.onReceived and timer.onTimeout for as long as it lives.
    TransferEngine(AppState& app, SerialLink& link, OneShotTimer& timer, Prompter& prompter,
                   PortLister& ports);
    ~TransferEngine();
    TransferEngine(const TransferEngine&) = delete;
    TransferEngine& operator=(const TransferEngine&) = delete;

    void setHooks(EngineHooks hooks);
    // The progress window of a read or write; null when there is none (the default).
    void setProgressSink(ProgressSink* sink);
    // Decodes the radio-information fields; the built-in decoder (CP1252, ASCII) by default.
    void setCodePageDecoder(const CodePageDecoder* decoder);
    // When off, a radio that does not answer "PROGRAM" or the identification leads straight to
    // the connection prompt instead of the serial-settings search (a port given explicitly).
    void setSettingsSearchEnabled(bool enabled) { searchEnabled_ = enabled; }

    // The command up to the first frame: sets the link mode, opens the port (on failure shows
    // "Cannot Open Communication Port." and returns false); for a read or write asks the
    // confirmation (Cancel closes the port and returns false); clears the image and, for a
    // write, packs app.doc.CurData into it. True: call sendProgramCommand next.
    bool beginTransfer(LinkMode mode);

    // The parts of beginTransfer, for callers that need them separately.
    // Sets the link mode (and step 0) without touching the port.
    void setMode(LinkMode mode);
    // Sets the transfer window for the link mode, clears the retry flags and the percentage,
    // opens the port with the stored settings. On failure shows the error and returns false
    // (the link mode is left to the caller).
    bool openCommPort();
    // Closes the port and goes back to idle without a finish (refused confirmation).
    void abandon();
    // Starts the exchange: step 1, "PROGRAM".
    void sendProgramCommand();

    // Everything buffered when the receive threshold was reached.
    void onReceived(Bytes bytes);
    // The 300 ms wait timer expired.
    void onTimeout();

    LinkMode mode() const { return mode_; }
    int step() const { return step_; }
    bool active() const { return mode_ != LinkMode::Idle; }
    const TransferWindow& window() const { return window_; }
    int lastPercent() const { return lastPercent_; }
    RadioImage& image() { return image_; }
    const RadioImage& image() const { return image_; }
    // What the last identification answer said.
    const RadioIdent& radioIdent() const { return radio_; }
    const PortSearch& search() const { return *search_; }
    // Whether the last finished transfer succeeded; nothing before the first finish.
    std::optional<bool> lastResult() const { return lastResult_; }

  private:
    friend class PortSearch;

    // The one sender: arms the wait timer, sets the receive threshold, drops anything buffered
    // and writes the frame.
    void sendCommFrame(const Frame& frame, int answerLength);
    void nextCommStep();
    void readNextBlock();
    void writeNextBlock();
    void endTransfer();
    void askRetryComm();
    void retryRadioInfo();
    void finishComm(bool success);
    void updateCommProgress();
    void startSettingsSearch();
    bool identificationCheck();
    void parseIdent(Bytes answer);
    // Opens the port with explicit settings, without any message.
    bool openPort(const SerialSettings& settings);
    Answer prompt(std::string_view text, Buttons buttons, Icon icon);

    AppState& app_;
    SerialLink& link_;
    OneShotTimer& timer_;
    Prompter& prompter_;
    PortLister& ports_;
    ProgressSink* sink_ = nullptr;
    const CodePageDecoder* decoder_;
    EngineHooks hooks_;
    bool searchEnabled_ = true;

    LinkMode mode_ = LinkMode::Idle;
    int step_ = step::kNone;
    TransferWindow window_;
    int lastPercent_ = 0;
    // How many times "PROGRAM" went unanswered on the current settings; the programming retry
    // flag counts as set from 1. The search uses the same counter.
    int programTries_ = 0;
    bool identRetried_ = false;
    RadioImage image_{};
    RadioIdent radio_;
    std::optional<bool> lastResult_;
    // Inside a prompt or a finish hook: events are ignored.
    int busy_ = 0;
    std::unique_ptr<PortSearch> search_;
};

}  // namespace hb
