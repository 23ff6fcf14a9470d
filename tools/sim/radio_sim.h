#pragma once
// The radio's side of the programming protocol, without any device or clock: bytes from the PC
// go in, the radio's answers come out. main.cpp puts it on a pseudo-terminal.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "link/image_layout.h"

namespace hb::sim {

using Memory = RadioImage;
inline constexpr std::size_t kMemorySize = kImageSize;

struct Identity {
    std::string modelCode = "KQ47";  // four characters, padded with spaces
    int modelNo = 248;
    int band = 0;
    std::string firmware = "V700";  // four characters, padded with spaces
    // Written into the radio-information area of a blank memory; empty: none written.
    std::string serialNo;
};

// Finds "PROGRAM" in the bytes as they arrive, across any split and after any noise.
class ProgramMatcher {
  public:
    // True when this byte completes "PROGRAM".
    bool take(std::uint8_t b);
    void reset() { matched_ = 0; }

  private:
    std::size_t matched_ = 0;
};

// Misbehaviour on request. The block faults hit the block frame whose address range holds the
// given address.
enum class Fault {
    SilentProgram,   // no acknowledge of "PROGRAM"
    NoisyProgram,    // "PROGRAM" answered with bytes of no frame (another device on the line)
    SilentIdentify,  // no identification answer
    DropBlock,       // a read request or a write block goes unanswered (a write is not stored)
    IgnoreBlock,     // a write block acknowledged but not stored
    CorruptBlock,    // a read answer with its checksum off by one
    WrongAddress,    // a read answer that names the next block's address
    NoAckAck,        // no acknowledge of the PC's acknowledge
    SilentEnd,       // no acknowledge of the end frame (the session still ends)
};

class RadioSim {
  public:
    explicit RadioSim(Identity id);

    // A fresh radio: every byte 0xFF except the identification area, which holds the
    // identification answer, and the serial number when the identity has one.
    static Memory blankMemory(const Identity& id);
    // Writes the identification answer and the serial number (when there is one) into memory.
    static void stamp(Memory& memory, const Identity& id);
    // The 14-byte answer to the identify frame.
    static std::vector<std::uint8_t> identificationAnswer(const Identity& id);

    // Faults fire once each unless always is set, then on every occasion.
    void injectFault(Fault fault, int address = -1);
    void setFaultsAlways(bool always) { faultsAlways_ = always; }

    // Takes bytes as they arrive from the PC and returns the radio's answers to them.
    std::vector<std::uint8_t> receive(std::span<const std::uint8_t> bytes);
    // Forgets a half-received frame, as the radio does after a pause on the line.
    void dropPartialFrame();

    Memory& memory() { return memory_; }
    const Memory& memory() const { return memory_; }
    bool inSession() const { return inSession_; }
    // Sessions closed by the end frame.
    int completedSessions() const { return completedSessions_; }
    // Every "PROGRAM" heard, answered or not, and every identify frame answered.
    int programsHeard() const { return programsHeard_; }
    int identificationsAnswered() const { return identificationsAnswered_; }
    const Identity& identity() const { return id_; }

    // One line per frame received or answered, when set.
    std::function<void(const std::string&)> log;

  private:
    struct FaultRule {
        Fault fault;
        int address;
        bool spent = false;
    };

    void receiveByte(std::uint8_t b, std::vector<std::uint8_t>& out);
    void waitForProgram(std::uint8_t b, std::vector<std::uint8_t>& out);
    void startCommand(std::uint8_t b, std::vector<std::uint8_t>& out);
    void answerRead(std::vector<std::uint8_t>& out);
    void storeWrite(std::vector<std::uint8_t>& out);
    // True when a rule for this fault (and a block range holding its address) fires now.
    bool fires(Fault fault, int blockAddress = -1, int blockLength = 0);
    void note(const std::string& line) const;

    Identity id_;
    Memory memory_;
    std::vector<FaultRule> faults_;
    bool faultsAlways_ = false;
    bool inSession_ = false;
    ProgramMatcher program_;
    std::vector<std::uint8_t> frame_;  // a block frame being received, command byte first
    int completedSessions_ = 0;
    int programsHeard_ = 0;
    int identificationsAnswered_ = 0;
};

}  // namespace hb::sim
