/*
 * Builds the byte frames the PC sends to the radio and recognises and decodes what the radio
 * answers. Each builder returns a fresh vector. classifyAnswer sorts one received burst into an
 * AnswerKind. The parsers then read the identification or version answer that it matched.
 * writeBlockFrame and isDataBlock share blockChecksum, so a block the program builds passes its
 * own check.
 */
#include "link/frames.h"

#include <string_view>

namespace hb {

Frame programFrame() {
    return {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
}
Frame identifyFrame() {
    return {frame::kIdentify};
}
Frame ackFrame() {
    return {frame::kAck};
}
Frame endFrame() {
    return {frame::kEnd};
}

// Only the low 8 bits of size are sent. For example, address 0x1D60 with size 0x40 gives 'R',
// 0x1D, 0x60, 0x40.
Frame readBlockFrame(int address, int size) {
    return {frame::kRead, addressHigh(address), addressLow(address),
            static_cast<std::uint8_t>(size & 0xFF)};
}

Frame writeBlockFrame(int address, Bytes data) {
    Frame f;
    f.reserve(data.size() + frame::kBlockOverhead);
    f.push_back(frame::kWrite);
    f.push_back(addressHigh(address));
    f.push_back(addressLow(address));
    f.push_back(static_cast<std::uint8_t>(data.size() & 0xFF));
    f.insert(f.end(), data.begin(), data.end());
    // A 0 placeholder takes the checksum's place first, because blockChecksum skips the last byte.
    // For example, address 0x0010 with data {1, 2} sums 0x00+0x10+0x02+1+2 = 0x15.
    f.push_back(0);
    f.back() = blockChecksum(f);
    return f;
}

std::uint8_t blockChecksum(Bytes frame) {
    unsigned sum = 0;
    // Starting at 1 skips the command byte, and i + 1 < size stops before the checksum byte. A
    // frame of fewer than 3 bytes sums nothing and gives 0.
    for (std::size_t i = 1; i + 1 < frame.size(); ++i) sum += frame[i];
    return static_cast<std::uint8_t>(sum & 0xFF);
}

namespace {

bool isDataBlock(Bytes a, int address, int blockSize) {
    if (a.size() < 4 || a[0] != frame::kWrite) return false;
    if (a[1] != addressHigh(address) || a[2] != addressLow(address)) return false;
    // A negative size is refused before a[3], an unsigned byte, is compared with it.
    if (blockSize < 0 || a[3] != blockSize) return false;
    if (a.size() != static_cast<std::size_t>(blockSize) + frame::kBlockOverhead) return false;
    return a.back() == blockChecksum(a);
}

}  // namespace

// The tests run in a fixed order, and a burst that fits none of them is Ignored.
AnswerKind classifyAnswer(Bytes a, int address, int blockSize) {
    if (a.size() == 1 && a[0] == frame::kAck) return AnswerKind::Ack;
    if (a.size() == frame::kIdentAnswerSize && a[0] == frame::kIdentAnswer)
        return AnswerKind::Ident;
    if (isDataBlock(a, address, blockSize)) return AnswerKind::DataBlock;
    if (a.size() == frame::kVersionAnswerSize && a[0] == frame::kVersionAnswer)
        return AnswerKind::Version;
    return AnswerKind::Ignored;
}

namespace {

std::string identText(Bytes a, std::size_t at) {
    const auto first = a.begin() + static_cast<std::ptrdiff_t>(at);
    return std::string(first, first + frame::kIdentTextSize);
}
void putIdentText(Frame& a, std::size_t at, std::string_view text) {
    for (std::size_t i = 0; i < frame::kIdentTextSize; ++i)
        a[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
}

}  // namespace

RadioIdent parseIdentAnswer(Bytes a) {
    RadioIdent r;
    // An answer that is too short yields a RadioIdent with empty texts and zero numbers.
    if (a.size() < frame::kIdentAnswerSize) return r;
    r.modelCode = identText(a, frame::kIdentModelCode);
    r.modelNo = a[frame::kIdentModelNo];
    r.bandCode = a[frame::kIdentBand];
    r.firmware = identText(a, frame::kIdentFirmware);
    return r;
}

Frame identAnswerFrame(const RadioIdent& radio) {
    // Starting from all 0x00 leaves the unused bytes 5, 12 and 13 zero.
    Frame a(frame::kIdentAnswerSize, 0x00);
    a[0] = frame::kIdentAnswer;
    putIdentText(a, frame::kIdentModelCode, radio.modelCode);
    a[frame::kIdentModelNo] = static_cast<std::uint8_t>(radio.modelNo);
    a[frame::kIdentBand] = static_cast<std::uint8_t>(radio.bandCode);
    putIdentText(a, frame::kIdentFirmware, radio.firmware);
    return a;
}

std::string parseVersionAnswer(Bytes a) {
    std::string text;
    // The text stops at the end of the answer or at byte 9, whichever comes first, and a 0xFF byte
    // ends it early.
    for (std::size_t i = 1; i < a.size() && i < frame::kVersionAnswerSize; ++i) {
        if (a[i] == 0xFF) break;
        text.push_back(static_cast<char>(a[i]));
    }
    return text;
}

}  // namespace hb
