/*
 * Decodes the fixed byte fields of an image's radio-information area into RadioInfo strings and
 * writes them back. kFields pairs each member pointer with an offset and a length inside the area,
 * and ParseRadioInfo, PackRadioInfo and radioInfoField all walk that table. Decoding goes through
 * a CodePageDecoder passed in, in the code page that codePageOf picks for the interface language.
 */
#include "link/radio_info.h"

#include <algorithm>
#include <array>

#include "data/bytes.h"
#include "data/fixed_text.h"

namespace hb {
namespace {

// Code points of CP1252 bytes 0x80-0x9F; the unassigned ones keep their own number.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kReplacement = 0xFFFD;

// Three bytes at most are enough here because every code point passed in this file is below
// 0x10000: a byte below 0x100, a table entry or U+FFFD. For example, 0xE9 gives C3 A9 and 0x20AC
// gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The fields of the radio-information area, by offset from its start. A field ends at its
// first 0x00 or 0xFF byte or at its length.
struct Field {
    std::string RadioInfo::*member;
    int offset;
    int length;
};
// The fields lie between offsets 0x08 and 0xF0 of the area, and bytes outside them, such as
// 0x0C-0x0F, are never read or written by this code.
constexpr Field kFields[] = {
    {&RadioInfo::RiAreaCode, 0x08, 4},    {&RadioInfo::RiSerialNo, 0x10, 16},
    {&RadioInfo::RiMakeDate, 0x20, 16},   {&RadioInfo::RiBatchCode, 0x30, 8},
    {&RadioInfo::RiUserCode, 0x38, 4},    {&RadioInfo::RiRepairDate, 0x40, 16},
    {&RadioInfo::RiDealerCode, 0x50, 16}, {&RadioInfo::RiStockDate, 0x60, 16},
    {&RadioInfo::RiSaleDate, 0x70, 16},   {&RadioInfo::RiSeller, 0x80, 16},
    {&RadioInfo::RiRepairNote, 0x90, 96},
};
constexpr std::uint8_t kUnwritten = 0xFF;

MutableBytes fieldBytes(RadioImage& image, const Field& f) {
    return MutableBytes(image).subspan(image::kRadioInfo + f.offset, f.length);
}
Bytes fieldBytes(const RadioImage& image, const Field& f) {
    return Bytes(image).subspan(image::kRadioInfo + f.offset, f.length);
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Only bytes 0x80-0x9F go through the table; every other byte is its own code point, as in
        // Latin-1.
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char32_t{b});
    }
    return out;
}

std::string asciiToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b < 0x80 ? char32_t{b} : kReplacement);
    }
    return out;
}

std::string BuiltInCodePageDecoder::toUtf8(std::string_view bytes, int codePage) const {
    return codePage == 1252 ? cp1252ToUtf8(bytes) : asciiToUtf8(bytes);
}

int codePageOf(Lang lang) {
    return lang == Lang::Chinese ? 936 : 1252;
}

void ParseRadioInfo(const RadioImage& image, Lang lang, const CodePageDecoder& decoder,
                    RadioInfo& info) {
    const int codePage = codePageOf(lang);
    for (const Field& f : kFields) {
        std::string bytes;
        for (const std::uint8_t b : fieldBytes(image, f)) {
            // Both 0x00 and 0xFF end a field, so a field the radio never wrote (all 0xFF) reads as
            // empty, and a field filled to its full length has no terminator and is read whole.
            if (b == 0x00 || b == kUnwritten) break;
            bytes.push_back(static_cast<char>(b));
        }
        info.*f.member = std::string(shownText(decoder.toUtf8(bytes, codePage)));
    }
}

void PackRadioInfo(const RadioInfo& info, RadioImage& image) {
    for (const Field& f : kFields) {
        const std::string& text = info.*f.member;
        const MutableBytes b = fieldBytes(image, f);
        const std::size_t n = std::min(text.size(), b.size());
        std::copy_n(text.begin(), n, b.begin());
        // The text's bytes are copied as they stand, with no conversion from UTF-8. For example,
        // "AB" in a 4-byte field gives 'A' 'B' FF FF, and a longer text is cut to the field's
        // length.
        std::fill(b.begin() + static_cast<std::ptrdiff_t>(n), b.end(), kUnwritten);
    }
}

MutableBytes radioInfoField(RadioImage& image, std::string RadioInfo::*member) {
    for (const Field& f : kFields)
        if (f.member == member) return fieldBytes(image, f);
    // A member that is not in kFields gets an empty span, so a caller that writes into the result
    // must first check its size.
    return {};
}

}  // namespace hb
