#pragma once
// The layout of the radio memory image, declared once: the map of its areas, the 18 bytes of a
// channel slot, the option bytes and the fields of the radio-information area. Packing and
// unpacking (radio_image.cpp) walk the tables in both directions; the transfer windows end where
// the map says. Bytes are unsigned; 16-bit values are stored high byte first; frequencies are
// packed decimal digits.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "data/channel_switches.h"
#include "data/radio_data.h"
#include "data/radio_info.h"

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
// Reads and writes of the configuration stop here (exclusive), just after message line 2.
inline constexpr int kTransferEnd = kMsgLine2 + kMsgLineSize;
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

// How a field of a channel entry sits in the 18 bytes of its slot.
enum class SlotKind {
    BcdDigits,   // digits 1-6 of a frequency text, two per byte, packed decimal
    FineOffset,  // the 10 Hz part of the frequency just before it: a 15-bit count of 10 Hz,
                 // low byte first, bit 15 set to subtract
    Bits,        // `bits` bits from bit `bit` of a byte shared with other fields
    Byte,        // one byte, 0-255
    Unused,      // left as cleared (0xFF), never read
};
// One field of a slot; the slot* makers below fill in what each kind needs.
struct SlotField {
    int offset;
    int width;  // bytes
    SlotKind kind;
    const char* name;
    std::int16_t ChInfo::*word = nullptr;  // Bits, Byte, FineOffset
    FixedText<8> ChInfo::*text = nullptr;  // BcdDigits, and the frequency a FineOffset refines
    int bit = 0;                           // Bits
    int bits = 0;                          // Bits
    // BcdDigits: a present slot without these digits is no channel.
    bool required = false;
};

namespace image {

constexpr SlotField slotDigits(int at, const char* name, FixedText<8> ChInfo::*text,
                               bool required = false) {
    return {at, 3, SlotKind::BcdDigits, name, nullptr, text, 0, 0, required};
}
constexpr SlotField slotFine(int at, const char* name, std::int16_t ChInfo::*word,
                             FixedText<8> ChInfo::*text) {
    return {at, 2, SlotKind::FineOffset, name, word, text};
}
constexpr SlotField slotBits(int at, int bit, int count, const char* name,
                             std::int16_t ChInfo::*word) {
    return {at, 1, SlotKind::Bits, name, word, nullptr, bit, count};
}
constexpr SlotField slotByte(int at, const char* name, std::int16_t ChInfo::*word) {
    return {at, 1, SlotKind::Byte, name, word};
}
constexpr SlotField slotUnused(int at, int width) {
    return {at, width, SlotKind::Unused, "unused"};
}

// Table parts put together in order: the fields before, the six switch bits of one byte (made
// by `bit`), the fields after.
template <class Field, std::size_t Before, std::size_t After, class Bit>
constexpr auto withSwitchBits(const Field (&before)[Before], Bit bit, const Field (&after)[After]) {
    std::array<Field, Before + kChannelSwitches.size() + After> out{};
    std::size_t n = 0;
    for (const Field& f : before) out[n++] = f;
    for (const ChannelSwitch& s : kChannelSwitches) out[n++] = bit(s);
    for (const Field& f : after) out[n++] = f;
    return out;
}

// The 18 bytes of a channel slot, in offset order; byte 10 holds the function switches.
// clang-format off
inline constexpr SlotField kSlotFieldsBefore[] = {
    slotDigits(0, "RxFre", &ChInfo::RxFre, true),  // required: without it no channel
    slotFine(3, "RxFine", &ChInfo::RxFine, &ChInfo::RxFre),
    slotDigits(5, "TxFre", &ChInfo::TxFre),
    slotFine(8, "TxFine", &ChInfo::TxFine, &ChInfo::TxFre),
};
inline constexpr SlotField kSlotFieldsAfter[] = {
    slotBits(11, 0, 2, "DecType", &ChInfo::DecType),
    slotBits(11, 2, 2, "EncType", &ChInfo::EncType),
    slotByte(12, "DecQt", &ChInfo::DecQt),
    slotByte(13, "DecDqt", &ChInfo::DecDqt),
    slotByte(14, "EncQt", &ChInfo::EncQt),
    slotByte(15, "EncDqt", &ChInfo::EncDqt),
    slotUnused(16, 2),
};
// clang-format on
inline constexpr auto kSlotFields = withSwitchBits(
    kSlotFieldsBefore,
    [](const ChannelSwitch& s) { return slotBits(10, s.imageBit, 1, s.name, s.field); },
    kSlotFieldsAfter);

}  // namespace image

