#include "link/engine.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <utility>

#include "link/handshake.h"

namespace hb {

enum class TransferMove : int {
    // The radio answered, or its wait ran out.
    NextHandshake,        // the next frame of the handshake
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
    // The user replied.
    Confirmed,                // the read or write begins
    Declined,                 // finish, cancelled
    Restart,                  // again from "PROGRAM" and the first block, reopening a closed port
    GiveUp,                   // finish with the failure that led to the question
    RetryFromStart,           // a radio-information read again from "PROGRAM" and its first block
    StartMatchingThenRefuse,  // start the program version for the radio, then the end frame
    Refuse,                   // the end frame after a refused identification
    // A port opened, or did not.
    Begin,           // the transfer's first exchange, or its confirmation first
    FromFirstBlock,  // again from "PROGRAM" and the first block
    SendProgram,     // "PROGRAM", keeping the count of unanswered ones
    TellCannotOpen,  // "Cannot Open Communication Port." and the end
    AskAfterSearch,  // the connection prompt, as after a search that found nothing
};

enum class PortOpening : int {
    Start,     // the transfer starts
    Reopen,    // a restart after a search that left the port closed
    Fallback,  // the settings of another model's radio that the search found
    Count,
};

namespace {

// A wrong answer is reported with this many of its first bytes.
constexpr std::size_t kFirstBytesKept = 16;

template <class Enum>
constexpr std::size_t index(Enum e) {
    return static_cast<std::size_t>(e);
}

// Whether row i of a table indexed by an enum is the row of the enum's value i.
template <class Row, std::size_t N, class Key>
constexpr bool inOrder(const std::array<Row, N>& rows, Key Row::*key) {
    for (std::size_t i = 0; i < N; ++i)
        if (index(rows[i].*key) != i) return false;
    return true;
}

using enum TransferMove;

// One row per step, indexed by the step: what it does when its answer comes and when its wait
// runs out, for a read, a write and a radio-information read. The answer is the one the step
// waits for: any accepted acknowledge, identification, data block or version answer counts.
struct StepMoves {
    Step step;
    TransferMove answered[3];
    TransferMove timedOut[3];
};

// clang-format off
constexpr std::array<StepMoves, index(Step::Count)> kMoves{{
//   step             answered: read        write                radio info           timed out: read   write           radio info
    // Nothing is awaited before the first frame.
    {Step::None,     {Fail,                 Fail,                Fail},              {Fail,             Fail,           Fail}},
    {Step::Program,  {NextHandshake,        NextHandshake,       NextHandshake},     {RepeatProgram,    RepeatProgram,  AsAnswered}},
    {Step::Identify, {NextHandshake,        NextHandshake,       NextHandshake},     {RepeatIdentify,   RepeatIdentify, AskRetry}},
    {Step::IdentAck, {CheckIdentification,  CheckIdentification, NextBlock},         {AsAnswered,       AsAnswered,     AskRetry}},
    {Step::Block,    {AckBlock,             NextBlock,           AckBlock},          {AskRestart,       AskRestart,     AskRetry}},
    {Step::BlockAck, {NextBlock,            Fail,                NextBlock},         {AsAnswered,       Fail,           AskRetry}},
    {Step::End,      {Succeed,              Succeed,             Succeed},           {Succeed,          Succeed,        Succeed}},
    {Step::Refused,  {Fail,                 Fail,                Fail},              {Fail,             Fail,           Fail}},
}};
// clang-format on
// A step without its row leaves a row of Step::None out of place.
static_assert(inOrder(kMoves, &StepMoves::step), "every step has its row, in step order");

// One row per question, indexed by the question: the reply that goes on, and what it and any
// other reply do.
struct ReplyMoves {
    Question question;
    Answer goOn;
    TransferMove onGoOn;
    TransferMove otherwise;
};
constexpr std::array<ReplyMoves, index(Question::Count)> kReplies{{
    {Question::ConfirmRead, Answer::Ok, Confirmed, Declined},
    {Question::ConfirmWrite, Answer::Ok, Confirmed, Declined},
    {Question::RestartTransfer, Answer::Ok, Restart, GiveUp},
    {Question::RetryRadioInfo, Answer::Retry, RetryFromStart, GiveUp},
    {Question::StartMatchingVersion, Answer::Yes, StartMatchingThenRefuse, Refuse},
}};
static_assert(inOrder(kReplies, &ReplyMoves::question), "every question has its row");

// One row per reason to open a port: what its opening and its failure to open do.
struct OpeningMoves {
    PortOpening why;
    TransferMove opened;
    TransferMove failed;
};
constexpr std::array<OpeningMoves, index(PortOpening::Count)> kOpenings{{
    {PortOpening::Start, Begin, TellCannotOpen},
    {PortOpening::Reopen, FromFirstBlock, TellCannotOpen},
    // The PROGRAM counter is kept: "PROGRAM" is repeated only if it was left at 0. A fallback
    // that does not open ends in the connection prompt, like a search that found nothing.
    {PortOpening::Fallback, SendProgram, AskAfterSearch},
}};
static_assert(inOrder(kOpenings, &OpeningMoves::why), "every opening has its row");

const StepMoves& movesOf(Step step) {
    return kMoves[std::min(index(step), kMoves.size() - 1)];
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

// ---- Events ----

Actions TransferEngine::start(const TransferSetup& setup) {
    if (active() || (!readOrWrite(setup.mode) && setup.mode != LinkMode::RadioInfo)) return {};
    setup_ = setup;
    port_ = setup.port;
    mode_ = setup.mode;
    step_ = Step::None;
    window_ = transferWindowFor(mode_);
    programTries_ = 0;
    identRetried_ = false;
    lastPercent_ = 0;
    progressShown_ = false;
    unexpected_.clear();
    failure_.reset();
    radio_ = {};
    identified_ = false;
    versionText_.reset();
    return openPort(PortOpening::Start);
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
    openProblem_ = problem;
    const OpeningMoves& moves = kOpenings[index(opening_)];
    return perform(opened ? moves.opened : moves.failed);
}

Actions TransferEngine::onPortsListed(std::vector<std::string> ports) {
    if (await_ != Await::PortList) return {};
    await_ = Await::Search;
    return fromSearch(search_.start(std::move(ports), setup_.radio.modelType));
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
            versionText_ = parseVersionAnswer(bytes);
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
    if (await_ != Await::Reply || question != question_ || index(question) >= kReplies.size())
        return {};
    await_ = Await::Nothing;
    const ReplyMoves& moves = kReplies[index(question)];
    return perform(reply == moves.goOn ? moves.onGoOn : moves.otherwise);
}

// ---- Moves ----

Actions TransferEngine::perform(TransferMove move) {
    switch (move) {
        case NextHandshake:
            if (const auto next = nextHandshakeStep(step_)) return sendHandshake(*next);
            return finish(failureHere());
        case CheckIdentification:
            return checkIdentification();
        case NextBlock:
            return nextBlock();
        case AckBlock:
            step_ = Step::BlockAck;
            return send({ackFrame(), 1});
        case Succeed:
            return finish(std::nullopt);
        case Fail:
            return finish(failure_ ? failure_ : failureHere());
        case RepeatProgram:
            if (programTries_ == 0) {
                programTries_ = 1;
                return sendHandshake(Step::Program);
            }
            return startSearch(failureHere());
        case RepeatIdentify:
            if (!identRetried_) {
                identRetried_ = true;
                return sendHandshake(Step::Identify);
            }
            identRetried_ = false;
            return startSearch(failureHere());
        case AsAnswered:
            return perform(movesOf(step_).answered[column(mode_)]);
        case AskRestart:
            return ask(Question::RestartTransfer, failureHere());
        case AskRetry:
            return ask(Question::RetryRadioInfo, failureHere());
        case Confirmed:
            return confirmed();
        case Declined:
            return finish(failureHere(FailureKind::Cancelled));
        case Restart:
            return restart();
        case GiveUp:
            return finish(failure_);
        case RetryFromStart:
            window_.current = window_.start;
            return sendProgram();
        case StartMatchingThenRefuse: {
            Actions a{act::StartMatchingSoftware{radio_.firmware}};
            append(a, refuse());
            return a;
        }
        case Refuse:
            return refuse();
        case Begin:
            return begin();
        case FromFirstBlock:
            return fromFirstBlock();
        case SendProgram:
            return sendProgram();
        case TellCannotOpen: {
            const Failure failure = portFailure();
            Actions a{act::Tell{Notice::CannotOpenPort, failure, {}}};
            append(a, finish(failure));
            return a;
        }
        case AskAfterSearch: {
            Failure failure = portFailure();
            failure.searched = true;
            return ask(Question::RestartTransfer, failure);
        }
    }
    return {};
}

Actions TransferEngine::openPort(PortOpening why) {
    opening_ = why;
    await_ = Await::Port;
    device_ = port_.device;
    return {act::OpenPort{port_}};
}

Actions TransferEngine::ask(Question question, std::optional<Failure> failure) {
    if (failure) failure_ = failure;
    question_ = question;
    await_ = Await::Reply;
    return {act::Ask{question, std::move(failure), radio_}};
}

Actions TransferEngine::send(act::Send send) {
    unexpected_.clear();
    await_ = Await::Radio;
    return {std::move(send)};
}

Actions TransferEngine::sendHandshake(Step step) {
    step_ = step;
    return send(handshakeSend(*handshakeStep(step)));
}

Actions TransferEngine::sendProgram() {
    return sendHandshake(Step::Program);
}

Actions TransferEngine::begin() {
    if (mode_ == LinkMode::RadioInfo) {
        ClearRadioImage(image_);
        return sendProgram();
    }
    if (!setup_.confirm) return confirmed();
    return ask(mode_ == LinkMode::Read ? Question::ConfirmRead : Question::ConfirmWrite);
}

Actions TransferEngine::confirmed() {
    if (mode_ == LinkMode::Write)
        image_ = setup_.image;
    else
        ClearRadioImage(image_);
    progressShown_ = true;
    Actions a{act::OpenProgress{}};
    append(a, sendProgram());
    return a;
}

Actions TransferEngine::checkIdentification() {
    const Refusal refusal = checkRadioIdent(setup_.radio, radio_, mode_ == LinkMode::Write);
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
    return send({endFrame(), 1});
}

Actions TransferEngine::nextBlock() {
    step_ = Step::Block;
    window_.current += window_.blockSize;
    if (window_.current >= window_.end) {
        step_ = Step::End;
        return send({endFrame(), 1});
    }
    if (mode_ != LinkMode::Write)
        return send({readBlockFrame(window_.current, window_.blockSize),
                     window_.blockSize + static_cast<int>(frame::kBlockOverhead)});
    Frame block =
        writeBlockFrame(window_.current, Bytes(image_.data() + window_.current, window_.blockSize));
    Actions a = progress();
    append(a, send({std::move(block), 1}));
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
    if (!portOpen_) return openPort(PortOpening::Reopen);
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
    if (!setup_.searchSettings) return ask(Question::RestartTransfer, lost);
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
    port_ = c.settings();
    return {port_, {}};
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
        append(a, openPort(PortOpening::Fallback));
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
    act::Finished finished{mode_, failure, std::nullopt, versionText_, nullptr, nullptr};
    if (identified_) finished.radio = radio_;
    if (!failure && mode_ != LinkMode::Write) finished.image = std::make_shared<RadioImage>(image_);
    a.push_back(std::move(finished));
    if (!failure && readOrWrite(mode_) && setup_.confirm)
        a.push_back(act::Tell{
            mode_ == LinkMode::Read ? Notice::ReadCompleted : Notice::WriteCompleted, {}, {}});
    if (portOpen_) a.push_back(act::ClosePort{});
    lastResult_ = !failure;
    mode_ = LinkMode::Idle;
    step_ = Step::None;
    await_ = Await::Nothing;
    portOpen_ = false;
    progressShown_ = false;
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

Failure TransferEngine::portFailure() const {
    Failure failure = failureHere(FailureKind::PortNotOpened);
    failure.reason = openProblem_.reason;
    failure.facts = openProblem_.device;
    failure.adapterNowAt = openProblem_.adapterNowAt;
    return failure;
}

void TransferEngine::parseIdent(Bytes answer) {
    radio_ = parseIdentAnswer(answer);
    identified_ = true;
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
