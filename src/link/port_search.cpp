/*
 * Goes through port, handshaking and stop-bit combinations one at a time. start() cuts the port
 * list and opens the first port. onPortOpened() begins the handshake with PROGRAM or skips the
 * port. onAnswer() walks the handshake steps up to the identification, and onTimeout() resends
 * PROGRAM or moves on. wait_ records which event is expected, so an event that comes in the wrong
 * phase returns no actions.
 */
#include "link/port_search.h"

#include "data/fixed_text.h"
#include "link/handshake.h"

namespace hb {

PortSearch::Result PortSearch::start(std::vector<std::string> ports, std::string_view modelType) {
    modelType_ = readAsCode(modelType);
    fallback_.reset();
    programTries_ = 0;
    ports_ = std::move(ports);
    // A list of 300 ports is searched only on its first 256.
    if (ports_.size() > kMaxPorts) ports_.resize(kMaxPorts);
    if (ports_.empty()) return end(Outcome::NothingFound);
    portIndex_ = 0;
    // Every port starts at handshaking 0 and one stop bit.
    current_ = {ports_[0], 0, 1};
    return tryCombination();
}

PortSearch::Result PortSearch::tryCombination() {
    wait_ = Wait::Open;
    return {{act::OpenPort{current_.settings(), true}}};
}

PortSearch::Result PortSearch::send(Step step) {
    wait_ = Wait::Radio;
    step_ = step;
    return {{handshakeSend(*handshakeStep(step))}};
}

PortSearch::Result PortSearch::onPortOpened(bool opened) {
    if (wait_ != Wait::Open) return {};
    if (opened) {
        programTries_ = 0;
        return send(Step::Program);
    }
    // A port that does not open is skipped with all its remaining combinations.
    if (++portIndex_ >= ports_.size()) return end(Outcome::NothingFound);
    current_ = {ports_[portIndex_], 0, 1};
    return tryCombination();
}

PortSearch::Result PortSearch::onAnswer(AnswerKind kind, std::string_view radioModel) {
    // Each step takes only the answer it waits for; anything else runs into the timeout.
    if (wait_ != Wait::Radio || kind != handshakeStep(step_)->answer) return {};
    if (const auto next = nextHandshakeStep(step_)) return send(*next);
    // The radio acknowledged the identification: is it of the model looked for?
    if (readAsCode(radioModel) == modelType_) return end(Outcome::Found);
    // Only the first radio of another model is kept; later ones do not replace it.
    if (!fallback_) fallback_ = current_;
    return advance();
}

PortSearch::Result PortSearch::onTimeout() {
    if (wait_ != Wait::Radio) return {};
    // The first send happens with programTries_ at 0. Timeouts raise it to 1 and 2, each followed
    // by a resend, and the third timeout moves on: three sends in all. Every other step moves on
    // at its first timeout.
    if (step_ == Step::Program && ++programTries_ < kProgramTries) return send(Step::Program);
    return advance();
}

PortSearch::Result PortSearch::advance() {
    // Handshaking counts 0-3 within stop bits 1 and then 2, so each port gets eight combinations.
    // The port changes only after (3, 2).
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
