#pragma once
// The serial-settings search: when a read or write gets no answer on the stored settings,
// every listed port is tried with handshaking 0-3 and 1 or 2 stop bits until a radio of the
// configured model answers. A radio of another model is remembered as a fallback, so that the
// user gets the model-mismatch message rather than a connection prompt.
//
// A small machine of its own: the transfer engine hands it the port list, the results of
// opening ports, the accepted answers and the timeouts while the search runs, carries out the
// actions it returns and takes over again when it reports how it ended. On each combination it
// runs the handshake of every exchange (handshake.h).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/transfer_actions.h"

namespace hb {

struct SearchCombination {
    std::string port;
    int handshaking = 0;  // 0-3
    int stopBits = 1;     // 1-2
    bool operator==(const SearchCombination&) const = default;
    SerialSettings settings() const { return {port, handshaking, stopBits}; }
};

class PortSearch {
  public:
    // The most ports one search goes through.
    static constexpr std::size_t kMaxPorts = 256;
    // "PROGRAM" is sent this many times on one combination before the next is tried.
    static constexpr int kProgramTries = 3;

    enum class Outcome {
        Running,
        Found,         // a radio of the configured model answers on current()
        NothingFound,  // every combination failed; fallback() holds another model's radio, if any
    };
    // What to do next while the search runs, or how it ended.
    struct Result {
        Actions actions;
        Outcome outcome = Outcome::Running;
    };

    // Starts on the ports listed (the first kMaxPorts), looking for a radio whose model type
    // code is modelType.
    Result start(std::vector<std::string> ports, std::string_view modelType);
    Result onPortOpened(bool opened);
    // An acknowledge or an identification; radioModel is the model code the radio gave last.
    Result onAnswer(AnswerKind kind, std::string_view radioModel);
    Result onTimeout();

    // How many times "PROGRAM" went unanswered on the current combination. The engine takes
    // it over when the search ends (it is also the engine's programming retry counter).
    int programTries() const { return programTries_; }
    const std::vector<std::string>& ports() const { return ports_; }
    const SearchCombination& current() const { return current_; }
    const std::optional<SearchCombination>& fallback() const { return fallback_; }

  private:
    // What the search waits for: a port to open, or the answer of its handshake step.
    enum class Wait { Nothing, Open, Radio };

    Result tryCombination();
    Result send(Step step);
    Result advance();
    Result end(Outcome outcome);

    Wait wait_ = Wait::Nothing;
    Step step_ = Step::None;
    std::string modelType_;
    std::vector<std::string> ports_;
    std::size_t portIndex_ = 0;
    SearchCombination current_;
    std::optional<SearchCombination> fallback_;
    int programTries_ = 0;
};

}  // namespace hb
