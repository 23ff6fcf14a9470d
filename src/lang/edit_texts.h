#pragma once
// Texts of undo and redo, of the row commands of the channel table and of filling a group.
// Placeholders %1, %2, ... are filled in by the wording functions (data/exchange_words.h).
// These texts are this program's own; the Chinese follows the wording of the menus.
#include <array>

#include "lang/text.h"

namespace hb::edit {

// Edit menu and the row headers' context menu. The access keys are unique in the Edit menu,
// beside those of its editors (C, O, K, S, I, M).
inline constexpr Text Undo{"&Undo", "撤销(&U)"};
inline constexpr Text Redo{"&Redo", "重做(&R)"};
// With the name of the step that would be undone or redone.
inline constexpr Text UndoStep{"&Undo %1", "撤销 %1(&U)"};
inline constexpr Text RedoStep{"&Redo %1", "重做 %1(&R)"};
inline constexpr Text CutRows{"Cu&t Rows", "剪切行(&T)"};
inline constexpr Text CopyRows{"Cop&y Rows", "复制行(&Y)"};
inline constexpr Text PasteRows{"&Paste Rows", "粘贴行(&P)"};
inline constexpr Text DeleteRows{"&Delete Rows", "删除行(&D)"};
inline constexpr Text InsertRow{"Insert &Empty Row", "插入空行(&E)"};
inline constexpr Text MoveRowsUp{"Mo&ve Rows Up", "上移行(&V)"};
inline constexpr Text MoveRowsDown{"Move Rows Do&wn", "下移行(&W)"};
inline constexpr Text SortByRx{"Sort Group &by RX Frequency", "按接收频率排序本组(&B)"};
inline constexpr Text FillGroup{"&Fill Channels...", "填充信道(&F)..."};

// Names of the steps, as the Edit menu shows them after Undo and Redo.
namespace step {
// %1 the column, %2 the channel number, %3 the group.
inline constexpr Text EditCell{"Edit %1 of channel %2 (%3)", "编辑信道 %2 (%3) 的%1"};
// %1 the label or caption of the control.
inline constexpr Text Change{"Change %1", "更改%1"};
// %1 the line, 1 or 2.
inline constexpr Text EditMessageLine{"Edit Local Information line %1", "编辑本机信息第 %1 行"};
// %1 the group.
inline constexpr Text CutRows{"Cut Rows (%1)", "剪切行 (%1)"};
inline constexpr Text PasteRows{"Paste Rows (%1)", "粘贴行 (%1)"};
inline constexpr Text DeleteRows{"Delete Rows (%1)", "删除行 (%1)"};
inline constexpr Text MoveRowsUp{"Move Rows Up (%1)", "上移行 (%1)"};
inline constexpr Text MoveRowsDown{"Move Rows Down (%1)", "下移行 (%1)"};
inline constexpr Text SortByRx{"Sort by RX Frequency (%1)", "按接收频率排序 (%1)"};
// %1 the row, %2 the group.
inline constexpr Text InsertRow{"Insert Row %1 (%2)", "插入行 %1 (%2)"};
// %1 and %2 the first and last channel, %3 the group.
inline constexpr Text Fill{"Fill Channels %1-%2 (%3)", "填充信道 %1-%2 (%3)"};
inline constexpr Text NewDocument{"New Configuration", "新建配置"};
inline constexpr Text BandChange{"Change Frequency Band", "更改频段"};
inline constexpr Text InitialSetting{"Initial Setting", "初始化设置"};
}  // namespace step

// The grid columns 1 to 11 in step names, RX first.
inline constexpr std::array<Text, 11> kColumnNames{Text{"RX", "接收频率"},
                                                   Text{"TX", "发射频率"},
                                                   Text{"BUSY", "BUSY"},
                                                   Text{"ECHO", "ECHO"},
                                                   Text{"HI-CUT", "HI-CUT"},
                                                   Text{"+10KHz", "+10KHz"},
                                                   Text{"NB/ANL", "NB/ANL"},
                                                   Text{"RB", "RB"},
                                                   Text{"Scan", "扫描"},
                                                   Text{"Decode", "CTCSS/DCS 解码"},
                                                   Text{"Encode", "CTCSS/DCS 编码"}};

// Why a row command changed nothing.
namespace refusal {
inline constexpr Text PastLastRow{"The rows would go past channel 60.", "这些行将超出第 60 信道。"};
inline constexpr Text KeepOneChannel{"A group keeps at least one channel.",
                                     "每个信道组至少保留一个信道。"};
inline constexpr Text NoChannels{"The clipboard holds no channels.", "剪贴板中没有信道。"};
inline constexpr Text SeveralGroups{"The clipboard holds channels of more than one group.",
                                    "剪贴板中含有多个信道组的信道。"};
// Followed by a line break and what is wrong with the first bad row.
inline constexpr Text BadRows{"The clipboard's rows cannot be pasted. Line %1:",
                              "剪贴板中的行无法粘贴。第 %1 行："};
}  // namespace refusal

// The fill dialog.
namespace fill {
inline constexpr Text Title{"Fill Channels", "填充信道"};
inline constexpr Text FirstChannel{"First channel", "起始信道"};
inline constexpr Text LastChannel{"Last channel", "结束信道"};
inline constexpr Text StartFrequency{"Start frequency (MHz)", "起始频率 (MHz)"};
inline constexpr Text Step{"Step (kHz)", "步进 (kHz)"};
inline constexpr Text TxOffset{"TX offset (kHz)", "发射频差 (kHz)"};
inline constexpr Text Preview{"Preview", "预览"};
inline constexpr Text Replaces{"replaces a channel", "替换已有信道"};
inline constexpr Text Apply{"&Apply", "应用(&A)"};
inline constexpr Text Cancel{"Cancel", "取消"};
// Why the fill cannot apply.
inline constexpr Text BadRange{
    "The channels must lie within 1 to 60, the first not after the last.",
    "信道须在 1 至 60 之间，且起始信道不大于结束信道。"};
// %1 the field's label.
inline constexpr Text NotANumber{"%1: not a number.", "%1：不是数字。"};
inline constexpr Text OffRaster{"%1: not a whole number of 10 Hz.", "%1：不是 10 Hz 的整数倍。"};
// More than one channel would share one frequency.
inline constexpr Text ZeroStep{"%1: must not be 0 for more than one channel.",
                               "%1：填充多个信道时不能为 0。"};
// %1 the channel, %2 the frequency, %3 the band.
inline constexpr Text OutOfBand{"Channel %1: %2 MHz is outside the band %3.",
                                "信道 %1：%2 MHz 超出频段 %3。"};
inline constexpr Text GroupFull{"A group holds at most 60 channels.", "每个信道组最多 60 个信道。"};
}  // namespace fill

}  // namespace hb::edit
