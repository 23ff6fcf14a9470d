#pragma once
// Texts of the web page that the desktop program has no need of: the browser's serial port,
// the list of backups kept in the browser, and the page's own notices.
#include "lang/text.h"

namespace hb::webpage {

// Setup: the serial port the browser lets the page use.
inline constexpr Text ChoosePort{"Choose Serial Port...", "选择串口..."};
inline constexpr Text NoPortChosen{"No serial port chosen yet.", "尚未选择串口。"};
inline constexpr Text PortChosen{"Serial port: %1", "串口：%1"};
inline constexpr Text Handshaking{"Handshaking", "握手方式"};
inline constexpr Text StopBits{"Stop bits", "停止位"};
inline constexpr Text HandshakingNames{"None|XON/XOFF|RTS/CTS|RTS/CTS and XON/XOFF",
                                       "无|XON/XOFF|RTS/CTS|RTS/CTS 和 XON/XOFF"};
inline constexpr Text NoWebSerial{
    "This browser cannot reach serial ports. Reading and writing a radio needs Chrome or Edge "
    "(version 89 or later) on Windows, macOS, Linux or ChromeOS.",
    "此浏览器无法访问串口。读写对讲机需要 Windows、macOS、Linux 或 ChromeOS 上的 Chrome 或 "
    "Edge（89 或更高版本）。"};
inline constexpr Text UsbPort{"USB %1", "USB %1"};
inline constexpr Text SerialPort{"Serial port", "串口"};
// Why the browser could not open the port, in the doctor's manner.
inline constexpr Text PortHeld{
    "The browser cannot open the port: another program (or another tab) has it open. Close it "
    "and try again.",
    "浏览器无法打开此串口：另一个程序（或另一个标签页）正在使用它。请关闭后重试。"};
// The port chooser offers the usual USB serial adapters of programming cables, or every port.
inline constexpr Text ShowAllPorts{"Show every serial port", "显示所有串口"};

// File > Backups: the data files kept of every read and every write, in the browser.
inline constexpr Text MenuBackups{"&Backups...", "备份(&B)..."};
inline constexpr Text BackupsTitle{"Backups", "备份"};
inline constexpr Text NoBackups{"No backups yet: every read and every write keeps one here.",
                                "尚无备份：每次读取和写入都会在此保留一份。"};
inline constexpr Text Download{"Download", "下载"};

// The print window: the paper the printout is laid out for.
inline constexpr Text Paper{"Paper", "纸张"};

}  // namespace hb::webpage
