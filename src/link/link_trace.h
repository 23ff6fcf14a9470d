#pragma once
// The serial trace: every byte sent and received, every wait that ran out, and what the
// transfer did (questions, answers, retries, the end), one line each with the time since the
// trace began, the link mode and step. Written for a user to attach to a bug report:
//
//     0.125  Read/Block  -> 52 00 40 40
//     0.198  Read/Block  <- 57 00 40 40 FF FF ...
//
// The driver writes it as it carries the engine's actions out; nothing waits on it.
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "data/bytes.h"
#include "data/file_failure.h"
#include "data/prompter.h"
#include "link/transfer_actions.h"

namespace hb {

class LinkTrace {
  public:
    // Milliseconds since the trace began.
    using Clock = std::function<std::int64_t()>;

    // Lines go to out, flushed one by one so that a trace survives the program's end. name is
    // the file's, for the message when it cannot be written.
    LinkTrace(std::ostream& out, Clock clock, std::string name = {})
        : out_(out), clock_(std::move(clock)), name_(std::move(name)) {}
    // A clock that starts now and counts on the steady clock.
    static Clock steadyClock();

    void sent(LinkMode mode, Step step, Bytes bytes);
    void received(LinkMode mode, Step step, Bytes bytes, bool dropped);
    void timedOut(LinkMode mode, Step step);
    // An action of the engine other than a send, in the words of describe().
    void action(LinkMode mode, Step step, const Action& action);
    // The button the user answered a question with.
    void answered(LinkMode mode, Step step, Answer answer);

    const std::string& name() const { return name_; }
    // Why the trace stopped being written (a full disk), told once: the first time it is asked
    // after the failure; nothing before and after.
    std::optional<FileFailure> takeLoss();

  private:
    void line(LinkMode mode, Step step, std::string_view text);

    std::ostream& out_;
    Clock clock_;
    std::string name_;
    std::optional<FileFailure> lost_;
    bool lossTold_ = false;
};

}  // namespace hb
