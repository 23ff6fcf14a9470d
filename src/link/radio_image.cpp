#include "link/radio_image.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/bytes.h"
#include "link/frames.h"

namespace hb {
namespace {

using namespace image;

// Slot bytes.
constexpr int kRxDigits = 0;
constexpr int kRxFine = 3;
constexpr int kTxDigits = 5;
constexpr int kTxFine = 8;
constexpr int kFlags = 10;
constexpr int kTypes = 11;
constexpr int kTones = 12;  // DecQt, DecDqt, EncQt, EncDqt

constexpr int kModelCode = kIdentArea + frame::kIdentModelCode;
constexpr int kModelNo = kIdentArea + frame::kIdentModelNo;

constexpr std::string_view kNoFrequency = "FFFFFFFF";
constexpr int kMaxFrequency = 99'999'999;  // eight digits

// Flag bits of slot byte 10.
struct FlagBit {
    std::int16_t ChInfo::*field;
    int bit;
};
constexpr FlagBit kFlagBits[] = {
    {&ChInfo::Busy, 1},    {&ChInfo::Echo, 3},  {&ChInfo::HiCut, 4},
    {&ChInfo::Plus10k, 5}, {&ChInfo::NbAnl, 6}, {&ChInfo::Rb, 7},
};

constexpr OptionByte kOptionTable[] = {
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
    {0x1D6E, ComBusy, OptKind::Bit, 1},
    {0x1D6E, ComEcho, OptKind::Bit, 3},
    {0x1D6E, ComHiCut, OptKind::Bit, 4},
    {0x1D6E, ComPlus10k, OptKind::Bit, 5},
    {0x1D6E, ComNbAnl, OptKind::Bit, 6},
    {0x1D6E, ComRb, OptKind::Bit, 7},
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

std::uint8_t clampByte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 0xFF));
}
int clampBit(int v) {
    return std::clamp(v, 0, 1);
}
std::int16_t clipWord(long long v) {
    return static_cast<std::int16_t>(std::clamp<long long>(v, INT16_MIN, INT16_MAX));
}

// The text as the radio will hold it: eight "F" for no frequency, otherwise cut at its first
// NUL, right-trimmed and padded with "0" to eight characters.
std::string normaliseFrequency(const FixedText<8>& text) {
    std::string s = text.shown();
    if (s.empty() || s == kNoFrequency) return std::string(kNoFrequency);
    s.resize(8, '0');
    return s;
}

bool allDecimalDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Three packed-decimal bytes of digits 1-6 and the fine offset of digit 7 (in 10 Hz).
void packFrequency(std::string_view text, MutableBytes slot, int digitsAt, int fineAt) {
    slot[fineAt] = 0x00;
    slot[fineAt + 1] = 0x00;
    if (text.size() != 8 || !allDecimalDigits(text)) {
        std::fill_n(slot.begin() + digitsAt, 3, 0xFF);
        return;
    }
    for (int i = 0; i < 3; ++i)
        slot[digitsAt + i] = bcdByte(text[2 * i] - '0', text[2 * i + 1] - '0');
    slot[fineAt] = static_cast<std::uint8_t>(text[6] - '0');
}

// Digits 1-6 of three packed-decimal bytes followed by "00"; nothing when a nibble is not a
// decimal digit.
std::optional<long long> unpackDigits(Bytes slot, int at) {
    long long value = 0;
    for (int i = 0; i < 3; ++i) {
        const int hi = slot[at + i] >> 4, lo = slot[at + i] & 0x0F;
        if (hi > 9 || lo > 9) return std::nullopt;
        value = value * 100 + hi * 10 + lo;
    }
    return value * 100;
}

struct Fine {
    int hz;  // 10 × the 15-bit value
    bool subtract;
};
Fine unpackFine(Bytes slot, int at) {
    const int v = ((slot[at + 1] & 0x7F) << 8) | slot[at];
    return {10 * v, (slot[at + 1] & 0x80) != 0};
}

