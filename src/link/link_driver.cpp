/*
 * Carries out the actions of a transfer job, or of a series built on that job, on the serial port,
 * the timer, the port lister, the backup shelf and the face. Port bytes, timeouts, port openings
 * and answers to questions go to the series while one is active and otherwise to the job. The
 * reply of each action is appended to one queue, which is drained before control returns. Incoming
 * bytes are dropped while the queue drains, and timeouts are ignored. A stop asked for during
 * draining is held in stopDue_ and carried out afterwards.
 */
#include "link/link_driver.h"

#include <cassert>
#include <deque>
#include <utility>

#include "data/data_file.h"
#include "data/exchange_words.h"
#include "lang/doctor_texts.h"
#include "link/write_check.h"

namespace hb {

LinkDriver::LinkDriver(SerialLink& link, OneShotTimer& timer, PortLister& ports, LinkFace& face)
    : link_(link), timer_(timer), ports_(ports), face_(face) {
    // The lambdas capture this, so the destructor clears both callbacks before the driver goes
    // away.
    link_.onReceived = [this](std::vector<std::uint8_t> bytes) { onReceived(bytes); };
    timer_.onTimeout = [this] { onTimeout(); };
}

LinkDriver::~LinkDriver() {
    link_.onReceived = nullptr;
    timer_.onTimeout = nullptr;
}

void LinkDriver::setSystemFacts(SystemFacts* facts) {
    // A null pointer falls back to noFacts_, so facts_ is never null.
    facts_ = facts ? facts : &noFacts_;
}

void LinkDriver::start(TransferRequest request) {
    if (active()) return;
    // The backup name from an earlier write is dropped, so messages of this transfer cannot name
    // it.
    writeBackup_.clear();
    carryOut(job_.start(std::move(request)));
}

void LinkDriver::startSeries(SeriesRequest request) {
    if (active()) return;
    writeBackup_.clear();
    stopDue_ = false;
    carryOut(series_.start(std::move(request)));
}

void LinkDriver::stopSeries() {
    // Asked by the face while actions are carried out (a radio just finished that the log
    // could not take): the series stops once they are.
    if (carrying_) {
        stopDue_ = true;
        return;
    }
    carryOut(series_.stop());
}

void LinkDriver::onReceived(Bytes bytes) {
    if (trace_) trace_->received(engine().mode(), engine().step(), bytes, carrying_);
    // The trace still records the bytes, flagged as arriving while carrying, before they are
    // dropped.
    if (carrying_) return;
    carryOut(series_.active() ? series_.onReceived(bytes) : job_.onReceived(bytes));
}

void LinkDriver::onTimeout() {
    // Unlike received bytes, a timeout that is dropped is not traced.
    if (carrying_) return;
    if (trace_) trace_->timedOut(engine().mode(), engine().step());
    carryOut(series_.active() ? series_.onTimeout() : job_.onTimeout());
}

Actions LinkDriver::portOpened(bool opened, OpenProblem problem) {
    return series_.active() ? series_.onPortOpened(opened, std::move(problem))
                            : job_.onPortOpened(opened, std::move(problem));
}

Actions LinkDriver::answered(Question question, Answer reply) {
    return series_.active() ? series_.answer(question, reply) : job_.answer(question, reply);
}

void LinkDriver::carryOut(Actions actions) {
    // Nothing to do leaves the wait for an answer running.
    if (actions.empty()) return;
    // The wait timer is stopped for the whole run. Only a Send arms it again, so a list that sends
    // nothing leaves no wait running.
    timer_.disarm();
    carrying_ = true;
    // Replies are appended behind what is already queued. Because only the last action of a list
    // may wait, a reply never runs ahead of actions listed before its cause.
    std::deque<Action> queue;
    // Each list, the first and every reply, must wait for nothing but with its last action:
    // what follows a wait would be carried out before its reply came.
    const auto take = [&](Actions list) {
        const bool kept = onlyLastWaits(list);
        // The assert stops debug builds. Release builds only record a broken contract in
        // contractKept_, which contractKept() reports.
        assert(kept);
        contractKept_ = contractKept_ && kept;
        for (Action& a : list) queue.push_back(std::move(a));
    };
    take(std::move(actions));
    while (!queue.empty()) {
        const Action action = std::move(queue.front());
        queue.pop_front();
        take(carryOut(action));
    }
    carrying_ = false;
    // carrying_ is already false here, so the deferred stop is carried out as a fresh run.
    if (stopDue_) {
        stopDue_ = false;
        carryOut(series_.stop());
    }
}

Actions LinkDriver::carryOut(const Action& action) {
    if (trace_) trace_->action(engine().mode(), engine().step(), action);
    // The request's model identity feeds the wording of questions and notices.
    const ModelIdentity& ours = job_.request().id;
    return std::visit(
        Overloaded{
            [&](const act::OpenPort& a) {
                if (link_.open(a.settings)) return portOpened(true);
                // A quiet open, such as one tried by the search, reports the failure without the
                // error text, the device facts or the adapter list.
                if (a.quiet) return portOpened(false);
                return portOpened(
                    false,
                    {link_.openError(), facts_->device(a.settings.device), ports_.adapters(), {}});
            },
            [&](const act::ClosePort&) {
                // Closing happens only when the port is open, so a ClosePort on a closed port does
                // nothing.
                if (link_.isOpen()) link_.close();
                return Actions{};
            },
            [&](const act::ListPorts&) {
                return series_.active() ? series_.onPortsListed(ports_.adapters())
                                        : job_.onPortsListed(ports_.adapters());
            },
            [&](const act::Send& a) {
                // Armed before writing, so that an answer delivered at once finds it to stop.
                timer_.arm(a.waitMs);
                link_.send(a.frame, a.answerLength);
                if (trace_) trace_->sent(engine().mode(), engine().step(), a.frame);
                return Actions{};
            },
            [&](const act::Ask& a) {
                // The face returns the button pressed, and the job's reply to it joins the queue.
                const Answer reply =
                    face_.ask(a.question, questionText(a, ours, face_.lang(), writeBackup_));
                if (trace_) trace_->answered(engine().mode(), engine().step(), reply);
                return answered(a.question, reply);
            },
            [&](const act::Tell& a) {
                face_.tell(a.notice, noticeText(a, ours, face_.lang()));
                return Actions{};
            },
            [&](const act::OpenProgress&) {
                face_.openProgress(engine().mode());
                return Actions{};
            },
            [&](const act::Progress& a) {
                face_.showProgress(a.percent);
                return Actions{};
            },
            [&](const act::Caption& a) {
                // Back from the search the engine is in its transfer's mode again.
                face_.showCaption(captionText(a.searching, engine().mode(), face_.lang()));
                return Actions{};
            },
            [&](const act::CloseProgress&) {
                face_.closeProgress();
                return Actions{};
            },
            [&](const act::SaveSettings& a) {
                face_.saveCommSettings(a);
                return Actions{};
            },
            [&](const act::UsePort& a) {
                face_.usePort(a.device);
                return Actions{};
            },
            [&](const act::KeepBackup& a) {
                keep(a);
                return Actions{};
            },
            [&](const act::StartMatchingSoftware& a) {
                face_.startMatchingSoftware(a.dataVersion);
                return Actions{};
            },
            [&](const act::WriteChecked& a) {
                // Verified needs both a read-back and no differences. A write that was not read
                // back is reported as VerifyFailed.
                const bool held = a.readBack && a.differences.empty();
                face_.tell(held ? Notice::Verified : Notice::VerifyFailed,
                           writeCheckWords(a.readBack, a.differences, face_.lang()));
                return Actions{};
            },
            [&](const act::Finished& a) {
                // The order is finishing, then apply, then any lost-trace notice, then finished,
                // which matches the contract of LinkFace.
                face_.finishing(a);
                face_.apply(a);
                tellLostTrace();
                face_.finished(a);
                return Actions{};
            },
            [&](const act::SeriesRadio& a) {
                // Each radio's write names its own backup.
                if (!a.over) writeBackup_.clear();
                face_.seriesRadio(a);
                return Actions{};
            },
            [&](const act::SeriesEnded& a) {
                tellLostTrace();
                face_.seriesEnded(a);
                return Actions{};
            },
        },
        action);
}

void LinkDriver::keep(const act::KeepBackup& backup) {
    // With no shelf or an empty folder, nothing is kept and nothing is told.
    if (!backups_ || backups_->folder().empty()) return;
    FileFailure why;
    const auto kept = backups_->keep(backup.kind, backup.model, backup.serial, backup.bytes, &why);
    if (kept) {
        // Only a backup of kind "write" is remembered, for messages about a write stopped midway.
        if (backup.kind == "write") writeBackup_ = *kept;
        return;
    }
    const Lang lang = face_.lang();
    // The failure is only a warning. keep returns nothing, and the queue goes on with the
    // transfer.
    face_.tell(Notice::BackupNotKept, {doctor::BackupNotKept.str(lang), Buttons::Ok, Icon::Warning,
                                       describeFailure(why, utf8Of(backups_->folder()), lang)});
}

void LinkDriver::tellLostTrace() {
    // takeLoss takes the loss away, so a lost trace is told at most once for each loss.
    const auto lost = trace_ ? trace_->takeLoss() : std::nullopt;
    if (!lost) return;
    const Lang lang = face_.lang();
    face_.tell(Notice::TraceLost, {fillIn(doctor::TraceLost, lang, {trace_->name()}), Buttons::Ok,
                                   Icon::Warning, describeFailure(*lost, trace_->name(), lang)});
}

}  // namespace hb
