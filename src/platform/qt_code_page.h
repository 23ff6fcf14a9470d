#pragma once
// Radio-information text in a Windows code page, decoded with Qt's code page tables.
#include <string>
#include <string_view>

#include "link/radio_info_area.h"

namespace hb {

// Code pages 936 (GBK) and 1252, and any other that Qt knows as "windows-<n>". Bytes that do
// not form a character of the code page become U+FFFD; an unknown code page falls back to the
// link core's built-in decoder.
class QtCodePageDecoder : public CodePageDecoder {
  public:
    std::string toUtf8(std::string_view bytes, int codePage) const override;
};

}  // namespace hb
