#pragma once
// Interface texts (UTF-8, both languages) as Qt strings.
#include <QString>
#include <string_view>

#include "lang/text.h"

namespace hb {

inline QString qtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString qtText(const Text& text, Lang lang) {
    return qtText(text.in(lang));
}

}  // namespace hb
