#pragma once
// The handshake that opens every exchange with a radio: "PROGRAM", the identification, and the
// PC's acknowledge of it. The transfer engine runs it before the blocks of a transfer, the
// serial-settings search on each combination of port and line settings it tries.
#include <array>
#include <cstddef>
#include <optional>

#include "link/frames.h"
#include "link/transfer_actions.h"

namespace hb {

struct HandshakeStep {
    Step step;
    Frame (*frame)();
    std::size_t answerLength;
    // The answer that completes the step.
    AnswerKind answer;
};

// In the order they are run.
inline constexpr std::array<HandshakeStep, 3> kHandshake{{
    {Step::Program, programFrame, 1, AnswerKind::Ack},
    {Step::Identify, identifyFrame, frame::kIdentAnswerSize, AnswerKind::Ident},
    {Step::IdentAck, ackFrame, 1, AnswerKind::Ack},
}};

// The row of a handshake step; nothing for a step outside the handshake.
constexpr const HandshakeStep* handshakeStep(Step step) {
    for (const HandshakeStep& s : kHandshake)
        if (s.step == step) return &s;
    return nullptr;
}
// The step that follows step in the handshake; nothing after the last one (and outside it).
constexpr std::optional<Step> nextHandshakeStep(Step step) {
    for (std::size_t i = 0; i + 1 < kHandshake.size(); ++i)
        if (kHandshake[i].step == step) return kHandshake[i + 1].step;
    return std::nullopt;
}
// Sends the frame of a handshake step, awaiting its answer.
inline act::Send handshakeSend(const HandshakeStep& step) {
    return {step.frame(), static_cast<int>(step.answerLength)};
}

}  // namespace hb
