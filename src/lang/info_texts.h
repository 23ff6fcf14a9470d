#pragma once
// Texts of the radio-information window and of the local-information (message texts) window.
#include "lang/text.h"

namespace hb {

namespace info {
// Field labels, named after the radio-information field each one stands beside.
namespace label {
inline constexpr Text RiAreaCode{"Area Code", "销售区号"};
inline constexpr Text RiSerialNo{"Serial Number", "序列号"};
inline constexpr Text RiMakeDate{"Producted Date", "出厂日期"};
inline constexpr Text RiBatchCode{"Manufacture Code", "生产批号"};
inline constexpr Text RiUserCode{"User Code", "客户代码"};
inline constexpr Text RiRepairDate{"Maintained Date", "维修日期"};
inline constexpr Text RiDealerCode{"Dealer Code", "经销商代码"};
inline constexpr Text RiStockDate{"Stock Date", "入库时间"};
inline constexpr Text RiSaleDate{"Sell Date", "销售时间"};
inline constexpr Text RiSeller{"Seller", "经手人"};
inline constexpr Text RiRepairNote{"Maintained", "维修原因"};
// The second label beside the repair note; it has no Chinese text.
inline constexpr Text RiRepairNoteDescription{"Description", ""};
inline constexpr Text RiFirmVer{"Version", "固件版本"};
inline constexpr Text RiRadioType{"Radio Type", "机型"};
// Label of the band shown in the window.
inline constexpr Text Band{"Frequency", "频段"};
}  // namespace label

// Title of the frame around the dealer fields.
inline constexpr Text DealerFrame{"Dealer Information", "销售商信息"};
inline constexpr Text Caption{"Embedded Message", "嵌入信息"};
}  // namespace info

namespace embmsg {
inline constexpr Text Caption{"Local Information", "本机信息"};
// What screen readers call the two text boxes, which have no labels on screen, and what they
// add about typing in them.
inline constexpr Text Line1{"Message line 1", "信息第1行"};
inline constexpr Text Line2{"Message line 2", "信息第2行"};
inline constexpr Text LineRule{"Up to 32 characters; only ASCII characters can be typed.",
                               "最多 32 个字符；只能输入 ASCII 字符。"};
}  // namespace embmsg

}  // namespace hb
