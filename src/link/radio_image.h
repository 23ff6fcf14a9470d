#pragma once
// The radio memory image: 8192 bytes, one per radio memory address, and its conversion to and
// from the configuration record. Bytes are unsigned; 16-bit values are stored high byte first;
// frequencies are packed decimal digits.
#include <array>
#include <cstdint>
#include <span>

#include "data/model.h"
#include "data/radio_data.h"

namespace hb {

inline constexpr std::size_t kImageSize = 8192;
using RadioImage = std::array<std::uint8_t, kImageSize>;

namespace image {
inline constexpr int kSlotBase = 0x0010;  // group 0, channel 1
inline constexpr int kSlotSize = 18;
inline constexpr int kPresentBitmap = 0x1D00;  // 8 bytes per group
inline constexpr int kScanBitmap = 0x1D30;     // 8 bytes per group
inline constexpr int kBitmapBytesPerGroup = 8;
inline constexpr int kOptions = 0x1D60;
inline constexpr int kIdentArea = 0x1D90;  // the 14 bytes of the identification answer
inline constexpr int kMsgLine1 = 0x1DA0;
inline constexpr int kMsgLine2 = 0x1DC0;
inline constexpr int kMsgLineSize = 32;
inline constexpr int kRadioInfo = 0x1F00;

// Address of the slot of group g (0-5) and channel number c (1-60).
constexpr int slotAddress(int group, int channel) {
    return kSlotBase + kSlotSize * (group * kChannelsPerGroup + channel - 1);
}
// Byte offset (from a bitmap base) and bit of (g, c) in the present and scan bitmaps.
constexpr int bitmapByte(int group, int channel) {
    return group * kBitmapBytesPerGroup + (channel - 1) / 8;
}
constexpr int bitmapBit(int channel) {
    return (channel - 1) % 8;
}
}  // namespace image

// How an Opt word sits in the option bytes.
enum class OptKind {
    Byte,        // one byte
    Word,        // two bytes, high byte first
    Bit,         // one bit of a shared byte
    ByteUpTo63,  // one byte; a value above 63 reads as 0
};
struct OptionByte {
    int address;
    int word;  // index into RadioData::Opt
    OptKind kind;
    int bit = 0;  // for OptKind::Bit
};
// The one table of the option bytes, used by packing and unpacking.
std::span<const OptionByte> optionTable();

// Every byte 0xFF, then both bitmaps (0x1D00-0x1D5F) 0x00. Run before every read and write.
void ClearRadioImage(RadioImage& image);

// Record to image, into an image cleared by ClearRadioImage. Stores the normalised frequency
// texts and message lines back into the record, as the radio will hold them. Values outside
// the ranges the editors keep (files can hold anything) are clamped to what their bits can
// hold, and channel entries whose number is not 1-60 are skipped.
//
// The 10 Hz part of a frequency text (its seventh digit) travels as the fine offset, so a
// frequency on the 10 Hz raster reaches the radio exactly; the last digit (1 Hz) is dropped.
void PackRadioImage(RadioData& record, RadioImage& image);

// Image to record after a successful read: channels, model block, message lines and the Opt
// words of the option table; nothing else of the record changes. radioBandCode is the band
// code of the identification answer. Sets ModelType and the band of the identity from what
// the radio reported.
//
// Radio contents a 16-bit record word cannot hold are clipped to the word's range (fine offsets
// above 32767 Hz, two-byte options above 0x7FFF); the frequency text keeps the full value.
// A present slot whose TX bytes are not decimal digits gets TX "FFFFFFFF" (no frequency).
void UnpackRadioImage(const RadioImage& image, int radioBandCode, RadioData& record,
                      ModelIdentity& id);

}  // namespace hb
