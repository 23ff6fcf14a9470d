#pragma once
// A text of the interface in both languages, and the language index that picks one.
#include <string>
#include <string_view>

namespace hb {

// Values are the language index stored in the settings file.
enum class Lang : int { English = 1, Chinese = 2 };

// Parses a stored language index; anything but 2 is English.
constexpr Lang langFromIndex(int index) {
    return index == 2 ? Lang::Chinese : Lang::English;
}
constexpr int langIndex(Lang lang) {
    return static_cast<int>(lang);
}

struct Text {
    std::string_view en;
    std::string_view zh;
    constexpr std::string_view in(Lang lang) const { return lang == Lang::Chinese ? zh : en; }
    std::string str(Lang lang) const { return std::string(in(lang)); }
};

// Line break used inside composed message-box texts.
inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace hb
