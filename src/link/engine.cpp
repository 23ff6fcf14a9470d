#include "link/engine.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "link/ports.h"

namespace hb {

enum class TransferMove : int {
    SendIdentify,         // send the identify frame
    AckIdentification,    // acknowledge the identification
    CheckIdentification,  // the identification check, then the first block or the end frame
    NextBlock,            // the next block (read: ask for it; write: send it), or the end frame
    AckBlock,             // acknowledge a data block
    Succeed,              // finish with success
    Fail,                 // finish without success
    RepeatProgram,        // "PROGRAM" once more; the second time, search the serial settings
    RepeatIdentify,       // identify once more; the second time, search the serial settings
    AsAnswered,           // go on as if the answer had come
    AskRestart,           // the connection prompt; OK starts again from the first block
    AskRetry,             // the Retry/Cancel connection prompt of a radio-information read
};

namespace {

constexpr int kReadBlock = 64;
constexpr int kWriteBlock = 16;
constexpr int kInfoBlock = 16;
// A wrong answer is reported with this many of its first bytes.
constexpr std::size_t kFirstBytesKept = 16;

// One row per step: what it does when its answer comes and when its wait runs out, for a
// read, a write and a radio-information read. The answer is the one the step waits for: any
// accepted acknowledge, identification, data block or version answer counts.
struct StepMoves {
    Step step;
    TransferMove answered[3];
    TransferMove timedOut[3];
};

// clang-format off
using enum TransferMove;
constexpr StepMoves kMoves[] = {
//   step             answered: read        write                radio info           timed out: read   write           radio info
    {Step::Program,  {SendIdentify,         SendIdentify,        SendIdentify},      {RepeatProgram,    RepeatProgram,  AsAnswered}},
    {Step::Identify, {AckIdentification,    AckIdentification,   AckIdentification}, {RepeatIdentify,   RepeatIdentify, AskRetry}},
    {Step::IdentAck, {CheckIdentification,  CheckIdentification, NextBlock},         {AsAnswered,       AsAnswered,     AskRetry}},
    {Step::Block,    {AckBlock,             NextBlock,           AckBlock},          {AskRestart,       AskRestart,     AskRetry}},
    {Step::BlockAck, {NextBlock,            Fail,                NextBlock},         {AsAnswered,       Fail,           AskRetry}},
    {Step::End,      {Succeed,              Succeed,             Succeed},           {Succeed,          Succeed,        Succeed}},
    {Step::Refused,  {Fail,                 Fail,                Fail},              {Fail,             Fail,           Fail}},
};
// clang-format on

const StepMoves& movesOf(Step step) {
    const auto* row = std::find_if(std::begin(kMoves), std::end(kMoves),
                                   [step](const StepMoves& m) { return m.step == step; });
    // Only steps that wait for an answer are looked up; the last row is a safe fallback.
    return row != std::end(kMoves) ? *row : kMoves[std::size(kMoves) - 1];
}

std::size_t column(LinkMode mode) {
    return mode == LinkMode::Read ? 0 : mode == LinkMode::Write ? 1 : 2;
}

void append(Actions& to, Actions more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

bool readOrWrite(LinkMode mode) {
    return mode == LinkMode::Read || mode == LinkMode::Write;
}

}  // namespace

TransferWindow transferWindowFor(LinkMode mode) {
    switch (mode) {
        case LinkMode::Read:
            return {kReadBlock, -kReadBlock, image::kTransferEnd, -kReadBlock};
        case LinkMode::Write:
            return {kWriteBlock, 0, image::kTransferEnd, 0};
        case LinkMode::RadioInfo: {
            const int start = image::kRadioInfo - kInfoBlock;
            return {kInfoBlock, start, static_cast<int>(kImageSize), start};
        }
        default:
            return {};
    }
}

// ---- Events ----

Actions TransferEngine::start(LinkMode mode) {
    if (active() || (!readOrWrite(mode) && mode != LinkMode::RadioInfo)) return {};
    mode_ = mode;
    step_ = Step::None;
    window_ = transferWindowFor(mode);
    programTries_ = 0;
    identRetried_ = false;
    lastPercent_ = 0;
    progressShown_ = false;
    unexpected_.clear();
    failure_.reset();
    radio_ = {};
    readBack_ = false;
    return openPort(Opening::Start);
}

Actions TransferEngine::startReadBack() {
    Actions a = start(LinkMode::Read);
    if (!a.empty()) readBack_ = true;
    return a;
}

Actions TransferEngine::onPortOpened(bool opened, const OpenProblem& problem) {
    if (await_ == Await::Search) {
        portOpen_ = opened;
        if (opened) device_ = search_.current().port;
        return fromSearch(search_.onPortOpened(opened));
    }
    if (await_ != Await::Port) return {};
    await_ = Await::Nothing;
    portOpen_ = opened;
    if (!opened) {
        Failure failure = failureHere(FailureKind::PortNotOpened);
        failure.reason = problem.reason;
        failure.facts = problem.device;
        failure.adapterNowAt = problem.adapterNowAt;
        // The fallback of the search ends in the connection prompt, like a search that found
        // nothing; the other openings end the transfer with the message.
        if (opening_ == Opening::Fallback) {
            failure.searched = true;
            return ask(Question::RestartTransfer, failure);
        }
        Actions a{act::Tell{Notice::CannotOpenPort, failure, {}}};
        append(a, finish(failure));
        return a;
    }
    switch (opening_) {
        case Opening::Start:
            if (mode_ == LinkMode::RadioInfo) {
                ClearRadioImage(image_);
                return sendProgram();
            }
            // The write it checks was confirmed already.
            if (readBack_) return confirmed(true);
            return ask(mode_ == LinkMode::Read ? Question::ConfirmRead : Question::ConfirmWrite);
        case Opening::Reopen:
            return fromFirstBlock();
        case Opening::Fallback:
            // The PROGRAM counter is kept: "PROGRAM" is repeated only if it was left at 0.
            return sendProgram();
    }
    return {};
}

Actions TransferEngine::onPortsListed(std::vector<std::string> ports) {
    if (await_ != Await::PortList) return {};
    await_ = Await::Search;
    return fromSearch(search_.start(std::move(ports), app_.id.ModelType));
}

Actions TransferEngine::onReceived(Bytes bytes) {
    if (await_ != Await::Radio && await_ != Await::Search) return {};
    const AnswerKind kind = classifyAnswer(bytes, window_.current, window_.blockSize);

    if (await_ == Await::Search) {
        if (kind == AnswerKind::Ident) parseIdent(bytes);
        if (kind != AnswerKind::Ack && kind != AnswerKind::Ident) return {};
        return fromSearch(search_.onAnswer(kind, radio_.modelCode));
    }

    Actions a;
    switch (kind) {
        case AnswerKind::Ignored: {
            // The wait runs on; if it runs out, these bytes tell what came instead. They may
            // arrive in pieces.
            const std::size_t room =
                kFirstBytesKept - std::min(unexpected_.size(), kFirstBytesKept);
            unexpected_.insert(
                unexpected_.end(), bytes.begin(),
                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), room)));
            return {};
        }
        case AnswerKind::Ack:
            break;
        case AnswerKind::Ident:
            if (readOrWrite(mode_)) parseIdent(bytes);
            break;
        case AnswerKind::DataBlock:
            storeBlock(bytes);
            if (readOrWrite(mode_)) a = progress();
            break;
        case AnswerKind::Version:
            app_.doc.CurData.Model.FirmVer.setWithNul(parseVersionAnswer(bytes));
            break;
    }
    append(a, perform(movesOf(step_).answered[column(mode_)]));
    return a;
}

