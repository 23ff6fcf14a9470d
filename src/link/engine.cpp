#include "link/engine.h"

#include <algorithm>

#include "lang/messages.h"
#include "link/port_search.h"
#include "link/ports.h"
#include "link/radio_ident.h"

namespace hb {
namespace {

// Marks the engine busy while the outside world has control (a prompt, a hook), so that
// events delivered meanwhile by a nested event loop are ignored.
class BusyScope {
  public:
    explicit BusyScope(int& busy) : busy_(busy) { ++busy_; }
    ~BusyScope() { --busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    int& busy_;
};

const BuiltInCodePageDecoder kBuiltInDecoder;

constexpr int kReadBlock = 64;
constexpr int kWriteBlock = 16;
constexpr int kInfoBlock = 16;
constexpr int kImageEnd = 0x1DE0;

}  // namespace

TransferWindow transferWindowFor(LinkMode mode) {
    switch (mode) {
        case LinkMode::Read:
            return {kReadBlock, -kReadBlock, kImageEnd, -kReadBlock};
        case LinkMode::Write:
            return {kWriteBlock, 0, kImageEnd, 0};
        case LinkMode::RadioInfo: {
            const int start = image::kRadioInfo - kInfoBlock;
            return {kInfoBlock, start, static_cast<int>(kImageSize), start};
        }
        default:
            return {};
    }
}

TransferEngine::TransferEngine(AppState& app, SerialLink& link, OneShotTimer& timer,
                               Prompter& prompter, PortLister& ports)
    : app_(app),
      link_(link),
      timer_(timer),
      prompter_(prompter),
      ports_(ports),
      decoder_(&kBuiltInDecoder),
      search_(std::make_unique<PortSearch>(*this)) {
    link_.onReceived = [this](std::vector<std::uint8_t> bytes) { onReceived(bytes); };
    timer_.onTimeout = [this] { onTimeout(); };
}

TransferEngine::~TransferEngine() {
    link_.onReceived = nullptr;
    timer_.onTimeout = nullptr;
}

void TransferEngine::setHooks(EngineHooks hooks) {
    hooks_ = std::move(hooks);
}
void TransferEngine::setProgressSink(ProgressSink* sink) {
    sink_ = sink;
}
void TransferEngine::setCodePageDecoder(const CodePageDecoder* decoder) {
    decoder_ = decoder ? decoder : &kBuiltInDecoder;
}

Answer TransferEngine::prompt(std::string_view text, Buttons buttons, Icon icon) {
    BusyScope busy(busy_);
    return prompter_.ask(text, buttons, icon);
}

// ---- Starting ----

bool TransferEngine::beginTransfer(LinkMode mode) {
    if (mode != LinkMode::Read && mode != LinkMode::Write && mode != LinkMode::RadioInfo)
        return false;
    setMode(mode);
    radio_ = {};
    if (!openCommPort()) {
        setMode(LinkMode::Idle);
        return false;
    }
    if (mode != LinkMode::RadioInfo) {
        const Text& confirm = mode == LinkMode::Read ? msg::ConfirmRead : msg::ConfirmWrite;
        if (prompt(confirm.in(app_.lang()), Buttons::OkCancel, Icon::Question) != Answer::Ok) {
            abandon();
            return false;
        }
    }
    ClearRadioImage(image_);
    if (mode == LinkMode::Write) PackRadioImage(app_.doc.CurData, image_);
    return true;
}

void TransferEngine::setMode(LinkMode mode) {
    mode_ = mode;
    step_ = step::kNone;
}

bool TransferEngine::openCommPort() {
    window_ = transferWindowFor(mode_);
    programTries_ = 0;
    identRetried_ = false;
    lastPercent_ = 0;
    if (openPort(serialSettingsOf(app_.settings))) return true;
    prompt(msg::CannotOpenPort.in(app_.lang()), Buttons::Ok, Icon::Error);
    return false;
}

bool TransferEngine::openPort(const SerialSettings& settings) {
    return link_.open(settings);
}

void TransferEngine::abandon() {
    timer_.disarm();
    if (link_.isOpen()) link_.close();
    setMode(LinkMode::Idle);
}

void TransferEngine::sendProgramCommand() {
    step_ = step::kProgram;
    sendCommFrame(programFrame(), 1);
}

void TransferEngine::sendCommFrame(const Frame& frame, int answerLength) {
    // Armed before writing, so that an answer delivered at once finds the timer to disarm.
    timer_.arm(kWaitMs);
    link_.setReceiveThreshold(answerLength);
    link_.discardBuffers();
    link_.write(frame);
}

// ---- Receiving ----

void TransferEngine::onReceived(Bytes bytes) {
    // Nothing is awaited before the first frame or while idle.
    if (busy_ || mode_ == LinkMode::Idle || step_ == step::kNone) return;
    const AnswerKind kind = classifyAnswer(bytes, window_.current, window_.blockSize);

    if (mode_ == LinkMode::Search) {
        if (kind == AnswerKind::Ident) parseIdent(bytes);
        if (kind == AnswerKind::Ack || kind == AnswerKind::Ident) search_->onAnswer(kind);
        return;
    }

    switch (kind) {
        case AnswerKind::Ack:
            nextCommStep();
            break;
        case AnswerKind::Ident:
            if (mode_ == LinkMode::Read || mode_ == LinkMode::Write) parseIdent(bytes);
            nextCommStep();
            break;
        case AnswerKind::DataBlock: {
            // Only addresses inside the image are stored, whatever the window says.
            const int at = window_.current;
            for (int i = 0; i < window_.blockSize; ++i) {
                const int address = at + i;
                if (address >= 0 && address < static_cast<int>(kImageSize))
                    image_[address] = bytes[4 + i];
            }
            if (mode_ == LinkMode::Read || mode_ == LinkMode::Write) updateCommProgress();
            nextCommStep();
            break;
        }
        case AnswerKind::Version:
            app_.doc.CurData.Model.FirmVer.setWithNul(parseVersionAnswer(bytes));
            nextCommStep();
            break;
        case AnswerKind::Ignored:
            break;  // the wait timer stays armed
    }
}

void TransferEngine::parseIdent(Bytes answer) {
    radio_ = parseIdentAnswer(answer);
    app_.id.DataVer = radio_.firmware;
    // The answer goes into the image in a write as well: the radio keeps its identification at
    // these addresses, where a later read takes the model code and number from, so a write
    // sends it back as it is instead of blanking it with 0xFF.
    std::copy_n(answer.begin(), frame::kIdentAnswerSize, image_.begin() + image::kIdentArea);
}

// ---- Advancing ----

void TransferEngine::nextCommStep() {
    timer_.disarm();
    const bool transfer =
        mode_ == LinkMode::Read || mode_ == LinkMode::Write || mode_ == LinkMode::RadioInfo;
    if (!transfer) return finishComm(false);

    // The handshake and the end are the same in every kind of transfer.
    switch (step_) {
        case step::kProgram:
            step_ = step::kIdentify;
            return sendCommFrame(identifyFrame(), frame::kIdentAnswerSize);
        case step::kIdentify:
            step_ = step::kIdentAck;
            return sendCommFrame(ackFrame(), 1);
        case step::kEnd:
            return finishComm(true);
        default:
            break;
    }

    if (mode_ == LinkMode::Write) {
        switch (step_) {
            case step::kIdentAck:
                if (!identificationCheck()) {
                    step_ = step::kRefused;
                    return sendCommFrame(endFrame(), 1);
                }
                step_ = step::kBlock;
                return writeNextBlock();
            case step::kBlock:
                return writeNextBlock();
            default:
                return finishComm(false);
        }
    }

    // A read and a radio-information read: every block is acknowledged by the PC. Only a
    // read checks the identification.
    switch (step_) {
        case step::kIdentAck:
            if (mode_ == LinkMode::Read && !identificationCheck()) {
                step_ = step::kRefused;
                return sendCommFrame(endFrame(), 1);
            }
            step_ = step::kBlock;
            return readNextBlock();
        case step::kBlock:
            step_ = step::kBlockAck;
            return sendCommFrame(ackFrame(), 1);
        case step::kBlockAck:
            step_ = step::kBlock;
            return readNextBlock();
        default:
            return finishComm(false);
    }
}

bool TransferEngine::identificationCheck() {
    BusyScope busy(busy_);
    return CheckRadioIdent(app_, radio_, mode_ == LinkMode::Write, prompter_,
                           hooks_.startMatchingSoftware);
}

void TransferEngine::readNextBlock() {
    window_.current += window_.blockSize;
    if (window_.current >= window_.end) return endTransfer();
    sendCommFrame(readBlockFrame(window_.current, window_.blockSize),
                  window_.blockSize + static_cast<int>(frame::kBlockOverhead));
}

void TransferEngine::writeNextBlock() {
    window_.current += window_.blockSize;
    if (window_.current >= window_.end) return endTransfer();
    const Frame f =
        writeBlockFrame(window_.current, Bytes(image_.data() + window_.current, window_.blockSize));
    updateCommProgress();
    sendCommFrame(f, 1);
}

void TransferEngine::endTransfer() {
    if (mode_ == LinkMode::Read || mode_ == LinkMode::Write || mode_ == LinkMode::RadioInfo) {
        step_ = step::kEnd;
        sendCommFrame(endFrame(), 1);
    } else {
        finishComm(false);
    }
}

void TransferEngine::updateCommProgress() {
    if (window_.end <= 0 || window_.current < 0) return;
    const int percent = (window_.current * 200 + window_.end) / (2 * window_.end);
    if (percent < lastPercent_ + 1) return;
    lastPercent_ = percent;
    if (sink_) sink_->setProgress(percent);
}

// ---- Timeouts ----

void TransferEngine::onTimeout() {
    if (busy_ || mode_ == LinkMode::Idle || step_ == step::kNone) return;
    timer_.disarm();
    switch (mode_) {
        case LinkMode::Read:
        case LinkMode::Write:
            switch (step_) {
                case step::kProgram:
                    if (programTries_ == 0) {
                        programTries_ = 1;
                        return sendCommFrame(programFrame(), 1);
                    }
                    return startSettingsSearch();
                case step::kIdentify:
                    if (!identRetried_) {
                        identRetried_ = true;
                        return sendCommFrame(identifyFrame(), frame::kIdentAnswerSize);
                    }
                    identRetried_ = false;
                    return startSettingsSearch();
                case step::kIdentAck:
                    return nextCommStep();
                case step::kBlockAck:
                    if (mode_ == LinkMode::Read) return nextCommStep();
                    return finishComm(false);
                case step::kBlock:
                    return askRetryComm();
                case step::kEnd:
                    return finishComm(true);
                default:
                    return finishComm(false);
            }
        case LinkMode::RadioInfo:
            switch (step_) {
                case step::kProgram:
                    return nextCommStep();
                case step::kIdentify:
                case step::kIdentAck:
                case step::kBlock:
                case step::kBlockAck:
                    if (prompt(msg::CheckConnection.in(app_.lang()), Buttons::RetryCancel,
                               Icon::None) == Answer::Retry)
                        return retryRadioInfo();
                    return finishComm(false);
                case step::kEnd:
                    return finishComm(true);
                default:
                    return finishComm(false);
            }
        case LinkMode::Search:
            return search_->onTimeout();
        default:
            return;
    }
}

void TransferEngine::startSettingsSearch() {
    if (searchEnabled_)
        search_->start();
    else
        askRetryComm();
}

void TransferEngine::askRetryComm() {
    if (prompt(msg::CheckConnection.in(app_.lang()), Buttons::OkCancel, Icon::Question) !=
        Answer::Ok)
        return finishComm(false);
    programTries_ = 0;
    identRetried_ = false;
    // A search that found nothing leaves the port closed: reopen it with the stored settings.
    if (!link_.isOpen() && !openPort(serialSettingsOf(app_.settings))) {
        prompt(msg::CannotOpenPort.in(app_.lang()), Buttons::Ok, Icon::Error);
        return finishComm(false);
    }
    window_.current = window_.start;
    lastPercent_ = 0;
    if (sink_) sink_->setProgress(0);
    sendProgramCommand();
}

void TransferEngine::retryRadioInfo() {
    window_.current = window_.start;
    sendProgramCommand();
}

// ---- Finishing ----

void TransferEngine::finishComm(bool success) {
    timer_.disarm();
    const LinkMode mode = mode_;
    lastResult_ = success;
    {
        BusyScope busy(busy_);
        if (hooks_.finishing) hooks_.finishing(mode, success);
        // The progress window is gone after the finishing hook.
        sink_ = nullptr;
        if (success && mode == LinkMode::Read) {
            UnpackRadioImage(image_, radio_.bandCode, app_.doc.CurData, app_.id);
            app_.doc.CurFileName = "new.dat";
            app_.doc.IsNewDoc = true;
        } else if (success && mode == LinkMode::RadioInfo) {
            ParseRadioInfo(image_, app_.lang(), *decoder_, app_.radioInfo);
        }
        if (hooks_.finished) hooks_.finished(mode, success);
        if (success && (mode == LinkMode::Read || mode == LinkMode::Write))
            prompter_.ask(msg::completedText(mode == LinkMode::Read).in(app_.lang()), Buttons::Ok,
                          Icon::None);
    }
    timer_.disarm();
    if (link_.isOpen()) link_.close();
    setMode(LinkMode::Idle);
}

}  // namespace hb