std::string frequencyText(long long hz) {
    return std::to_string(std::clamp<long long>(hz, 0, kMaxFrequency));
}

void setBit(RadioImage& img, int base, int group, int channel, int value) {
    if (value)
        img[base + bitmapByte(group, channel)] |=
            static_cast<std::uint8_t>(1u << bitmapBit(channel));
}
int getBit(const RadioImage& img, int base, int group, int channel) {
    return (img[base + bitmapByte(group, channel)] >> bitmapBit(channel)) & 1;
}

void packChannel(ChInfo& e, int group, int channel, RadioImage& img) {
    const MutableBytes slot(img.data() + slotAddress(group, channel), kSlotSize);
    const std::string rx = normaliseFrequency(e.RxFre);
    const std::string tx = normaliseFrequency(e.TxFre);
    e.RxFre.set(rx);
    e.TxFre.set(tx);
    packFrequency(rx, slot, kRxDigits, kRxFine);
    packFrequency(tx, slot, kTxDigits, kTxFine);

    int flags = 0;
    for (const FlagBit& f : kFlagBits) flags |= clampBit(e.*f.field) << f.bit;
    slot[kFlags] = static_cast<std::uint8_t>(flags);
    slot[kTypes] = static_cast<std::uint8_t>(4 * std::clamp<int>(e.EncType, 0, 3) +
                                             std::clamp<int>(e.DecType, 0, 3));
    slot[kTones + 0] = clampByte(e.DecQt);
    slot[kTones + 1] = clampByte(e.DecDqt);
    slot[kTones + 2] = clampByte(e.EncQt);
    slot[kTones + 3] = clampByte(e.EncDqt);

    setBit(img, kPresentBitmap, group, channel, 1);
    setBit(img, kScanBitmap, group, channel, clampBit(e.Scan));
}

void packOptions(const RadioData& record, RadioImage& img) {
    // Bit bytes are the sums of their bits, whatever the cleared image held.
    for (const OptionByte& o : kOptionTable)
        if (o.kind == OptKind::Bit) img[o.address] = 0;
    for (const OptionByte& o : kOptionTable) {
        const int v = record.Opt[o.word];
        switch (o.kind) {
            case OptKind::Byte:
            case OptKind::ByteUpTo63:
                img[o.address] = clampByte(v);
                break;
            case OptKind::Word:
                putU16be(img, o.address, static_cast<std::uint16_t>(std::clamp(v, 0, 0x7FFF)));
                break;
            case OptKind::Bit:
                img[o.address] |= static_cast<std::uint8_t>(clampBit(v) << o.bit);
                break;
        }
    }
}

void packMessage(FixedText<32>& line, RadioImage& img, int at) {
    const std::string s = line.shown();
    line.set(s);
    for (int i = 0; i < kMsgLineSize; ++i)
        img[at + i] = i < static_cast<int>(s.size()) ? static_cast<std::uint8_t>(s[i]) : 0xFF;
}

// Returns false when the slot holds no RX frequency, so it is no channel after all.
bool unpackChannel(Bytes slot, ChInfo& e) {
    const auto rx = unpackDigits(slot, kRxDigits);
    if (!rx) return false;
    const Fine rxFine = unpackFine(slot, kRxFine);
    e.RxFine = clipWord(rxFine.hz);
    e.RxFre.set(frequencyText(rxFine.subtract ? *rx - rxFine.hz : *rx + rxFine.hz));

    const Fine txFine = unpackFine(slot, kTxFine);
    e.TxFine = clipWord(txFine.hz);
    if (const auto tx = unpackDigits(slot, kTxDigits))
        e.TxFre.set(frequencyText(txFine.subtract ? *tx - txFine.hz : *tx + txFine.hz));
    else
        e.TxFre.set(kNoFrequency);

    for (const FlagBit& f : kFlagBits)
        e.*f.field = static_cast<std::int16_t>((slot[kFlags] >> f.bit) & 1);
    e.DecType = static_cast<std::int16_t>(slot[kTypes] & 0x03);
    e.EncType = static_cast<std::int16_t>((slot[kTypes] >> 2) & 0x03);
    e.DecQt = slot[kTones + 0];
    e.DecDqt = slot[kTones + 1];
    e.EncQt = slot[kTones + 2];
    e.EncDqt = slot[kTones + 3];
    return true;
}