Actions TransferEngine::onTimeout() {
    if (await_ == Await::Search) return fromSearch(search_.onTimeout());
    if (await_ != Await::Radio) return {};
    return perform(movesOf(step_).timedOut[column(mode_)]);
}

Actions TransferEngine::answer(Question question, Answer reply) {
    if (await_ != Await::Reply || question != question_) return {};
    await_ = Await::Nothing;
    switch (question) {
        case Question::ConfirmRead:
        case Question::ConfirmWrite:
            return confirmed(reply == Answer::Ok);
        case Question::RestartTransfer:
            return reply == Answer::Ok ? restart() : finish(failure_);
        case Question::RetryRadioInfo:
            if (reply != Answer::Retry) return finish(failure_);
            window_.current = window_.start;
            return sendProgram();
        case Question::StartMatchingVersion: {
            Actions a;
            if (reply == Answer::Yes) a.push_back(act::StartMatchingSoftware{radio_.firmware});
            append(a, refuse());
            return a;
        }
    }
    return {};
}

// ---- Moves ----

Actions TransferEngine::perform(TransferMove move) {
    switch (move) {
        case SendIdentify:
            step_ = Step::Identify;
            return send(identifyFrame(), frame::kIdentAnswerSize);
        case AckIdentification:
            step_ = Step::IdentAck;
            return send(ackFrame(), 1);
        case CheckIdentification:
            return checkIdentification();
        case NextBlock:
            return nextBlock();
        case AckBlock:
            step_ = Step::BlockAck;
            return send(ackFrame(), 1);
        case Succeed:
            return finish(std::nullopt);
        case Fail:
            return finish(failure_ ? failure_ : failureHere());
        case RepeatProgram:
            if (programTries_ == 0) {
                programTries_ = 1;
                return send(programFrame(), 1);
            }
            return startSearch(failureHere());
        case RepeatIdentify:
            if (!identRetried_) {
                identRetried_ = true;
                return send(identifyFrame(), frame::kIdentAnswerSize);
            }
            identRetried_ = false;
            return startSearch(failureHere());
        case AsAnswered:
            return perform(movesOf(step_).answered[column(mode_)]);
        case AskRestart:
            return ask(Question::RestartTransfer, failureHere());
        case AskRetry:
            return ask(Question::RetryRadioInfo, failureHere());
    }
    return {};
}

