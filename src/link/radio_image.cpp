#include "link/radio_image.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/bytes.h"
#include "link/frames.h"

namespace hb {
namespace {

using namespace image;

constexpr int kModelCode = kIdentArea + frame::kIdentModelCode;
constexpr int kModelNo = kIdentArea + frame::kIdentModelNo;

constexpr std::string_view kNoFrequency = "FFFFFFFF";
constexpr std::size_t kFrequencyTextSize = 8;
constexpr int kMaxFrequency = 99'999'999;  // eight digits

std::uint8_t clampByte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 0xFF));
}
std::int16_t clipWord(long long v) {
    return static_cast<std::int16_t>(std::clamp<long long>(v, INT16_MIN, INT16_MAX));
}

// `count` bits from `bit` of a byte shared with other fields. Writing ORs the value, clamped
// to what the bits hold, into a byte the caller has cleared.
int bitMask(int count) {
    return (1 << count) - 1;
}
void putBits(std::uint8_t& byte, int bit, int count, int value) {
    byte |= static_cast<std::uint8_t>(std::clamp(value, 0, bitMask(count)) << bit);
}
int getBits(std::uint8_t byte, int bit, int count) {
    return (byte >> bit) & bitMask(count);
}

// The text as the radio will hold it: eight "F" for no frequency, otherwise cut at its first
// NUL, right-trimmed and padded with "0" to eight characters.
std::string normaliseFrequency(const FixedText<8>& text) {
    std::string s = text.shown();
    if (s.empty() || s == kNoFrequency) return std::string(kNoFrequency);
    s.resize(kFrequencyTextSize, '0');
    return s;
}

bool isFrequencyText(std::string_view s) {
    return s.size() == kFrequencyTextSize &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The leading digits of a frequency text, two per byte; 0xFF bytes for no frequency.
void putDigits(std::string_view text, MutableBytes b) {
    if (!isFrequencyText(text)) {
        std::fill(b.begin(), b.end(), 0xFF);
        return;
    }
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = bcdByte(text[2 * i] - '0', text[2 * i + 1] - '0');
}
// The leading digits, followed by "0" up to eight digits; nothing when a nibble is not a digit.
std::optional<long long> getDigits(Bytes b) {
    long long value = 0;
    for (const std::uint8_t byte : b) {
        const auto pair = bcdValue(byte);
        if (!pair) return std::nullopt;
        value = value * 100 + *pair;
    }
    for (std::size_t i = 2 * b.size(); i < kFrequencyTextSize; ++i) value *= 10;
    return value;
}

constexpr std::uint16_t kSubtract = 0x8000;
// The radio keeps the 10 Hz digit of a frequency (its seventh) as the fine offset; the 1 Hz
// digit is lost.
void putFine(std::string_view text, MutableBytes b) {
    putU16le(b, 0, static_cast<std::uint16_t>(isFrequencyText(text) ? text[6] - '0' : 0));
}
struct Fine {
    int hz;  // 10 × the 15-bit value
    bool subtract;
    long long appliedTo(long long frequency) const {
        return subtract ? frequency - hz : frequency + hz;
    }
};
Fine getFine(Bytes b) {
    const std::uint16_t v = u16le(b, 0);
    return {10 * (v & ~kSubtract), (v & kSubtract) != 0};
}

std::string frequencyText(long long hz) {
    return std::to_string(std::clamp<long long>(hz, 0, kMaxFrequency));
}

void setBit(RadioImage& img, int base, int group, int channel, int value) {
    putBits(img[base + bitmapByte(group, channel)], bitmapBit(channel), 1, value);
}
int getBit(const RadioImage& img, int base, int group, int channel) {
    return getBits(img[base + bitmapByte(group, channel)], bitmapBit(channel), 1);
}

// The fields of a channel entry into its slot. The frequency texts are normalised and stored
// back into the entry, as the radio will hold them.
void packSlot(ChInfo& e, MutableBytes slot) {
    for (const SlotField& f : kSlotFields) {
        // Bytes of bits are the sums of their bits, whatever the cleared image held.
        if (f.kind == SlotKind::Bits) slot[f.offset] = 0;
        if (f.kind == SlotKind::BcdDigits) (e.*f.text).set(normaliseFrequency(e.*f.text));
    }
    for (const SlotField& f : kSlotFields) {
        const MutableBytes b = slot.subspan(f.offset, f.width);
        switch (f.kind) {
            case SlotKind::BcdDigits:
                putDigits((e.*f.text).view(), b);
                break;
            case SlotKind::FineOffset:
                putFine((e.*f.text).view(), b);
                break;
            case SlotKind::Bits:
                putBits(b[0], f.bit, f.bits, e.*f.word);
                break;
            case SlotKind::Byte:
                b[0] = clampByte(e.*f.word);
                break;
            case SlotKind::Unused:
                break;
        }
    }
}

// The fields of a slot into a channel entry, in table order (each frequency's digits are
// followed by its fine offset, which completes the text). False when a required frequency has
// no digits: the slot is no channel, and the fields after that one are left as they were.
bool unpackSlot(Bytes slot, ChInfo& e) {
    std::optional<long long> frequency;  // the digits just read, for the fine offset after them
    for (const SlotField& f : kSlotFields) {
        const Bytes b = slot.subspan(f.offset, f.width);
        switch (f.kind) {
            case SlotKind::BcdDigits:
                frequency = getDigits(b);
                if (!frequency && f.required) return false;
                if (!frequency) (e.*f.text).set(kNoFrequency);
                break;
            case SlotKind::FineOffset: {
                const Fine fineOffset = getFine(b);
                e.*f.word = clipWord(fineOffset.hz);
                if (frequency) (e.*f.text).set(frequencyText(fineOffset.appliedTo(*frequency)));
                break;
            }
            case SlotKind::Bits:
                e.*f.word = static_cast<std::int16_t>(getBits(b[0], f.bit, f.bits));
                break;
            case SlotKind::Byte:
                e.*f.word = b[0];
                break;
            case SlotKind::Unused:
                break;
        }
    }
    return true;
}

void packChannel(ChInfo& e, int group, int channel, RadioImage& img) {
    packSlot(e, MutableBytes(img.data() + slotAddress(group, channel), kSlotSize));
    setBit(img, kPresentBitmap, group, channel, 1);
    setBit(img, kScanBitmap, group, channel, e.Scan);
}

void packOptions(const RadioData& record, RadioImage& img) {
    // Bit bytes are the sums of their bits, whatever the cleared image held.
    for (const OptionByte& o : kOptionBytes)
        if (o.kind == OptKind::Bit) img[o.address] = 0;
    for (const OptionByte& o : kOptionBytes) {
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
                putBits(img[o.address], o.bit, 1, v);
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

void unpackChannels(const RadioImage& img, RadioData& record) {
    for (int g = 0; g < kGroups; ++g) {
        int count = 0;
        for (int c = 1; c <= kChannelsPerGroup; ++c) {
            if (!getBit(img, kPresentBitmap, g, c)) continue;
            ChInfo& e = record.Ch[g][count];
            e.ChNo = static_cast<std::int16_t>(c);
            e.ChUsed = 1;
            e.Scan = static_cast<std::int16_t>(getBit(img, kScanBitmap, g, c));
            if (unpackSlot(Bytes(img.data() + slotAddress(g, c), kSlotSize), e)) ++count;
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
    for (const OptionByte& o : kOptionBytes) {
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
                v = getBits(static_cast<std::uint8_t>(b), o.bit, 1);
                break;
        }
        record.Opt[o.word] = clipWord(v);
    }
}

}  // namespace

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
