#pragma once
// The transfer engine: moves the radio memory image between the PC and one radio, one request
// and one answer at a time. It does no input or output of its own: every event comes in as a
// call, and every call returns the actions to carry out, in order (transfer_actions.h). It is
// given what a transfer needs when the transfer starts (TransferSetup) and hands back what it
// found in its actions and its Finished; it holds nothing of the program's state. The transfer
// job (transfer_job.h) runs it with the program's policy around it.
//
// A read:
//   start(read setup)      -> open COM1 0 1
//   onPortOpened(true)     -> ask ConfirmRead
//   answer(ConfirmRead,Ok) -> progress shown; send PROGRAM, 1 byte within 300 ms
//   onReceived({0x06})     -> send identify, 14 bytes within 300 ms
//   ...                    ...
//   onReceived({0x06})     -> progress closed; finished Read ok; tell ReadCompleted; close
//
// Contract with whoever carries the actions out:
// - A non-empty list ends the wait for an answer that was running; an empty list (bytes that
//   fit nothing, an event the engine does not wait for) leaves it running.
// - At most one action of a list waits for something (waits()), and it comes last.
// - Events the engine does not wait for are ignored by its state: bytes and timeouts while it
//   waits for a reply or a port, a reply to a question it did not ask.
// - Every transfer that starts ends with exactly one Finished.
#include <optional>
#include <string>
#include <vector>

#include "data/bytes.h"
#include "data/prompter.h"
#include "link/frames.h"
#include "link/port_search.h"
#include "link/radio_ident.h"
#include "link/radio_image.h"
#include "link/transfer_actions.h"
#include "link/transfer_window.h"

namespace hb {

// What the engine is told when a transfer starts.
struct TransferSetup {
    LinkMode mode = LinkMode::Idle;
    // The port and line settings to open first.
    SerialSettings port;
    // What the identification check expects of the radio.
    RadioCheck radio;
    // A write: the image to send, packed from the record.
    RadioImage image{};
    // A read or write asks its confirmation first and tells its completion at the end; a read
    // that checks a write does neither.
    bool confirm = true;
    // When off, a radio that does not answer "PROGRAM" or the identification leads straight to
    // the connection prompt instead of the serial-settings search (a port given explicitly).
    bool searchSettings = true;
};

// What a step does when its answer comes or its wait runs out, what a reply of the user does
// and what an opened port does; the tables are in engine.cpp.
enum class TransferMove : int;
// Why a port is being opened.
enum class PortOpening : int;

class TransferEngine {
  public:
    // Starts a read, write or radio-information read by opening the port of the setup; ignored
    // while a transfer runs.
    Actions start(const TransferSetup& setup);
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

    Actions perform(TransferMove move);
    Actions openPort(PortOpening why);
    Actions ask(Question question, std::optional<Failure> failure = std::nullopt);
    Actions send(act::Send send);
    Actions sendHandshake(Step step);
    Actions sendProgram();
    Actions begin();
    Actions confirmed();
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
    // The port that did not open, with what the system said of it.
    Failure portFailure() const;
    void parseIdent(Bytes answer);
    void storeBlock(Bytes block);

    TransferSetup setup_;
    // The port and line settings to open: the setup's, then those the search stored.
    SerialSettings port_;

    LinkMode mode_ = LinkMode::Idle;
    Step step_ = Step::None;
    Await await_ = Await::Nothing;
    PortOpening opening_{};
    OpenProblem openProblem_;
    Question question_ = Question::ConfirmRead;
    TransferWindow window_;
    int lastPercent_ = 0;
    // How many times "PROGRAM" went unanswered on the current settings; the programming retry
    // flag counts as set from 1. The search counts on with its own and hands it back.
    int programTries_ = 0;
    bool identRetried_ = false;
    bool portOpen_ = false;
    bool progressShown_ = false;
    std::string device_;
    // The first bytes received since the last frame that fit no answer awaited.
    std::vector<std::uint8_t> unexpected_;
    // What went wrong last in this transfer: the end of a cancelled transfer reports it.
    std::optional<Failure> failure_;
    RadioImage image_{};
    RadioIdent radio_;
    bool identified_ = false;
    std::optional<std::string> versionText_;
    std::optional<bool> lastResult_;
    // The transfer the search interrupted.
    LinkMode interruptedMode_ = LinkMode::Idle;
    PortSearch search_;
};

}  // namespace hb
