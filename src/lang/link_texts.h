#pragma once
// Texts of the transfer progress window and of the serial-port dialog and search.
#include <string_view>

#include "lang/main_texts.h"
#include "lang/text.h"

namespace hb {

namespace progress {
inline constexpr Text CaptionRead{"Read data from radio", "从对讲机读取数据"};
inline constexpr Text CaptionWrite{"Write data to radio", "向对讲机写入数据"};
inline constexpr Text Completion{"Completion percentage:", "完成进度:"};
// The percentage label before the first block: the number 0 and the percent sign.
inline constexpr std::string_view kPercentSign = "%";

// The window caption for a read or a write.
constexpr Text caption(bool reading) {
    return reading ? CaptionRead : CaptionWrite;
}

// Texts of the boxes shown when a procedure of the window meets an unexpected error; the same
// in both languages.
namespace errtag {
inline constexpr std::string_view kSetProgressValue = "SetProgressValueError";
inline constexpr std::string_view kChangShowByLanguage = "ProgressChangShowByLanguageError";
inline constexpr std::string_view kAdjustSize = "ProgressjustSizeError";
inline constexpr std::string_view kFormLoad = "ProgressForm_LoadError";
}  // namespace errtag
}  // namespace progress

namespace port {
inline constexpr Text Caption = label::CommunicationPort;
// Label before the port list.
inline constexpr Text ListLabel = label::PortPrefix;
// List entries read this prefix and the port number in both languages.
inline constexpr std::string_view kEntryPrefix = "COM";
// Progress-window caption while the serial settings are searched.
inline constexpr Text SearchCaption{
    "Search for communication setting,please wait for a few minutes...",
    "正在匹配串口配置，可能需要几分钟，请等待。。。"};

// What the system knows of the adapter behind a port, in the port dialog and hb7210ctl ports.
namespace detail {
inline constexpr Text Description{"Description:", "描述："};
inline constexpr Text Maker{"Maker:", "制造商："};
inline constexpr Text UsbId{"USB ID:", "USB ID："};
inline constexpr Text SerialNumber{"Serial number:", "序列号："};
inline constexpr Text NoDetails{"The system tells nothing about this port's adapter.",
                                "系统未提供此端口适配器的信息。"};
}  // namespace detail
}  // namespace port

}  // namespace hb
