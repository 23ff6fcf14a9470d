#pragma once
// Texts the link core shows itself. The message-box texts are in lang/messages.h.
#include "lang/text.h"

namespace hb::linktext {

// Progress-window caption while the serial settings are searched.
inline constexpr Text SearchCaption{
    "Search for communication setting,please wait for a few minutes...",
    "正在匹配串口配置，可能需要几分钟，请等待。。。"};

}  // namespace hb::linktext
