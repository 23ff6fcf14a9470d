/*
 * Converts the radio-information area of an image to and from RadioInfo strings by walking
 * image::kRadioInfoFields, whose entries pair each member pointer with an offset and a length.
 * Parsing ends each field at 0x00 or 0xFF and decodes it through the caller's CodePageDecoder in
 * the code page of the interface language. Packing copies each string's bytes and pads the rest of
 * the field with 0xFF.
 */
#include "link/radio_info_area.h"

#include <algorithm>
#include <array>

#include "data/bytes.h"
#include "data/fixed_text.h"
#include "data/utf8.h"

namespace hb {
namespace {

// Code points of CP1252 bytes 0x80-0x9F; the unassigned ones keep their own number.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uint8_t kUnwritten = 0xFF;
using image::RadioInfoField;

MutableBytes fieldBytes(RadioImage& image, const RadioInfoField& f) {
    return MutableBytes(image).subspan(image::kRadioInfo + f.offset, f.length);
}
Bytes fieldBytes(const RadioImage& image, const RadioInfoField& f) {
    return Bytes(image).subspan(image::kRadioInfo + f.offset, f.length);
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes 0x80-0x9F take their code point from the table, and every other byte is its own
        // code point.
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
    // Any code page other than 1252, including 936, decodes as ASCII, with U+FFFD for each byte of
    // 0x80 and above.
    return codePage == 1252 ? cp1252ToUtf8(bytes) : asciiToUtf8(bytes);
}

int codePageOf(Lang lang) {
    return lang == Lang::Chinese ? 936 : 1252;
}

void ParseRadioInfo(const RadioImage& image, Lang lang, const CodePageDecoder& decoder,
                    RadioInfo& info) {
    const int codePage = codePageOf(lang);
    for (const RadioInfoField& f : image::kRadioInfoFields) {
        std::string bytes;
        for (const std::uint8_t b : fieldBytes(image, f)) {
            // A field the radio never wrote (all 0xFF) reads as empty, and a field filled to its
            // full length is read whole.
            if (b == 0x00 || b == kUnwritten) break;
            bytes.push_back(static_cast<char>(b));
        }
        info.*f.member = std::string(shownText(decoder.toUtf8(bytes, codePage)));
    }
}

void PackRadioInfo(const RadioInfo& info, RadioImage& image) {
    for (const RadioInfoField& f : image::kRadioInfoFields) {
        const std::string& text = info.*f.member;
        const MutableBytes b = fieldBytes(image, f);
        const std::size_t n = std::min(text.size(), b.size());
        std::copy_n(text.begin(), n, b.begin());
        // For example, "AB" in a 4-byte field gives 'A' 'B' FF FF. A longer text is cut to the
        // field, so it has no terminator and reads back whole.
        std::fill(b.begin() + static_cast<std::ptrdiff_t>(n), b.end(), kUnwritten);
    }
}

MutableBytes radioInfoField(RadioImage& image, std::string RadioInfo::*member) {
    for (const RadioInfoField& f : image::kRadioInfoFields)
        if (f.member == member) return fieldBytes(image, f);
    return {};
}

}  // namespace hb
