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

// The print window: its caption, the group entry that stands for every group, the buttons
// beside Print, the file-type filter of Save as PDF, and the note beside the radio-information
// item while nothing has been read.
inline constexpr Text Caption{"Print", "打印"};
inline constexpr Text AllGroups{"All", "全部"};
inline constexpr Text Preview{"Pre&view", "预览(&V)"};
inline constexpr Text SavePdf{"Save as P&DF", "另存为 PDF(&D)"};
inline constexpr Text PdfFilter{"PDF Files (*.pdf)", "PDF 文件 (*.pdf)"};
inline constexpr Text RadioInfoNotRead{"Not read since the program started.", "本次运行尚未读取。"};

// Problems with the channel range.
inline constexpr Text RangeOutside{"Start and End must be channel numbers from 1 to 60.",
                                   "开始和结束必须是 1 到 60 之间的信道号。"};
inline constexpr Text RangeReversed{"Start must not be greater than End.", "开始不能大于结束。"};

// The printout: the label of the date it was printed, the line under a channel group that has
// no channel in the range.
inline constexpr Text DatePrinted{"Date Printed", "打印日期"};
inline constexpr Text NoChannels{"No channels in this range.", "此范围内没有信道。"};

// The command line's print verb: an item, group or paper name it does not know, each followed
// by the name given.
inline constexpr Text UnknownItem{"Unknown print item (use channels, options, local):",
                                  "未知的打印项目（可用 channels、options、local）："};
inline constexpr Text UnknownGroup{"Unknown group (use A to F or all):",
                                   "未知的组（可用 A 到 F 或 all）："};
inline constexpr Text UnknownPaper{"Unknown page size (use a4 or letter):",
                                   "未知的纸张尺寸（可用 a4 或 letter）："};

}  // namespace hb::print
