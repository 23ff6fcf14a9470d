#pragma once
// Reading the radio-information area (0x1F00-0x1FFF of the image) into the radio-information
// fields. The fields are byte strings in a code page; the code page is that of the interface
// language: CP1252 for English, CP936 for Chinese.
#include <string>
#include <string_view>

#include "data/bytes.h"
#include "data/radio_info.h"
#include "lang/text.h"
#include "link/radio_image.h"

namespace hb {

class CodePageDecoder {
  public:
    virtual ~CodePageDecoder() = default;
    // The bytes, in the given Windows code page, as UTF-8.
    virtual std::string toUtf8(std::string_view bytes, int codePage) const = 0;
};

// CP1252 decoded with its own table; every other code page decodes ASCII only and shows each
// other byte as U+FFFD. Enough for English; the platform supplies CP936.
class BuiltInCodePageDecoder : public CodePageDecoder {
  public:
    std::string toUtf8(std::string_view bytes, int codePage) const override;
};

// CP1252 to UTF-8: Latin-1 with its own characters in 0x80-0x9F (the five unassigned bytes
// become the C1 controls of the same number, as Windows does).
std::string cp1252ToUtf8(std::string_view bytes);
// Any text to UTF-8 keeping ASCII and turning every other byte into U+FFFD.
std::string asciiToUtf8(std::string_view bytes);

// 1252 for English, 936 for Chinese.
int codePageOf(Lang lang);

// Fills the eleven fields that come from the radio; RiFirmVer and RiRadioType stay as they
// are. Each field ends at its first 0x00 or 0xFF byte or at its length; trailing spaces are
// removed.
void ParseRadioInfo(const RadioImage& image, Lang lang, const CodePageDecoder& decoder,
                    RadioInfo& info);
// The other way, for a radio that holds these fields: each field's bytes as they stand (ASCII,
// or text already in the radio's code page), cut to the field's length and followed by 0xFF up
// to it. RiFirmVer, RiRadioType and the bytes between the fields are left alone.
void PackRadioInfo(const RadioInfo& info, RadioImage& image);
// The bytes of one field in the image (the member is one of the eleven that come from the
// radio); empty for another member.
MutableBytes radioInfoField(RadioImage& image, std::string RadioInfo::*member);

}  // namespace hb