void unpackChannels(const RadioImage& img, RadioData& record) {
    for (int g = 0; g < kGroups; ++g) {
        int count = 0;
        for (int c = 1; c <= kChannelsPerGroup; ++c) {
            if (!getBit(img, kPresentBitmap, g, c)) continue;
            ChInfo& e = record.Ch[g][count];
            e.ChNo = static_cast<std::int16_t>(c);
            e.ChUsed = 1;
            e.Scan = static_cast<std::int16_t>(getBit(img, kScanBitmap, g, c));
            if (unpackChannel(Bytes(img.data() + slotAddress(g, c), kSlotSize), e)) ++count;
        }
        record.BandChCount[g] = static_cast<std::int16_t>(count);
    }
}

void unpackModel(const RadioImage& img, int radioBandCode, RadioData& record, ModelIdentity& id) {
    std::string code;
    for (std::size_t i = 0; i < frame::kIdentTextSize; ++i) {
        const std::uint8_t b = img[kModelCode + i];
        code.push_back(b == 0xFF ? '\0' : static_cast<char>(b));
    }
    record.Model.ModelCode.set(code);
    record.Model.ModelNo = img[kModelNo];
    record.Model.BandType = clipWord(radioBandCode);
    const std::string type = record.Model.ModelCode.code();
    id.ModelType = type.empty() ? "KQ47" : type;
    id.setBand(bandTextOf(record.Model.BandType));
}

void unpackMessage(const RadioImage& img, int at, FixedText<32>& line) {
    std::string s;
    for (int i = 0; i < kMsgLineSize && img[at + i] != 0xFF; ++i)
        s.push_back(static_cast<char>(img[at + i]));
    line.setWithNul(s);
}

void unpackOptions(const RadioImage& img, RadioData& record) {
    for (const OptionByte& o : kOptionTable) {
        const int b = img[o.address];
        int v = b;
        switch (o.kind) {
            case OptKind::Byte:
                break;
            case OptKind::ByteUpTo63:
                v = b > 63 ? 0 : b;
                break;
            case OptKind::Word:
                v = u16be(img, o.address);
                break;
            case OptKind::Bit:
                v = (b >> o.bit) & 1;
                break;
        }
        record.Opt[o.word] = clipWord(v);
    }
}

}  // namespace

std::span<const OptionByte> optionTable() {
    return kOptionTable;
}

void ClearRadioImage(RadioImage& image) {
    image.fill(0xFF);
    std::fill(image.begin() + kPresentBitmap, image.begin() + kOptions, 0x00);
}

void PackRadioImage(RadioData& record, RadioImage& image) {
    for (int g = 0; g < kGroups; ++g) {
        const int count = record.channelCount(g);
        for (int k = 1; k <= count; ++k) {
            ChInfo& e = record.Ch[g][k - 1];
            if (e.ChNo < 1 || e.ChNo > kChannelsPerGroup) continue;
            packChannel(e, g, e.ChNo, image);
        }
    }
    packOptions(record, image);
    packMessage(record.MsgLine1, image, kMsgLine1);
    packMessage(record.MsgLine2, image, kMsgLine2);
}

void UnpackRadioImage(const RadioImage& image, int radioBandCode, RadioData& record,
                      ModelIdentity& id) {
    unpackChannels(image, record);
    unpackModel(image, radioBandCode, record, id);
    unpackMessage(image, kMsgLine1, record.MsgLine1);
    unpackMessage(image, kMsgLine2, record.MsgLine2);
    unpackOptions(image, record);
}

}  // namespace hb
