#pragma once
// Texts of the print window. Where no Chinese wording was handed down with the English one,
// the Chinese text here is this program's own and reuses the menu and window wording.
#include "lang/text.h"

namespace hb::print {

inline constexpr Text Title{"HB_7210 Radio Programming Information", "HB_7210 对讲机编程信息"};
inline constexpr Text SelectAll{"Select &All", "全选(&A)"};
inline constexpr Text ClearAll{"&Clear All", "全部清除(&C)"};
inline constexpr Text Set{"&Set", "设置(&S)"};

// The parts of the configuration that can be chosen for printing.
inline constexpr Text ItemChannelInfo{"Channel Information Group", "信道信息组"};
inline constexpr Text ItemOptionFeatures{"Option Features", "可选功能"};
inline constexpr Text ItemLocalInfo{"Local Information", "本机信息"};
inline constexpr Text ItemEmbeddedMessage{"Embedded Message", "嵌入信息"};

// Label of the channel range to print.
inline constexpr Text Range{"Start -- End", "开始 -- 结束"};

// How switched values are printed.
inline constexpr Text On{"ON", "开"};
inline constexpr Text Off{"OFF", "关"};

inline constexpr Text SelectItems{"Please select printing items.", "请选择打印项目。"};

}  // namespace hb::print
