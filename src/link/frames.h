#pragma once
// The frames of the programming protocol: what the PC sends, and how an answer from the radio
// is recognised. No state here; the transfer engine decides what to send next.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/bytes.h"

namespace hb {

using Frame = std::vector<std::uint8_t>;

namespace frame {
inline constexpr std::uint8_t kIdentify = 0x02;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kRead = 0x52;           // 'R'
inline constexpr std::uint8_t kWrite = 0x57;          // 'W', also the command byte of a data block
inline constexpr std::uint8_t kEnd = 0x45;            // 'E'
inline constexpr std::uint8_t kIdentAnswer = 0x50;    // 'P'
inline constexpr std::uint8_t kVersionAnswer = 0x56;  // 'V'

inline constexpr std::size_t kIdentAnswerSize = 14;
// Where the identification answer holds what it tells; bytes 5, 12 and 13 mean nothing.
inline constexpr std::size_t kIdentModelCode = 1;  // four characters
inline constexpr std::size_t kIdentModelNo = 6;
inline constexpr std::size_t kIdentBand = 7;
inline constexpr std::size_t kIdentFirmware = 8;  // four characters
inline constexpr std::size_t kIdentTextSize = 4;
inline constexpr std::size_t kVersionAnswerSize = 10;
// Command, address high, address low, length before the data; checksum after it.
inline constexpr std::size_t kBlockOverhead = 5;
}  // namespace frame

// "PROGRAM", answered by one acknowledge.
Frame programFrame();
// 0x02, answered by the 14-byte identification.
Frame identifyFrame();
// 0x06, answered by one acknowledge.
Frame ackFrame();
// 'E', answered by one acknowledge.
Frame endFrame();
// 'R', address high, address low, size; answered by a data block of size + 5 bytes.
Frame readBlockFrame(int address, int size);
// 'W', address high, address low, data size, data, checksum; answered by one acknowledge.
// Also the layout of a data block sent by the radio.
Frame writeBlockFrame(int address, Bytes data);

// The checksum of a block frame: the sum, modulo 256, of every byte after the command byte and
// before the checksum byte. The frame must hold at least the command and the checksum.
std::uint8_t blockChecksum(Bytes frame);

// The two address bytes of a block frame, high byte first.
inline std::uint8_t addressHigh(int address) {
    return static_cast<std::uint8_t>((address >> 8) & 0xFF);
}
inline std::uint8_t addressLow(int address) {
    return static_cast<std::uint8_t>(address & 0xFF);
}

enum class AnswerKind {
    Ignored,    // fits nothing: the wait timer stays armed
    Ack,        // exactly one byte 0x06
    Ident,      // exactly 14 bytes starting with 'P'
    DataBlock,  // a data block for the awaited address and size with a correct checksum
    Version,    // exactly 10 bytes starting with 'V'
};

// Classifies everything received in one receive event. The tests run in this order and the
// first match wins; two answers arriving together match nothing and are ignored.
AnswerKind classifyAnswer(Bytes answer, int address, int blockSize);

// What the identification answer tells about the radio.
struct RadioIdent {
    std::string modelCode;  // bytes 1-4, one character per byte
    int modelNo = 0;        // byte 6
    int bandCode = 0;       // byte 7: 0 for 28-29.7 MHz, 1 for 24.715-30.105 MHz
    std::string firmware;   // bytes 8-11, one character per byte
};
// Reads a 14-byte identification answer (classifyAnswer said Ident).
RadioIdent parseIdentAnswer(Bytes answer);
// The identification answer a radio sends: the texts cut or padded with spaces to four
// characters, the numbers as one byte each, the bytes that mean nothing 0x00.
Frame identAnswerFrame(const RadioIdent& radio);

// The version text of a 10-byte version answer: bytes 1-9 up to the first 0xFF.
std::string parseVersionAnswer(Bytes answer);

}  // namespace hb
