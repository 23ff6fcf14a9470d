#pragma once
// The transfer engine: moves the radio memory image between the PC and one radio, one request
// and one answer at a time. It does no input or output of its own: every event comes in as a
// call, and every call returns the actions to carry out, in order (transfer_actions.h). A
// driver (link_driver.h) carries them out on a serial port, a timer and the user's face, and
// feeds back what they give: the result of opening a port, the port list, the user's reply.
//
// A read, seen from the driver:
//   start(Read)            -> open COM1 0 1
//   onPortOpened(true)     -> ask ConfirmRead
//   answer(ConfirmRead,Ok) -> progress shown; send PROGRAM, 1 byte within 300 ms
//   onReceived({0x06})     -> send identify, 14 bytes within 300 ms
//   ...                    ...
//   onReceived({0x06})     -> progress closed; finished Read ok; tell ReadCompleted; close
//
// Contract with the driver:
// - A non-empty list ends the wait for an answer that was running; an empty list (bytes that
//   fit nothing, an event the engine does not wait for) leaves it running.
// - At most one action of a list waits for something (a Send, or an action that needs a
//   reply), and it comes last.
// - Events the engine does not wait for are ignored by its state: bytes and timeouts while it
//   waits for a reply or a port, a reply to a question it did not ask.
// - Every transfer that starts ends with exactly one Finished.
//
// The engine works on the program state: it reads the port settings, the identity and the
// version table; it sets DataVer from the identification, FirmVer from a version answer and
// the port settings found by the search, and packs the record into the image before a write.
// The result of a read or radio-information read is applied by the driver (it must come after
// the face has closed its editors), from image() and radioIdent().
#include <optional>
#include <string>
#include <vector>

#include "data/app_state.h"
#include "data/bytes.h"
#include "data/prompter.h"
#include "link/frames.h"
#include "link/port_search.h"
#include "link/radio_image.h"
#include "link/transfer_actions.h"

namespace hb {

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

// What a step does when its answer comes or its wait runs out; the table is in engine.cpp.
enum class TransferMove : int;

class TransferEngine {
  public:
    explicit TransferEngine(AppState& app) : app_(app) {}

    // Starts a read, write or radio-information read by opening the port with the stored
    // settings; ignored while a transfer runs.
    Actions start(LinkMode mode);
    // Starts a read that checks what a write has just sent: no confirmation, no completion
    // message, and its Finished is marked readBack.
    Actions startReadBack();
    // Whether the port of the last OpenPort opened; when not, what the system said.
    Actions onPortOpened(bool opened, const OpenProblem& problem = {});
    // The ports of the last ListPorts, in the system's order.
    Actions onPortsListed(std::vector<std::string> ports);
    // Everything buffered when the awaited number of bytes was there.
    Actions onReceived(Bytes bytes);
    // The wait for an answer ran out.
    Actions onTimeout();
    // The user's reply to the question of the last Ask.
    Actions answer(Question question, Answer reply);

    // When off, a radio that does not answer "PROGRAM" or the identification leads straight to
    // the connection prompt instead of the serial-settings search (a port given explicitly).
    void setSettingsSearchEnabled(bool enabled) { searchEnabled_ = enabled; }

    LinkMode mode() const { return mode_; }
    Step step() const { return step_; }
    bool active() const { return mode_ != LinkMode::Idle; }
    const TransferWindow& window() const { return window_; }
    int lastPercent() const { return lastPercent_; }
    const RadioImage& image() const { return image_; }
    // What the last identification answer said.
    const RadioIdent& radioIdent() const { return radio_; }
    const PortSearch& search() const { return search_; }
    // Whether the last finished transfer succeeded; nothing before the first finish.
    std::optional<bool> lastResult() const { return lastResult_; }

  private:
    // What the engine waits for.
    enum class Await { Nothing, Port, PortList, Reply, Radio, Search };
    // Why a port is being opened.
    enum class Opening { Start, Reopen, Fallback };

    Actions perform(TransferMove move);
    Actions openPort(Opening why);
    Actions ask(Question question, std::optional<Failure> failure = std::nullopt);
    Actions send(Frame frame, std::size_t answerLength);
    Actions sendProgram();
    Actions confirmed(bool ok);
    Actions checkIdentification();
    Actions refuse();
    Actions nextBlock();
    Actions progress();
    Actions startSearch(Failure lost);
    Actions fromSearch(PortSearch::Result result);
    Actions searchFound();
    Actions searchEnded();
    Actions restart();
    Actions fromFirstBlock();
    Actions finish(std::optional<Failure> failure);
    act::SaveSettings storeSettings(const SearchCombination& c);
    // The failure of the current step with its context; the answer that did not come, or did
    // not fit, when kind is not given.
    Failure failureHere(std::optional<FailureKind> kind = std::nullopt) const;
    void parseIdent(Bytes answer);
    void storeBlock(Bytes block);

    AppState& app_;
    bool searchEnabled_ = true;

    LinkMode mode_ = LinkMode::Idle;
    Step step_ = Step::None;
    Await await_ = Await::Nothing;
    Opening opening_ = Opening::Start;
    Question question_ = Question::ConfirmRead;
    TransferWindow window_;
    int lastPercent_ = 0;
    // How many times "PROGRAM" went unanswered on the current settings; the programming retry
    // flag counts as set from 1. The search counts on with its own and hands it back.
    int programTries_ = 0;
    bool identRetried_ = false;
    bool portOpen_ = false;
    bool progressShown_ = false;
    bool readBack_ = false;
    std::string device_;
    // The first bytes received since the last frame that fit no answer awaited.
    std::vector<std::uint8_t> unexpected_;
    // What went wrong last in this transfer: the end of a cancelled transfer reports it.
    std::optional<Failure> failure_;
    RadioImage image_{};
    RadioIdent radio_;
    std::optional<bool> lastResult_;
    // The transfer the search interrupted.
    LinkMode interruptedMode_ = LinkMode::Idle;
    PortSearch search_;
};

}  // namespace hb
