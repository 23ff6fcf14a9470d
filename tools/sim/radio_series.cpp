/*
 * Passes each byte from the PC to the radio now on the line, and hands the line from one radio to
 * the next. receive feeds bytes one at a time to receiveByte, which either gives the byte to the
 * current RadioSim or, while no radio is present, scans it for "PROGRAM" through pauseProgram_.
 * leave moves current_ on and sets away_; arriveWhenDue clears away_ once pauseHeard_ reaches
 * rules_.pause, so the pause is counted in unanswered "PROGRAM"s. Every radio logs through note,
 * which forwards to the series' log when one is set.
 */
#include "radio_series.h"

namespace hb::sim {
namespace {

// Replayed to the next radio when the "PROGRAM" that ended a turn must be heard by it because
// there is no pause.
constexpr std::uint8_t kProgramBytes[] = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};

}  // namespace

RadioSeries::RadioSeries(std::vector<SeriesRadio> radios, SeriesRules rules,
                         const std::optional<Memory>& start)
    : rules_(rules) {
    radios_.reserve(radios.size());
    for (SeriesRadio& r : radios) {
        RadioSim& sim = radios_.emplace_back(r.identity);
        // The blank memory is replaced by the start image, which is then stamped with this radio's
        // own identification and serial number.
        if (start) {
            sim.memory() = *start;
            RadioSim::stamp(sim.memory(), r.identity);
        }
        for (const auto& [fault, address] : r.faults) sim.injectFault(fault, address);
        sim.setFaultsAlways(rules.faultsAlways);
        // The lambda captures the series, so each radio's log follows whatever log the series has
        // later.
        sim.log = [this](const std::string& line) { note(line); };
    }
}

std::optional<std::size_t> RadioSeries::present() const {
    // away_ marks a pause; current_ equal to radios_.size() means every radio has left.
    if (away_ || current_ >= radios_.size()) return std::nullopt;
    return current_;
}

bool RadioSeries::inSession() const {
    const auto at = present();
    return at && radios_[*at].inSession();
}

// Summed over all radios, so a caller sees the total change whichever radio closed a session.
int RadioSeries::completedSessions() const {
    int n = 0;
    for (const RadioSim& r : radios_) n += r.completedSessions();
    return n;
}

std::vector<std::uint8_t> RadioSeries::receive(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out;
    for (const std::uint8_t b : bytes) receiveByte(b, out);
    return out;
}

void RadioSeries::receiveByte(std::uint8_t b, std::vector<std::uint8_t>& out) {
    if (!present()) return pauseByte(b);
    lastServed_ = current_;
    RadioSim& radio = radios_[current_];
    // Taken before the byte, so a change afterwards shows what this single byte did.
    const int programs = radio.programsHeard();
    const int sessions = radio.completedSessions();
    // Example: with leaveAfter 2 and two identifications already answered, the radio's turn is
    // done and only the end of its session is awaited.
    const bool turnDone =
        rules_.leaveAfter > 0 && radio.identificationsAnswered() >= rules_.leaveAfter;
    const auto answer = radio.receive(std::span(&b, 1));
    if (turnDone && radio.programsHeard() != programs) {
        // The session of its last identification ended without an end frame: this "PROGRAM"
        // finds the radio gone, and is the first of the pause.
        leave();
        // No radio is left: the "PROGRAM" goes unanswered and is not counted.
        if (current_ >= radios_.size()) return;
        // With a pause of 1, this "PROGRAM" is the pause's only unanswered one, so the next radio
        // arrives for the following "PROGRAM".
        if (!present()) return programInPause();
        // No pause: the next radio hears it.
        lastServed_ = current_;
        const auto next = radios_[current_].receive(kProgramBytes);
        out.insert(out.end(), next.begin(), next.end());
        return;
    }
    out.insert(out.end(), answer.begin(), answer.end());
    // An end frame after the quota makes the radio leave at once; the bytes after it begin the
    // pause.
    if (rules_.leaveAfter > 0 && radio.completedSessions() != sessions &&
        radio.identificationsAnswered() >= rules_.leaveAfter)
        leave();
}

void RadioSeries::pauseByte(std::uint8_t b) {
    // After the last radio, nothing is counted.
    if (current_ < radios_.size() && pauseProgram_.take(b)) programInPause();
}

void RadioSeries::programInPause() {
    ++pauseHeard_;
    note("PROGRAM (no radio on the line)");
    arriveWhenDue();
}

void RadioSeries::leave() {
    // Nothing happens during a pause, so a leave request then does not skip a radio.
    if (!present()) return;
    note(nameOf(current_) + " leaves");
    ++current_;
    away_ = true;
    pauseHeard_ = 0;
    pauseProgram_.reset();
    if (current_ >= radios_.size()) note("no radio left: the line stays silent");
    arriveWhenDue();
}

void RadioSeries::arriveWhenDue() {
    // With rules_.pause 0, the next radio arrives within leave itself.
    if (!away_ || current_ >= radios_.size() || pauseHeard_ < rules_.pause) return;
    away_ = false;
    note(nameOf(current_) + " arrives");
}

void RadioSeries::dropPartialFrame() {
    if (const auto at = present()) radios_[*at].dropPartialFrame();
    // Also reset, so a "PROGRAM" split by a gap in the pause is not counted.
    pauseProgram_.reset();
}

std::string RadioSeries::nameOf(std::size_t index) const {
    const Identity& id = radios_[index].identity();
    // Example: index 0, serial "A1", model "KQ47", band 0 gives "radio 1 (serial number A1, model
    // KQ47, band 0)".
    std::string name = "radio " + std::to_string(index + 1) + " (";
    if (!id.serialNo.empty()) name += "serial number " + id.serialNo + ", ";
    return name + "model " + id.modelCode + ", band " + std::to_string(id.band) + ")";
}

void RadioSeries::note(const std::string& line) const {
    if (log) log(line);
}

}  // namespace hb::sim
