#pragma once
// Texts of programming radio after radio with one configuration: the log file's header and
// result words, the run's messages and the window that runs a series.
#include <array>

#include "lang/text.h"

namespace hb {

namespace series {
// The menu item under Program that opens the window.
inline constexpr Text MenuItem{"Program Several Radios...", "编程多台对讲机..."};

// The window: its switches, the log file, the buttons and the columns of its table.
namespace window {
// (The window's title is the menu item's caption without its dots.)
// The document written, as saving would write it.
inline constexpr Text File{"File", "文件"};
inline constexpr Text Verify{"Verify", "校验"};
inline constexpr Text ReadInformation{"Read information", "读取对讲机信息"};
inline constexpr Text LogFile{"Log file", "日志文件"};
// A result cell with why: %1 the result word, %2 why the radio was refused or failed.
inline constexpr Text ResultWhy{"%1: %2", "%1：%2"};
// The button beside the log file that opens the file dialog.
inline constexpr Text ChooseLog{"Choose...", "选择..."};
// The CSV filter of that dialog.
inline constexpr Text LogFilter{"Series log", "编程日志"};
// The bar of the radio being read or written.
inline constexpr Text Progress{"Radio being programmed", "正在编程的对讲机"};
// The status line until the first radio answers. %1: the port.
inline constexpr Text Waiting{"Waiting for a radio on %1", "正在等待 %1 上的对讲机"};
// The status line after Stop (or closing the window) while a radio is being written.
inline constexpr Text Stopping{"The series stops after the radio being written.",
                               "写完当前对讲机后停止。"};
inline constexpr Text Start{"Start", "开始"};
inline constexpr Text Stop{"Stop", "停止"};
inline constexpr Text ColumnNumber{"No.", "序号"};
inline constexpr Text ColumnSerial{"Serial Number", "序列号"};
inline constexpr Text ColumnResult{"Result", "结果"};
inline constexpr Text ColumnTime{"Time", "时间"};
}  // namespace window

// The header row of the log file, column by column.
namespace column {
inline constexpr Text Time{"Time", "时间"};
inline constexpr Text SerialNumber{"Serial Number", "序列号"};
inline constexpr Text Model{"Model", "型号"};
inline constexpr Text Band{"Band", "频段"};
inline constexpr Text Firmware{"Firmware", "固件版本"};
inline constexpr Text Result{"Result", "结果"};
inline constexpr Text Seconds{"Seconds", "秒"};
inline constexpr Text Detail{"Failure or First Difference", "失败原因或第一处差异"};
}  // namespace column
inline constexpr std::array<Text, 8> kLogColumns{
    column::Time,     column::SerialNumber, column::Model,   column::Band,
    column::Firmware, column::Result,       column::Seconds, column::Detail,
};

// What became of one radio, in the log and in the window's table.
namespace result {
inline constexpr Text Done{"done", "完成"};
inline constexpr Text Refused{"refused", "拒绝"};
inline constexpr Text Failed{"failed", "失败"};
}  // namespace result

// %1: the radio's number in the series, from 1.
inline constexpr Text NextRadio{"Radio %1 done: connect the next one",
                                "第 %1 台对讲机完成：请连接下一台"};
// A radio is finished. %1: its number, %2: its result word, %3: the serial number (or the
// model when not read), %4: why it was refused or failed.
inline constexpr Text RadioLine{"Radio %1 (%3): %2", "第 %1 台对讲机（%3）：%2"};
inline constexpr Text RadioLineWhy{"Radio %1 (%3): %2: %4", "第 %1 台对讲机（%3）：%2：%4"};
inline constexpr Text LogNotWritten{"The log file %1 cannot be written.", "无法写入日志文件 %1。"};
// hb7210ctl write: an option of a series given without --repeat. %1: the option.
inline constexpr Text OnlyWithRepeat{"%1 is used only with --repeat", "%1 只能与 --repeat 一起使用"};
// The first Ctrl+C of a series.
inline constexpr Text StopAfterRadio{
    "The series stops after the radio being written; press Ctrl+C again to stop at once.",
    "写完当前对讲机后停止；再按一次 Ctrl+C 立即停止。"};
// The summary at the end of a series. %1, %2, %3: how many radios were done, refused, failed.
inline constexpr Text Summary{"%1 done, %2 refused, %3 failed",
                              "完成 %1 台，拒绝 %2 台，失败 %3 台"};
}  // namespace series

}  // namespace hb
