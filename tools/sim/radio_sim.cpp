/*
 * Plays the radio's half of the programming protocol one byte at a time. receive hands each byte
 * to receiveByte, which waits for "PROGRAM" through a ProgramMatcher while no session is open,
 * then takes the first byte of each frame as a command and collects read and write frames in
 * frame_ until they are complete. Answers are appended to the caller's output vector. At each
 * point fires decides whether an injected fault replaces the normal answer, marking the rule spent
 * unless faults are always on. Memory starts as 0xFF with the identification answer and serial
 * number stamped in.
 */
#include "radio_sim.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "link/frames.h"
#include "link/radio_info_area.h"

namespace hb::sim {
namespace {

constexpr std::string_view kProgram = "PROGRAM";
constexpr std::uint8_t kAck = frame::kAck;
// A read frame is complete with these four bytes; a write frame carries length data bytes and a
// checksum after them.
constexpr std::size_t kHeader = 4;  // command, address high, address low, length
// What a device that is no radio of this kind might answer: no acknowledge, no frame.
constexpr std::array<std::uint8_t, 6> kNoise{0x3F, 0xFF, 0x00, 0x55, 0xAA, 0x0D};

// Example: 7424 gives "0x1D00".
std::string hex(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", v);
    return buf;
}

}  // namespace

bool ProgramMatcher::take(std::uint8_t b) {
    // "PROGRAM" repeats no prefix of itself except its first letter, so restarting at 1 on a 'P'
    // and at 0 on anything else never misses a match: "PPROGRAM" still completes.
    if (b == static_cast<std::uint8_t>(kProgram[matched_])) {
        ++matched_;
    } else {
        matched_ = b == static_cast<std::uint8_t>(kProgram[0]) ? 1 : 0;
    }
    if (matched_ < kProgram.size()) return false;
    matched_ = 0;
    return true;
}

// id_ is declared before memory_, so it has already been moved in when blankMemory reads it.
RadioSim::RadioSim(Identity id) : id_(std::move(id)), memory_(blankMemory(id_)) {}

Memory RadioSim::blankMemory(const Identity& id) {
    Memory m;
    m.fill(0xFF);
    stamp(m, id);
    return m;
}

void RadioSim::stamp(Memory& memory, const Identity& id) {
    const auto ident = identificationAnswer(id);
    std::copy(ident.begin(), ident.end(), memory.begin() + image::kIdentArea);
    if (id.serialNo.empty()) return;
    // Only the serial number's field: the rest of the information area stays as it is.
    const MutableBytes field = radioInfoField(memory, &RadioInfo::RiSerialNo);
    // A longer serial number is cut to the field; a shorter one is followed by 0xFF up to the
    // field's end, so a two-character serial fills two bytes and the rest become 0xFF.
    const std::size_t n = std::min(id.serialNo.size(), field.size());
    std::fill(std::copy_n(id.serialNo.begin(), n, field.begin()), field.end(), 0xFF);
}

std::vector<std::uint8_t> RadioSim::identificationAnswer(const Identity& id) {
    return identAnswerFrame({id.modelCode, id.modelNo, id.band, id.firmware});
}

void RadioSim::injectFault(Fault fault, int address) {
    faults_.push_back({fault, address});
}

// Rules are tried in the order injected; the first unspent one of this fault fires when its
// address is -1 or lies in [blockAddress, blockAddress + length). Example: a rule at 0x1D05 fires
// for a block at 0x1D00 of 16 bytes but not for 0x1D10. A length of 0 counts as 1. Without a block
// (blockAddress -1), a rule with an address never matches.
bool RadioSim::fires(Fault fault, int blockAddress, int blockLength) {
    for (auto& rule : faults_) {
        if (rule.fault != fault || rule.spent) continue;
        if (rule.address >= 0 && (rule.address < blockAddress ||
                                  rule.address >= blockAddress + std::max(blockLength, 1)))
            continue;
        if (!faultsAlways_) rule.spent = true;
        return true;
    }
    return false;
}

void RadioSim::note(const std::string& line) const {
    if (log) log(line);
}

std::vector<std::uint8_t> RadioSim::receive(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out;
    for (const std::uint8_t b : bytes) receiveByte(b, out);
    return out;
}

void RadioSim::dropPartialFrame() {
    if (!frame_.empty())
        note("partial frame of " + std::to_string(frame_.size()) + " bytes dropped");
    frame_.clear();
    // Resetting program_ too means a "PROGRAM" split by a long gap is not matched.
    program_.reset();
}

void RadioSim::receiveByte(std::uint8_t b, std::vector<std::uint8_t>& out) {
    if (!inSession_) return waitForProgram(b, out);
    if (frame_.empty()) return startCommand(b, out);

    frame_.push_back(b);
    // The length byte is only read once the whole header is in.
    if (frame_.size() < kHeader) return;
    const std::size_t length = frame_[3];
    // A read is answered as soon as its header is complete; a write waits for its data and
    // checksum, e.g. length 16 completes at 4 + 16 + 1 = 21 bytes.
    if (frame_[0] == frame::kRead) {
        answerRead(out);
        frame_.clear();
    } else if (frame_.size() == kHeader + length + 1) {
        storeWrite(out);
        frame_.clear();
    }
}

void RadioSim::waitForProgram(std::uint8_t b, std::vector<std::uint8_t>& out) {
    if (!program_.take(b)) return;
    // Counts every matched "PROGRAM", including those a fault leaves unanswered; RadioSeries
    // compares this count to notice a new "PROGRAM".
    ++programsHeard_;
    // The silent fault is checked before the noisy one, so it takes precedence when both could
    // fire.
    if (fires(Fault::SilentProgram)) {
        note("PROGRAM (fault: not answered)");
        return;
    }
    if (fires(Fault::NoisyProgram)) {
        note("PROGRAM (fault: answered with noise)");
        out.insert(out.end(), kNoise.begin(), kNoise.end());
        return;
    }
    note("PROGRAM");
    // Only an acknowledged "PROGRAM" opens a session.
    inSession_ = true;
    out.push_back(kAck);
}

void RadioSim::startCommand(std::uint8_t b, std::vector<std::uint8_t>& out) {
    switch (b) {
        case frame::kIdentify: {
            if (fires(Fault::SilentIdentify)) {
                note("identify (fault: not answered)");
                return;
            }
            note("identify");
            // Counted only when answered, so an identify a fault silences does not count toward a
            // turn's quota.
            ++identificationsAnswered_;
            const auto answer = identificationAnswer(id_);
            out.insert(out.end(), answer.begin(), answer.end());
            return;
        }
        case kAck:
            if (fires(Fault::NoAckAck)) {
                note("acknowledge (fault: not answered)");
                return;
            }
            note("acknowledge");
            out.push_back(kAck);
            return;
        case frame::kEnd:
            // The session is closed and counted before the fault check, so a silent end still ends
            // it.
            inSession_ = false;
            ++completedSessions_;
            if (fires(Fault::SilentEnd)) {
                note("end (fault: not answered)");
                return;
            }
            note("end");
            out.push_back(kAck);
            return;
        case frame::kRead:
        case frame::kWrite:
            // The command byte starts frame_, which receiveByte then fills.
            frame_.push_back(b);
            return;
        default:
            // The PC starts over with "PROGRAM" after giving up on an exchange.
            note("unexpected byte " + hex(b) + ", waiting for PROGRAM");
            // The byte itself is fed to the matcher after the reset, so a 'P' arriving here can
            // begin a "PROGRAM" that is still recognised.
            inSession_ = false;
            program_.reset();
            waitForProgram(b, out);
            return;
    }
}

void RadioSim::answerRead(std::vector<std::uint8_t>& out) {
    // The address is big-endian: bytes 0x1D, 0x00 give 7424.
    const int address = frame_[1] * 256 + frame_[2];
    const int length = frame_[3];
    // A read past the end gets no answer and no fault check.
    if (address + length > static_cast<int>(kMemorySize)) {
        note("read " + hex(address) + " outside the memory, not answered");
        return;
    }
    if (fires(Fault::DropBlock, address, length)) {
        note("read " + hex(address) + " (fault: not answered)");
        return;
    }
    int named = address;
    if (fires(Fault::WrongAddress, address, length)) {
        // The next block when it fits, else the previous one; e.g. in an 8192-byte memory, address
        // 8176 with length 16 gives 8176 + 32 = 8208 > 8192, so 8160.
        named = address + 2 * length <= static_cast<int>(kMemorySize) ? address + length
                                                                      : address - length;
        note("read " + hex(address) + " (fault: answered as " + hex(named) + ")");
    }
    // The data comes from named, so the frame's address and contents agree with each other but not
    // with the request.
    Frame answer =
        writeBlockFrame(named, Bytes(memory_.data() + named, static_cast<std::size_t>(length)));
    if (fires(Fault::CorruptBlock, address, length)) {
        ++answer.back();
        note("read " + hex(address) + " (fault: bad checksum)");
    } else if (named == address) {
        note("read " + hex(address));
    }
    out.insert(out.end(), answer.begin(), answer.end());
}

void RadioSim::storeWrite(std::vector<std::uint8_t>& out) {
    const int address = frame_[1] * 256 + frame_[2];
    const int length = frame_[3];
    // The checksum is checked before range and faults, so a frame with a bad one is never stored
    // or acknowledged.
    if (blockChecksum(frame_) != frame_.back()) {
        note("write " + hex(address) + " with a bad checksum, not stored");
        return;
    }
    if (address + length > static_cast<int>(kMemorySize)) {
        note("write " + hex(address) + " outside the memory, not stored");
        return;
    }
    if (fires(Fault::DropBlock, address, length)) {
        note("write " + hex(address) + " (fault: not stored, not answered)");
        return;
    }
    if (fires(Fault::IgnoreBlock, address, length)) {
        note("write " + hex(address) + " (fault: acknowledged, not stored)");
        out.push_back(kAck);
        return;
    }
    // Only the data bytes between the header and the trailing checksum are stored.
    std::copy(frame_.begin() + kHeader, frame_.end() - 1, memory_.begin() + address);
    note("write " + hex(address));
    out.push_back(kAck);
}

}  // namespace hb::sim
