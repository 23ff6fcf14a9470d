#pragma once
// The serial-settings search: when a read or write gets no answer on the stored settings,
// every listed port is tried with handshaking 0-3 and 1 or 2 stop bits until a radio of the
// configured model answers. The settings that worked are stored and the interrupted transfer
// goes on from its identification check. A radio of another model is remembered as a fallback,
// so that the user gets the model-mismatch message rather than a connection prompt.
//
// Runs inside the TransferEngine as link mode 9; the engine hands it the answers (acknowledge,
// identification) and the timeouts.
#include <optional>
#include <string>
#include <vector>

#include "link/frames.h"

namespace hb {

class TransferEngine;
enum class LinkMode : int;

struct SearchCombination {
    std::string port;
    int handshaking = 0;  // 0-3
    int stopBits = 1;     // 1-2
    bool operator==(const SearchCombination&) const = default;
};

class PortSearch {
  public:
    // The most ports one search goes through.
    static constexpr std::size_t kMaxPorts = 256;
    // "PROGRAM" is sent this many times on one combination before the next is tried.
    static constexpr int kProgramTries = 3;

    explicit PortSearch(TransferEngine& engine) : engine_(engine) {}

    // StartSettingsSearch: takes over the link from the running read or write.
    void start();
    // An accepted answer while the search runs; the identification was already parsed.
    void onAnswer(AnswerKind kind);
    void onTimeout();

    bool running() const { return running_; }
    const std::vector<std::string>& ports() const { return ports_; }
    const SearchCombination& current() const { return current_; }
    const std::optional<SearchCombination>& fallback() const { return fallback_; }

  private:
    void tryCombination();
    void advance();
    void found();
    void endWithoutRadio();
    void restoreTransfer();
    // Takes the combination as ComPort (or PortDevice), Handshaking and StopBit and saves them.
    void storeSettings(const SearchCombination& c);

    TransferEngine& engine_;
    bool running_ = false;
    LinkMode interruptedMode_{};
    std::string savedCaption_;
    std::vector<std::string> ports_;
    std::size_t portIndex_ = 0;
    SearchCombination current_;
    std::optional<SearchCombination> fallback_;
};

}  // namespace hb
