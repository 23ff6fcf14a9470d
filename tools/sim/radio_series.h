#pragma once
// Radios that take the line one after another, as when radios are programmed one by one on one
// cable: each answers until its turn ends, then nothing answers for a pause, then the next one
// does. No clock: a turn ends after a number of identifications or when the owner says so
// (leave()), and the pause is counted in "PROGRAM"s that go unanswered, so a test drives both.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "radio_sim.h"

namespace hb::sim {

struct SeriesRadio {
    Identity identity;
    std::vector<std::pair<Fault, int>> faults;  // fault and block address (-1 for none)
};

struct SeriesRules {
    // A radio leaves once it has answered this many identifications and the session of the
    // last one is over: closed by the end frame, or followed by the next "PROGRAM" (a poll
    // that ends without an end frame). 0: it stays until leave().
    int leaveAfter = 0;
    // How many "PROGRAM"s nobody answers between one radio leaving and the next arriving.
    int pause = 1;
    bool faultsAlways = false;
};

class RadioSeries {
  public:
    // The first radio is on the line from the start. start: the memory every radio begins
    // with (its own identification and serial number written over it); none: a blank radio.
    RadioSeries(std::vector<SeriesRadio> radios, SeriesRules rules,
                const std::optional<Memory>& start = std::nullopt);
    // The radios log through the series.
    RadioSeries(const RadioSeries&) = delete;
    RadioSeries& operator=(const RadioSeries&) = delete;

    // Takes bytes as they arrive from the PC and returns the answers of the radio on the line.
    std::vector<std::uint8_t> receive(std::span<const std::uint8_t> bytes);
    // Forgets a half-received frame, as a radio does after a pause on the line.
    void dropPartialFrame();
    // The radio on the line leaves now, in the middle of a session or not; the pause begins.
    void leave();

    std::size_t size() const { return radios_.size(); }
    RadioSim& radio(std::size_t index) { return radios_[index]; }
    const RadioSim& radio(std::size_t index) const { return radios_[index]; }
    // The index of the radio on the line; nothing during a pause and after the last radio.
    std::optional<std::size_t> present() const;
    // The radio the last bytes went to (the first one before any came).
    std::size_t lastServed() const { return lastServed_; }
    bool inSession() const;
    // Sessions closed by the end frame, over all radios.
    int completedSessions() const;

    // One line per frame and per radio arriving or leaving, when set.
    std::function<void(const std::string&)> log;

  private:
    void receiveByte(std::uint8_t b, std::vector<std::uint8_t>& out);
    void pauseByte(std::uint8_t b);
    void programInPause();
    // The next radio arrives when the pause has run its course.
    void arriveWhenDue();
    std::string nameOf(std::size_t index) const;
    void note(const std::string& line) const;

    std::vector<RadioSim> radios_;
    SeriesRules rules_;
    // The radio on the line, or during a pause the next one; size(): none left.
    std::size_t current_ = 0;
    bool away_ = false;
    int pauseHeard_ = 0;
    ProgramMatcher pauseProgram_;
    std::size_t lastServed_ = 0;
};

}  // namespace hb::sim