Actions TransferEngine::openPort(Opening why) {
    opening_ = why;
    await_ = Await::Port;
    const SerialSettings settings = serialSettingsOf(app_.settings);
    device_ = settings.device;
    return {act::OpenPort{settings}};
}

Actions TransferEngine::ask(Question question, std::optional<Failure> failure) {
    if (failure) failure_ = failure;
    question_ = question;
    await_ = Await::Reply;
    return {act::Ask{question, std::move(failure), radio_}};
}

Actions TransferEngine::send(Frame frame, std::size_t answerLength) {
    unexpected_.clear();
    await_ = Await::Radio;
    return {act::Send{std::move(frame), static_cast<int>(answerLength)}};
}

Actions TransferEngine::sendProgram() {
    step_ = Step::Program;
    return send(programFrame(), 1);
}

Actions TransferEngine::confirmed(bool ok) {
    if (!ok) return finish(failureHere(FailureKind::Cancelled));
    ClearRadioImage(image_);
    if (mode_ == LinkMode::Write) PackRadioImage(app_.doc.CurData, image_);
    progressShown_ = true;
    Actions a{act::OpenProgress{}};
    append(a, sendProgram());
    return a;
}

Actions TransferEngine::checkIdentification() {
    const Refusal refusal = checkRadioIdent(app_, radio_, mode_ == LinkMode::Write);
    if (refusal == Refusal::None) return nextBlock();
    Failure failure = failureHere(FailureKind::Refused);
    failure.refusal = refusal;
    failure_ = failure;
    if (refusal == Refusal::Version) return ask(Question::StartMatchingVersion);
    Actions a{act::Tell{refusal == Refusal::Model ? Notice::ModelMismatch : Notice::BandMismatch,
                        std::nullopt, radio_}};
    append(a, refuse());
    return a;
}

Actions TransferEngine::refuse() {
    step_ = Step::Refused;
    return send(endFrame(), 1);
}

Actions TransferEngine::nextBlock() {
    step_ = Step::Block;
    window_.current += window_.blockSize;
    if (window_.current >= window_.end) {
        step_ = Step::End;
        return send(endFrame(), 1);
    }
    if (mode_ != LinkMode::Write)
        return send(readBlockFrame(window_.current, window_.blockSize),
                    static_cast<std::size_t>(window_.blockSize) + frame::kBlockOverhead);
    Frame block =
        writeBlockFrame(window_.current, Bytes(image_.data() + window_.current, window_.blockSize));
    Actions a = progress();
    append(a, send(std::move(block), 1));
    return a;
}

Actions TransferEngine::progress() {
    if (window_.end <= 0 || window_.current < 0) return {};
    const int percent = (window_.current * 200 + window_.end) / (2 * window_.end);
    if (percent < lastPercent_ + 1) return {};
    lastPercent_ = percent;
    return {act::Progress{percent}};
}

Actions TransferEngine::restart() {
    programTries_ = 0;
    identRetried_ = false;
    // A search that found nothing leaves the port closed: reopen it with the stored settings.
    if (!portOpen_) return openPort(Opening::Reopen);
    return fromFirstBlock();
}

Actions TransferEngine::fromFirstBlock() {
    window_.current = window_.start;
    lastPercent_ = 0;
    failure_.reset();
    Actions a;
    if (progressShown_) a.push_back(act::Progress{0});
    append(a, sendProgram());
    return a;
}

