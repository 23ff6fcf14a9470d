#include "link/port_search.h"

#include "data/fixed_text.h"
#include "lang/link_texts.h"
#include "link/engine.h"
#include "link/ports.h"

namespace hb {

void PortSearch::start() {
    TransferEngine& e = engine_;
    running_ = true;
    interruptedMode_ = e.mode_;
    e.mode_ = LinkMode::Search;
    fallback_.reset();
    if (e.sink_) {
        savedCaption_ = e.sink_->caption();
        e.sink_->setCaption(port::SearchCaption.str(e.app_.lang()));
    }
    if (e.link_.isOpen()) e.link_.close();

    ports_ = e.ports_.ports();
    if (ports_.size() > kMaxPorts) ports_.resize(kMaxPorts);
    if (ports_.empty()) return endWithoutRadio();
    portIndex_ = 0;
    current_ = {ports_[0], 0, 1};
    tryCombination();
}

void PortSearch::tryCombination() {
    TransferEngine& e = engine_;
    // A port that does not open is skipped with all its remaining combinations.
    while (!e.openPort({current_.port, current_.handshaking, current_.stopBits})) {
        if (++portIndex_ >= ports_.size()) return endWithoutRadio();
        current_ = {ports_[portIndex_], 0, 1};
    }
    e.programTries_ = 0;
    e.step_ = step::kProgram;
    e.sendCommFrame(programFrame(), 1);
}

void PortSearch::onAnswer(AnswerKind kind) {
    TransferEngine& e = engine_;
    // Each step takes only the answer it waits for; anything else runs into the timeout.
    switch (e.step_) {
        case step::kProgram:
            if (kind != AnswerKind::Ack) return;
            e.timer_.disarm();
            e.step_ = step::kIdentify;
            return e.sendCommFrame(identifyFrame(), frame::kIdentAnswerSize);
        case step::kIdentify:
            if (kind != AnswerKind::Ident) return;
            e.timer_.disarm();
            e.step_ = step::kIdentAck;
            return e.sendCommFrame(ackFrame(), 1);
        case step::kIdentAck:
            if (kind != AnswerKind::Ack) return;
            e.timer_.disarm();
            if (readAsCode(e.radio_.modelCode) == readAsCode(e.app_.id.ModelType)) return found();
            if (!fallback_) fallback_ = current_;
            return advance();
        default:
            return;
    }
}

void PortSearch::onTimeout() {
    TransferEngine& e = engine_;
    if (e.step_ == step::kProgram && ++e.programTries_ < kProgramTries)
        return e.sendCommFrame(programFrame(), 1);
    advance();
}

void PortSearch::advance() {
    if (++current_.handshaking > 3) {
        current_.handshaking = 0;
        if (++current_.stopBits > 2) {
            current_.stopBits = 1;
            if (++portIndex_ >= ports_.size()) return endWithoutRadio();
            current_.port = ports_[portIndex_];
        }
    }
    tryCombination();
}

void PortSearch::restoreTransfer() {
    TransferEngine& e = engine_;
    running_ = false;
    e.mode_ = interruptedMode_;
    if (e.sink_) e.sink_->setCaption(savedCaption_);
}

void PortSearch::storeSettings(const SearchCombination& c) {
    TransferEngine& e = engine_;
    assignPort(e.app_.settings, c.port);
    e.app_.settings.Handshaking = static_cast<std::int16_t>(c.handshaking);
    e.app_.settings.StopBit = static_cast<std::int16_t>(c.stopBits);
    if (e.hooks_.saveCommSettings) e.hooks_.saveCommSettings();
}

void PortSearch::found() {
    TransferEngine& e = engine_;
    restoreTransfer();
    e.step_ = step::kIdentAck;
    storeSettings(current_);
    // The interrupted transfer goes on with its identification check and first block.
    e.nextCommStep();
}

void PortSearch::endWithoutRadio() {
    TransferEngine& e = engine_;
    restoreTransfer();
    if (fallback_) {
        storeSettings(*fallback_);
        if (e.openPort(serialSettingsOf(e.app_.settings))) {
            // The PROGRAM counter is kept: "PROGRAM" is repeated only if it was left at 0.
            e.sendProgramCommand();
            return;
        }
    }
    // The connection prompt reopens the port with the stored settings when it is closed.
    if (e.link_.isOpen()) e.link_.close();
    e.askRetryComm();
}

}  // namespace hb
