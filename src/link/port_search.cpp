#include "link/port_search.h"

#include "data/fixed_text.h"

namespace hb {

PortSearch::Result PortSearch::start(std::vector<std::string> ports, std::string_view modelType) {
    modelType_ = readAsCode(modelType);
    fallback_.reset();
    programTries_ = 0;
    ports_ = std::move(ports);
    if (ports_.size() > kMaxPorts) ports_.resize(kMaxPorts);
    if (ports_.empty()) return end(Outcome::NothingFound);
    portIndex_ = 0;
    current_ = {ports_[0], 0, 1};
    return tryCombination();
}

PortSearch::Result PortSearch::tryCombination() {
    wait_ = Wait::Open;
    return {{act::OpenPort{current_.settings()}}};
}

PortSearch::Result PortSearch::send(Wait next, Frame frame, std::size_t answerLength) {
    wait_ = next;
    return {{act::Send{std::move(frame), static_cast<int>(answerLength)}}};
}

PortSearch::Result PortSearch::onPortOpened(bool opened) {
    if (wait_ != Wait::Open) return {};
    if (opened) {
        programTries_ = 0;
        return send(Wait::Program, programFrame(), 1);
    }
    // A port that does not open is skipped with all its remaining combinations.
    if (++portIndex_ >= ports_.size()) return end(Outcome::NothingFound);
    current_ = {ports_[portIndex_], 0, 1};
    return tryCombination();
}

PortSearch::Result PortSearch::onAnswer(AnswerKind kind, std::string_view radioModel) {
    // Each step takes only the answer it waits for; anything else runs into the timeout.
    switch (wait_) {
        case Wait::Program:
            if (kind != AnswerKind::Ack) return {};
            return send(Wait::Identify, identifyFrame(), frame::kIdentAnswerSize);
        case Wait::Identify:
            if (kind != AnswerKind::Ident) return {};
            return send(Wait::IdentAck, ackFrame(), 1);
        case Wait::IdentAck:
            if (kind != AnswerKind::Ack) return {};
            if (readAsCode(radioModel) == modelType_) return end(Outcome::Found);
            if (!fallback_) fallback_ = current_;
            return advance();
        default:
            return {};
    }
}

PortSearch::Result PortSearch::onTimeout() {
    switch (wait_) {
        case Wait::Program:
            if (++programTries_ < kProgramTries) return send(Wait::Program, programFrame(), 1);
            return advance();
        case Wait::Identify:
        case Wait::IdentAck:
            return advance();
        default:
            return {};
    }
}

PortSearch::Result PortSearch::advance() {
    if (++current_.handshaking > 3) {
        current_.handshaking = 0;
        if (++current_.stopBits > 2) {
            current_.stopBits = 1;
            if (++portIndex_ >= ports_.size()) return end(Outcome::NothingFound);
            current_.port = ports_[portIndex_];
        }
    }
    return tryCombination();
}

PortSearch::Result PortSearch::end(Outcome outcome) {
    wait_ = Wait::Nothing;
    return {{}, outcome};
}

}  // namespace hb