// ---- The serial-settings search ----

Actions TransferEngine::startSearch(Failure lost) {
    if (!searchEnabled_) return ask(Question::RestartTransfer, lost);
    lost.searched = true;
    failure_ = lost;
    interruptedMode_ = mode_;
    mode_ = LinkMode::Search;
    await_ = Await::PortList;
    Actions a{act::Caption{true}};
    if (portOpen_) a.push_back(act::ClosePort{});
    portOpen_ = false;
    a.push_back(act::ListPorts{});
    return a;
}

Actions TransferEngine::fromSearch(PortSearch::Result result) {
    switch (result.outcome) {
        case PortSearch::Outcome::Running:
            return std::move(result.actions);
        case PortSearch::Outcome::Found:
            return searchFound();
        case PortSearch::Outcome::NothingFound:
            return searchEnded();
    }
    return {};
}

act::SaveSettings TransferEngine::storeSettings(const SearchCombination& c) {
    assignPort(app_.settings, c.port);
    app_.settings.Handshaking = static_cast<std::int16_t>(c.handshaking);
    app_.settings.StopBit = static_cast<std::int16_t>(c.stopBits);
    return {c.settings()};
}

Actions TransferEngine::searchFound() {
    mode_ = interruptedMode_;
    programTries_ = search_.programTries();
    failure_.reset();
    Actions a{act::Caption{false}, storeSettings(search_.current())};
    // The interrupted transfer goes on with its identification check and first block.
    step_ = Step::IdentAck;
    append(a, perform(movesOf(step_).answered[column(mode_)]));
    return a;
}

Actions TransferEngine::searchEnded() {
    mode_ = interruptedMode_;
    programTries_ = search_.programTries();
    await_ = Await::Nothing;
    Actions a{act::Caption{false}};
    if (search_.fallback()) {
        a.push_back(storeSettings(*search_.fallback()));
        append(a, openPort(Opening::Fallback));
        return a;
    }
    if (portOpen_) a.push_back(act::ClosePort{});
    portOpen_ = false;
    // The connection prompt reopens the port with the stored settings.
    append(a, ask(Question::RestartTransfer, failure_));
    return a;
}

// ---- Finishing ----

Actions TransferEngine::finish(std::optional<Failure> failure) {
    Actions a;
    if (progressShown_) a.push_back(act::CloseProgress{});
    a.push_back(act::Finished{mode_, failure, readBack_});
    if (!failure && readOrWrite(mode_) && !readBack_)
        a.push_back(act::Tell{
            mode_ == LinkMode::Read ? Notice::ReadCompleted : Notice::WriteCompleted, {}, {}});
    if (portOpen_) a.push_back(act::ClosePort{});
    lastResult_ = !failure;
    mode_ = LinkMode::Idle;
    step_ = Step::None;
    await_ = Await::Nothing;
    portOpen_ = false;
    progressShown_ = false;
    readBack_ = false;
    return a;
}

// ---- Answers ----

Failure TransferEngine::failureHere(std::optional<FailureKind> kind) const {
    Failure f;
    f.kind = kind.value_or(unexpected_.empty() ? FailureKind::NoAnswer : FailureKind::WrongAnswer);
    f.mode = mode_ == LinkMode::Search ? interruptedMode_ : mode_;
    f.step = step_;
    if (step_ == Step::Block || step_ == Step::BlockAck) f.address = window_.current;
    f.device = device_;
    if (f.kind == FailureKind::WrongAnswer) f.firstBytes = unexpected_;
    return f;
}

void TransferEngine::parseIdent(Bytes answer) {
    radio_ = parseIdentAnswer(answer);
    app_.id.DataVer = radio_.firmware;
    // The answer goes into the image in a write as well: the radio keeps its identification at
    // these addresses, where a later read takes the model code and number from, so a write
    // sends it back as it is instead of blanking it with 0xFF.
    std::copy_n(answer.begin(), frame::kIdentAnswerSize, image_.begin() + image::kIdentArea);
}

void TransferEngine::storeBlock(Bytes block) {
    // Only addresses inside the image are stored, whatever the window says.
    for (int i = 0; i < window_.blockSize; ++i) {
        const int address = window_.current + i;
        if (address >= 0 && address < static_cast<int>(kImageSize))
            image_[static_cast<std::size_t>(address)] = block[4 + static_cast<std::size_t>(i)];
    }
}

}  // namespace hb
