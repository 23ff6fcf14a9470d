/*
 * Drives a TransferJob for radio after radio as a state machine with the phases Idle, Confirming,
 * Polling and Transfer. Polling opens the port, runs the handshake steps in order and closes it
 * again. An answered poll either starts a radio or, while awaitingDeparture_, only leads to the
 * next poll. During Transfer every event is forwarded to the job, and fromJob filters its actions,
 * answering its questions and holding back its Finished until the job is no longer active.
 * radioOver records each outcome in tally_ and then either ends the series or goes back to
 * polling.
 */
#include "link/series_job.h"

#include <iterator>
#include <utility>

#include "data/document.h"
#include "link/handshake.h"
#include "link/ports.h"
#include "link/radio_info_area.h"

namespace hb {
namespace {

void append(Actions& to, Actions more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

// Only the write request is filled in here; readInfo, count and confirmed keep their defaults
// (false, 0, false) for the caller to set.
SeriesRequest documentSeries(const AppState& app) {
    SeriesRequest series;
    TransferRequest& write = series.write;
    write.mode = LinkMode::Write;
    write.settings = app.settings;
    write.record = *documentRecord(app);
    write.id = app.id;
    write.versions = app.versions;
    return series;
}

Actions SeriesJob::start(SeriesRequest request) {
    // A start while the series or its job is running returns no actions and changes nothing.
    if (active() || job_.active()) return {};
    request_ = std::move(request);
    // Each radio's transfers stay on the port the polls answer on.
    request_.write.portNamed = true;
    stopping_ = false;
    tally_ = {};
    number_ = 0;
    awaitingDeparture_ = false;
    Actions out;
    // Without confirmation, no port opens until answer() receives Ok for ConfirmWrite.
    if (!request_.confirmed) {
        phase_ = Phase::Confirming;
        out.push_back(act::Ask{Question::ConfirmWrite, {}, {}});
        return out;
    }
    poll(out);
    return out;
}

Actions SeriesJob::stop() {
    if (!active()) return {};
    stopping_ = true;
    // During a transfer, stop only sets stopping_. radioOver sees the flag once the radio's
    // transfer ends and ends the series at that point.
    if (phase_ == Phase::Transfer) return {};
    Actions out;
    // Only the Polling phase has a poll port to close; the Confirming phase has no port open.
    if (phase_ == Phase::Polling) out.push_back(act::ClosePort{});
    end(out);
    return out;
}

// ---- Polling ----

void SeriesJob::poll(Actions& out) {
    phase_ = Phase::Polling;
    // While awaitingPort_ is set, received bytes and timeouts are ignored until onPortOpened
    // arrives.
    awaitingPort_ = true;
    step_ = Step::None;
    out.push_back(act::OpenPort{serialSettingsOf(request_.write.settings), false});
}

void SeriesJob::send(Step step, Actions& out) {
    step_ = step;
    out.push_back(handshakeSend(*handshakeStep(step)));
}

Actions SeriesJob::onPortOpened(bool opened, OpenProblem problem) {
    if (phase_ == Phase::Transfer) return fromJob(job_.onPortOpened(opened, std::move(problem)));
    // A port result that arrives outside a poll's wait for its port is ignored.
    if (phase_ != Phase::Polling || !awaitingPort_) return {};
    awaitingPort_ = false;
    Actions out;
    if (opened) {
        send(Step::Program, out);
        return out;
    }
    Failure failure;
    failure.kind = FailureKind::PortNotOpened;
    failure.mode = LinkMode::Write;
    failure.device = serialSettingsOf(request_.write.settings).device;
    failure.reason = problem.reason;
    failure.facts = problem.device;
    failure.adapterNowAt = problem.adapterNowAt;
    // A port that fails to open ends the whole series, not only this poll.
    out.push_back(act::Tell{Notice::CannotOpenPort, std::move(failure), {}});
    end(out);
    return out;
}

Actions SeriesJob::onPortsListed(std::vector<PortInfo> ports) {
    if (phase_ != Phase::Transfer) return {};
    return fromJob(job_.onPortsListed(std::move(ports)));
}

Actions SeriesJob::onReceived(Bytes bytes) {
    if (phase_ == Phase::Transfer) return fromJob(job_.onReceived(bytes));
    if (phase_ != Phase::Polling || awaitingPort_ || step_ == Step::None) return {};
    // Each step takes only the answer it waits for; anything else runs into the timeout.
    const AnswerKind kind = classifyAnswer(bytes, 0, 0);
    // Only the expected kind of answer moves the handshake on. The Ident answer is kept in ident_
    // for the radio's check and its report.
    if (kind != handshakeStep(step_)->answer) return {};
    if (kind == AnswerKind::Ident) ident_ = parseIdentAnswer(bytes);
    if (const auto next = nextHandshakeStep(step_)) {
        Actions out;
        send(*next, out);
        return out;
    }
    return pollEnded(true);
}

Actions SeriesJob::onTimeout() {
    if (phase_ == Phase::Transfer) return fromJob(job_.onTimeout());
    if (phase_ != Phase::Polling || awaitingPort_ || step_ == Step::None) return {};
    // An unanswered step ends the poll as "no radio".
    return pollEnded(false);
}

Actions SeriesJob::pollEnded(bool answered) {
    step_ = Step::None;
    // The poll's port is always closed first, before the next poll or the radio's transfer opens a
    // port again.
    Actions out{act::ClosePort{}};
    // While awaitingDeparture_ is set, an answer means the radio just programmed is still on the
    // cable. The first unanswered poll clears the flag, so the next answer counts as a new radio.
    if (awaitingDeparture_) {
        // The radio just programmed answers until it is taken off the cable.
        if (!answered) awaitingDeparture_ = false;
        poll(out);
    } else if (answered) {
        arrived(out);
    } else {
        poll(out);
    }
    return out;
}

// ---- One radio ----

void SeriesJob::arrived(Actions& out) {
    radio_ = act::SeriesRadio{};
    // number_ counts every radio that answered, including refused and failed ones, starting from
    // 1.
    radio_.number = ++number_;
    radio_.radio = ident_;
    check_.reset();
    out.push_back(radio_);
    // A radio of another band can still be read: its information goes first, so that the log
    // names the refused radio by its serial number too.
    if (refused(!request_.readInfo, out)) return;
    // With readInfo set, this first check runs as not writing. The check as writing follows in
    // transferEnded, once the radio's information has been read.
    startTransfer(request_.readInfo ? LinkMode::RadioInfo : LinkMode::Write, out);
}

bool SeriesJob::refused(bool writing, Actions& out) {
    radio_.refusal =
        checkRadioIdent(radioCheckOf(request_.write.id, request_.write.versions), ident_, writing);
    if (radio_.refusal == Refusal::None) return false;
    radio_.result = SeriesResult::Refused;
    radioOver(out);
    return true;
}

void SeriesJob::startTransfer(LinkMode mode, Actions& out) {
    // Each transfer starts from the series' write request, with only its mode and serial number
    // changed.
    TransferRequest request = request_.write;
    request.mode = mode;
    // The backup is named by this radio's serial number, never by an earlier radio's.
    request.serialNo = radio_.serialNo;
    phase_ = Phase::Transfer;
    Actions started = job_.start(std::move(request));
    // A job that yields no actions has not started. This case is reported as a failed transfer of
    // that mode, so the radio is counted and the series goes on.
    if (started.empty()) {
        Failure failure;
        failure.mode = mode;
        transferEnded({mode, failure, {}, {}, {}, {}}, out);
        return;
    }
    append(out, fromJob(std::move(started)));
}

Actions SeriesJob::fromJob(Actions actions) {
    Actions out;
    for (Action& action : actions) {
        if (const auto* ask = std::get_if<act::Ask>(&action)) {
            // Confirmed once for the series; whatever else is asked is declined, which ends
            // the transfer: a radio lost midway has failed, and the series goes on.
            const bool confirm = ask->question == Question::ConfirmRead ||
                                 ask->question == Question::ConfirmWrite;
            const Answer reply = confirm ? Answer::Ok
                                 : ask->question == Question::StartMatchingVersion
                                     ? Answer::No
                                     : Answer::Cancel;
            // The job's reaction to the reply passes through fromJob again, so any question it
            // asks in turn is answered in the same way.
            append(out, fromJob(job_.answer(ask->question, reply)));
        } else if (const auto* tell = std::get_if<act::Tell>(&action)) {
            // The series tells each radio's end itself.
            if (tell->notice != Notice::ReadCompleted && tell->notice != Notice::WriteCompleted)
                out.push_back(std::move(action));
        } else if (const auto* check = std::get_if<act::WriteChecked>(&action)) {
            check_ = *check;
            out.push_back(std::move(action));
        } else if (auto* finish = std::get_if<act::Finished>(&action)) {
            // Finished is not passed on; it is held in ended_ until the job's remaining actions,
            // including the closing of its port, have gone out.
            ended_ = std::move(*finish);
        } else {
            out.push_back(std::move(action));
        }
    }
    // The transfer's port is closed: the next step of the series can begin.
    if (ended_ && !job_.active()) {
        const act::Finished finish = std::move(*ended_);
        ended_.reset();
        transferEnded(finish, out);
    }
    return out;
}

void SeriesJob::transferEnded(const act::Finished& finish, Actions& out) {
    if (finish.failure) {
        radio_.result = SeriesResult::Failed;
        radio_.failure = finish.failure;
        radioOver(out);
        return;
    }
    // A successful information read takes the serial number for the backup's name and then checks
    // the radio as writing. A radio that fits goes on to its write.
    if (finish.mode == LinkMode::RadioInfo) {
        if (finish.image) {
            RadioInfo info;
            // Serial numbers are ASCII; the code page of the interface makes no difference.
            ParseRadioInfo(*finish.image, Lang::English, BuiltInCodePageDecoder(), info);
            // Without an image, serialNo stays as arrived() reset it.
            radio_.serialNo = info.RiSerialNo;
        }
        radio_.infoRead = true;
        if (!refused(true, out)) startTransfer(LinkMode::Write, out);
        return;
    }
    // A write fails when its check ran and either could not read back or found differences, and
    // only the first difference is kept. A write with no check counts as Done.
    if (check_ && (!check_->readBack || !check_->differences.empty())) {
        radio_.result = SeriesResult::Failed;
        radio_.readBack = check_->readBack;
        if (!check_->differences.empty()) radio_.difference = check_->differences.front();
    } else {
        radio_.result = SeriesResult::Done;
    }
    radioOver(out);
}

void SeriesJob::radioOver(Actions& out) {
    radio_.over = true;
    tally_.add(radio_.result);
    out.push_back(radio_);
    // With count 3, the series ends as soon as the third radio is tallied, whatever its result. A
    // count of 0 never ends the series this way.
    if (stopping_ || (request_.count > 0 && tally_.radios() >= request_.count)) {
        end(out);
        return;
    }
    // From here on, the polls wait for this radio to leave before another radio can arrive.
    awaitingDeparture_ = true;
    poll(out);
}

void SeriesJob::end(Actions& out) {
    // tally_ and number_ are not reset here, so they stay readable after the series ends.
    phase_ = Phase::Idle;
    step_ = Step::None;
    awaitingPort_ = false;
    out.push_back(act::SeriesEnded{tally_});
}

// ---- The confirmation ----

Actions SeriesJob::answer(Question question, Answer reply) {
    if (phase_ == Phase::Transfer) return fromJob(job_.answer(question, reply));
    // Outside Confirming, only the job's own questions are forwarded; any other answer is dropped.
    if (phase_ != Phase::Confirming || question != Question::ConfirmWrite) return {};
    Actions out;
    // A stop requested during the confirmation makes even an Ok end the series.
    if (reply == Answer::Ok && !stopping_)
        poll(out);
    else
        end(out);
    return out;
}

}  // namespace hb