inline std::span<const SlotField> slotTable() {
    return image::kSlotFields;
}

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
// The option bytes. Opt(19) has no place in the image; byte 0x1D6E holds the radio-wide
// function switches.
namespace image {
inline constexpr int kCommonSwitches = 0x1D6E;
inline constexpr OptionByte kOptionBytesBefore[] = {
    {0x1D60, Tot, OptKind::Byte},
    {0x1D61, RbFreq, OptKind::Word},
    {0x1D63, RbTime, OptKind::Byte},
    {0x1D64, CwSideTone, OptKind::Word},
    {0x1D66, FreqStep, OptKind::Byte},
    {0x1D67, ScanResumeTime, OptKind::Byte},
    {0x1D68, LcdDisplayTx, OptKind::Byte},
    {0x1D69, SwrProtectValue, OptKind::Byte},
    {0x1D6A, BattProtectMax, OptKind::Byte},
    {0x1D6B, BattProtectMin, OptKind::Byte},
    {0x1D6C, LsbEnable, OptKind::Bit, 0},
    {0x1D6C, UsbEnable, OptKind::Bit, 1},
    {0x1D6C, FmEnable, OptKind::Bit, 2},
    {0x1D6C, AmEnable, OptKind::Bit, 3},
    {0x1D6C, PaEnable, OptKind::Bit, 4},
    {0x1D6C, CwEnable, OptKind::Bit, 5},
    {0x1D6D, SingleChgData, OptKind::Byte},
};
inline constexpr OptionByte kOptionBytesAfter[] = {
    {0x1D6F, SingleChgFreq, OptKind::Byte},
    {0x1D70, LcdDisplay, OptKind::Byte},
    {0x1D71, ScanMode, OptKind::Byte},
    {0x1D72, 21, OptKind::Byte},
    {0x1D73, 22, OptKind::Byte},
    {0x1D74, 23, OptKind::Byte},
    {0x1D75, 24, OptKind::Byte},
    {0x1D76, 25, OptKind::Byte},
    {0x1D77, 26, OptKind::Byte},
    {0x1D78, 27, OptKind::Byte},
    {0x1D79, 28, OptKind::Byte},
    {0x1D7A, 29, OptKind::Byte},
    {0x1D7B, SwrProtectEn, OptKind::Byte},
    {0x1D7C, DcProtectEn, OptKind::Byte},
    {0x1D7D, SingleTone, OptKind::Word},
    {0x1D80, ClarifierMode, OptKind::Byte},
    {0x1D81, PushMode, OptKind::Byte},
    {0x1D82, MicGain, OptKind::Byte},
    {0x1D83, MonGain, OptKind::Byte},
    {0x1D84, CwSideVol, OptKind::ByteUpTo63},
    {0x1D85, BeepVol, OptKind::ByteUpTo63},
    {0x1D86, VoxLevel, OptKind::Byte},
    {0x1D87, VoxTime, OptKind::Byte},
    {0x1D88, TxGate, OptKind::Byte},
    {0x1D89, RxNc, OptKind::Byte},
    {0x1D8A, NrBypass, OptKind::Byte},
    {0x1D8B, MicType, OptKind::Byte},
};
inline constexpr auto kOptionBytes = withSwitchBits(
    kOptionBytesBefore,
    [](const ChannelSwitch& s) {
        return OptionByte{kCommonSwitches, s.radioWide, OptKind::Bit, s.imageBit};
    },
    kOptionBytesAfter);
}  // namespace image

// The radio-information area (0x1F00-0x1FFF), field by field: the offset from its start and the
// length. A field ends at its first 0x00 or 0xFF byte or at its length; the bytes between the
// fields are not read. RiFirmVer and RiRadioType have no place here.
namespace image {
struct RadioInfoField {
    std::string RadioInfo::*member;
    int offset;
    int length;
};
inline constexpr RadioInfoField kRadioInfoFields[] = {
    {&RadioInfo::RiAreaCode, 0x08, 4},    {&RadioInfo::RiSerialNo, 0x10, 16},
    {&RadioInfo::RiMakeDate, 0x20, 16},   {&RadioInfo::RiBatchCode, 0x30, 8},
    {&RadioInfo::RiUserCode, 0x38, 4},    {&RadioInfo::RiRepairDate, 0x40, 16},
    {&RadioInfo::RiDealerCode, 0x50, 16}, {&RadioInfo::RiStockDate, 0x60, 16},
    {&RadioInfo::RiSaleDate, 0x70, 16},   {&RadioInfo::RiSeller, 0x80, 16},
    {&RadioInfo::RiRepairNote, 0x90, 96},
};
}  // namespace image

inline std::span<const OptionByte> optionTable() {
    return image::kOptionBytes;
}

}  // namespace hb
