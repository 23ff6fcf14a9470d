#include "link/link_driver.h"

#include <deque>
#include <utility>

#include "data/data_file.h"
#include "data/document.h"
#include "data/exchange_words.h"
#include "lang/doctor_texts.h"
#include "link/ports.h"
#include "link/radio_ident.h"
#include "link/write_check.h"

namespace hb {
namespace {

const BuiltInCodePageDecoder kBuiltInDecoder;

}  // namespace

LinkDriver::LinkDriver(AppState& app, SerialLink& link, OneShotTimer& timer, PortLister& ports,
                       LinkFace& face)
    : app_(app),
      link_(link),
      timer_(timer),
      ports_(ports),
      face_(face),
      decoder_(&kBuiltInDecoder),
      engine_(app) {
    link_.onReceived = [this](std::vector<std::uint8_t> bytes) { onReceived(bytes); };
    timer_.onTimeout = [this] { onTimeout(); };
}

LinkDriver::~LinkDriver() {
    link_.onReceived = nullptr;
    timer_.onTimeout = nullptr;
}

void LinkDriver::setCodePageDecoder(const CodePageDecoder* decoder) {
    decoder_ = decoder ? decoder : &kBuiltInDecoder;
}

void LinkDriver::setSystemFacts(SystemFacts* facts) {
    facts_ = facts ? facts : &noFacts_;
}

void LinkDriver::start(LinkMode mode) {
    if (carrying_ || engine_.active()) return;
    if (followAdapter_ && !app_.settings.Adapter.empty())
        followAdapter(app_.settings, ports_.adapters());
    checkFailed_ = false;
    writeKept_ = false;
    writeBackup_.clear();
    carryOut(engine_.start(mode));
}

OpenProblem LinkDriver::openProblem(const std::string& device) {
    OpenProblem problem{link_.openError(), facts_->device(device), {}};
    if (const auto at = findAdapter(app_.settings.Adapter, ports_.adapters()); at && *at != device)
        problem.adapterNowAt = *at;
    return problem;
}

void LinkDriver::onReceived(Bytes bytes) {
    if (trace_) trace_->received(engine_.mode(), engine_.step(), bytes, carrying_);
    if (!carrying_) carryOut(engine_.onReceived(bytes));
}

void LinkDriver::onTimeout() {
    if (carrying_) return;
    if (trace_) trace_->timedOut(engine_.mode(), engine_.step());
    carryOut(engine_.onTimeout());
}

void LinkDriver::carryOut(Actions actions) {
    // Nothing to do leaves the wait for an answer running.
    if (actions.empty()) return;
    timer_.disarm();
    carrying_ = true;
    std::deque<Action> queue(std::make_move_iterator(actions.begin()),
                             std::make_move_iterator(actions.end()));
    while (!queue.empty()) {
        const Action action = std::move(queue.front());
        queue.pop_front();
        for (Action& next : carryOut(action)) queue.push_back(std::move(next));
    }
    carrying_ = false;
    // The write is over and its port closed: the read that checks it begins.
    if (checkDue_) {
        checkDue_ = false;
        Actions readBack = engine_.startReadBack();
        if (readBack.empty()) return endWriteCheck(false);
        carryOut(std::move(readBack));
    }
}

Actions LinkDriver::carryOut(const Action& action) {
    if (trace_) trace_->action(engine_.mode(), engine_.step(), action);
    return std::visit(
        Overloaded{
            [&](const act::OpenPort& a) {
                if (link_.open(a.settings)) return engine_.onPortOpened(true);
                // The search goes through every port and needs no reasons.
                if (engine_.mode() == LinkMode::Search) return engine_.onPortOpened(false);
                return engine_.onPortOpened(false, openProblem(a.settings.device));
            },
            [&](const act::ClosePort&) {
                if (link_.isOpen()) link_.close();
                return Actions{};
            },
            [&](const act::ListPorts&) { return engine_.onPortsListed(ports_.ports()); },
            [&](const act::Send& a) {
                // Armed before writing, so that an answer delivered at once finds it to stop.
                timer_.arm(a.waitMs);
                link_.setReceiveThreshold(a.answerLength);
                link_.discardBuffers();
                link_.write(a.frame);
                if (trace_) trace_->sent(engine_.mode(), engine_.step(), a.frame);
                return Actions{};
            },
            [&](const act::Ask& a) {
                const Answer reply = face_.ask(a.question, questionText(a, app_, writeBackup_));
                if (trace_) trace_->answered(engine_.mode(), engine_.step(), reply);
                return engine_.answer(a.question, reply);
            },
            [&](const act::Tell& a) {
                face_.tell(a.notice, noticeText(a, app_));
                return Actions{};
            },
            [&](const act::OpenProgress&) {
                // What a write is about to send is kept before its first block goes out.
                if (engine_.mode() == LinkMode::Write && !writeKept_) {
                    writeKept_ = true;
                    writeBackup_ = keepBackup("write");
                }
                face_.openProgress(engine_.mode());
                return Actions{};
            },
            [&](const act::Progress& a) {
                face_.showProgress(a.percent);
                return Actions{};
            },
            [&](const act::Caption& a) {
                // Back from the search the engine is in its transfer's mode again.
                face_.showCaption(captionText(a.searching, engine_.mode(), app_.lang()));
                return Actions{};
            },
            [&](const act::CloseProgress&) {
                face_.closeProgress();
                return Actions{};
            },
            [&](const act::SaveSettings& a) {
                // The adapter on the port the search found is the one to find again.
                app_.settings.Adapter = {};
                for (const PortInfo& port : ports_.adapters())
                    if (port.name == a.settings.device) app_.settings.Adapter = adapterIdOf(port);
                face_.saveCommSettings();
                return Actions{};
            },
            [&](const act::StartMatchingSoftware& a) {
                face_.startMatchingSoftware(a.dataVersion);
                return Actions{};
            },
            [&](const act::Finished& a) {
                if (a.readBack) {
                    endWriteCheck(a.ok());
                    return Actions{};
                }
                face_.finishing(a);
                if (a.ok()) applyResult(a.mode);
                if (a.ok() && a.mode == LinkMode::Read) keepBackup("read");
                if (a.ok() && a.mode == LinkMode::Write && checkWrite_) {
                    sent_ = engine_.image();
                    writeFinish_ = a;
                    checkDue_ = true;
                    return Actions{};
                }
                tellLostTrace();
                face_.finished(a);
                return Actions{};
            },
        },
        action);
}

void LinkDriver::endWriteCheck(bool read) {
    // The addresses the write covers; the rest of what the read brings was never sent.
    constexpr std::size_t kShownDifferences = 5;
    std::vector<ImageDifference> differences;
    if (read)
        differences = imageDifferences(sent_, engine_.image(), image::kSlotBase,
                                       image::kTransferEnd, kShownDifferences);
    checkFailed_ = !read || !differences.empty();
    face_.tell(checkFailed_ ? Notice::VerifyFailed : Notice::Verified,
               writeCheckWords(read, differences, app_.lang()));
    tellLostTrace();
    if (writeFinish_) face_.finished(*writeFinish_);
    writeFinish_.reset();
}

void LinkDriver::tellLostTrace() {
    const auto lost = trace_ ? trace_->takeLoss() : std::nullopt;
    if (!lost) return;
    const Lang lang = app_.lang();
    face_.tell(Notice::TraceLost, {fillIn(doctor::TraceLost, lang, {trace_->name()}), Buttons::Ok,
                                   Icon::Warning, describeFailure(*lost, trace_->name(), lang)});
}

std::string LinkDriver::keepBackup(std::string_view kind) {
    if (!backups_ || backups_->folder().empty()) return {};
    FileFailure why;
    const std::string serial = app_.radioInfoRead ? app_.radioInfo.RiSerialNo : std::string();
    const auto kept = backups_->keep(kind, RadioModelDisplayName(app_.id.ModelType), serial,
                                     documentFileBytes(app_), &why);
    if (kept) return *kept;
    const Lang lang = app_.lang();
    face_.tell(Notice::BackupNotKept, {doctor::BackupNotKept.str(lang), Buttons::Ok, Icon::Warning,
                                       describeFailure(why, utf8Of(backups_->folder()), lang)});
    return {};
}

void LinkDriver::applyResult(LinkMode mode) {
    if (mode == LinkMode::Read) {
        UnpackRadioImage(engine_.image(), engine_.radioIdent().bandCode, app_.doc.CurData, app_.id);
        app_.doc.CurFileName = "new.dat";
        app_.doc.IsNewDoc = true;
    } else if (mode == LinkMode::RadioInfo) {
        ParseRadioInfo(engine_.image(), app_.lang(), *decoder_, app_.radioInfo);
    }
}

}  // namespace hb
