#pragma once
// Texts of the main window (menus, tree, status bar, caption), the general labels and standard
// button captions shared by many windows, the language names, and the splash and about windows.
#include <string_view>

#include "lang/text.h"

namespace hb {

// Menu captions of the main window, named after their menu items. Toolbar tooltips and tree
// nodes reuse these captions as they are, ampersands included.
namespace menu {
inline constexpr Text mnuFile{"&File", "文件&F"};
inline constexpr Text mnuFileNew{"&New", "新建(&N)"};
inline constexpr Text mnuFileOpen{"&Open", "打开(&O)"};
inline constexpr Text mnuFileSave{"&Save", "保存(&S)"};
inline constexpr Text mnuFileSaveAs{"Save &As", "另存为(&A)"};
inline constexpr Text mnuFilePrint{"&Print", "打印(&P)"};
inline constexpr Text mnuFileExit{"E&xit", "退出(&X)"};
inline constexpr Text mnuModel{"&Model", "机型(&M)"};
inline constexpr Text mnuModelInfo{"&Model Information", "机型信息(&M)"};
inline constexpr Text mnuEdit{"&Edit", "编辑(E)"};
inline constexpr Text mnuChannelInfo{"&Channel Information", "信道信息(&C)"};
inline constexpr Text mnuOptFeature{"&Option Features", "可选功能(&O)"};
inline constexpr Text mnuKeyAssignm{"&Key Assignment", "键设置(&K)"};
inline constexpr Text mnuScanInfo{"&Scan Information", "扫描信息(&S)"};
inline constexpr Text mnuEmbeddedMsg{"Local &Information", "本机信息(&I)"};
inline constexpr Text mnuEMG{"Embedded &Message", "嵌入信息(&M)"};
inline constexpr Text mnuProgram{"&Program", "编程(&P)"};
inline constexpr Text mnuReadFromRadio{"&Read from Radio", "从对讲机读取数据(&R)"};
inline constexpr Text mnuWriteToRadio{"&Write to Radio", "向对讲机写入数据(&W)"};
inline constexpr Text mnuSet{"&Setup", "设置(&S)"};
inline constexpr Text mnuComm{"&Communication Port", "通讯端口(&C)"};
inline constexpr Text mnuLanguage{"&Language Setup", "语言设置(&L)"};
inline constexpr Text MnuInitial{"&Initial Setting", "初始化设置(&I)"};
inline constexpr Text mnuView{"&View", "视图(&V)"};
inline constexpr Text mnuTreeView{"Tree &View", "树视图(&V)"};
inline constexpr Text mnuViewToolbar{"&Toolbar", "工具栏(&T)"};
inline constexpr Text mnuViewStatusBar{"&Status Bar", "状态栏(&S)"};
inline constexpr Text mnuWindow{"&Window", "窗口(&W)"};
inline constexpr Text mnuWindowCascade{"&Cascade", "层叠(&C)"};
inline constexpr Text mnuCloseAll{"Close All &Windows", "关闭所有窗口(&W)"};
inline constexpr Text mnuHelp{"&Help", "帮助(&H)"};
inline constexpr Text mnuHelpTopic{"&Help topics", "帮助主题(&H)"};
inline constexpr Text mnuHelpAbout{"&About MV_3800ZETA", "关于 MV_3800ZETA&A)"};
}  // namespace menu

// Fixed keys of the main window's toolbar buttons and tree nodes. They identify controls and
// are never translated.
namespace toolbar {
inline constexpr std::string_view kNew = "新建";
inline constexpr std::string_view kOpen = "打开";
inline constexpr std::string_view kSave = "保存";
inline constexpr std::string_view kPrint = "打印";
inline constexpr std::string_view kReadRadio = "ReadRadio";
inline constexpr std::string_view kCommSet = "CommSet";
inline constexpr std::string_view kWriteRadio = "WriteRadio";
inline constexpr std::string_view kAbout = "About";
// The one button of the tree pane's own toolbar; it closes the pane.
inline constexpr std::string_view kClosePane = "删除";
}  // namespace toolbar

// What screen readers add to a toolbar button's name (its caption): what the command does. The
// name of the tree pane's close button, which shows only an icon.
namespace toolbar_help {
inline constexpr Text New{"Starts a new configuration from the radio's defaults",
                          "以对讲机的默认值新建配置"};
inline constexpr Text Open{"Opens a data file", "打开数据文件"};
inline constexpr Text Save{"Saves the configuration to its data file", "将配置保存到数据文件"};
inline constexpr Text Print{"Prints the configuration", "打印配置"};
inline constexpr Text ReadRadio{"Reads the configuration from the radio over the cable",
                                "通过数据线从对讲机读取配置"};
inline constexpr Text CommSet{"Chooses the serial port the radio is connected to",
                              "选择连接对讲机的串口"};
inline constexpr Text WriteRadio{"Writes the configuration to the radio over the cable",
                                 "通过数据线将配置写入对讲机"};
inline constexpr Text About{"Shows the program's version and licence", "显示程序的版本和许可证"};
inline constexpr Text ClosePane{"Close Tree View", "关闭树视图"};
}  // namespace toolbar_help

namespace tree {
inline constexpr std::string_view kRoot = "N0";
inline constexpr std::string_view kChannelInfo = "N1";
inline constexpr std::string_view kOptFeature = "N2";
inline constexpr std::string_view kLocalInfo = "N8";
inline constexpr std::string_view kRadioInfo = "N9";
}  // namespace tree

namespace mainwin {
// Label before the file name in the main window's caption.
inline constexpr Text FileNameLabel{"File Name", "文件名"};
// Appended to the data-file label to form the filter of the open and save dialogs.
inline constexpr std::string_view kDataFileFilterSuffix = " (*.dat)|*.dat";
}  // namespace mainwin

// Labels shared by several windows.
namespace label {
inline constexpr Text ModelType{"Model Type", "机型类型"};
inline constexpr Text Frequency{"Frequency", "频率"};
inline constexpr Text ModelInformation{"Model Information", "机型信息"};
inline constexpr Text CommunicationPort{"Communication Port", "通信端口"};
// Prefix of the port number in the status bar and label of the port dialog's list.
inline constexpr Text PortPrefix{"COM", "通信口"};
inline constexpr Text LanguageMode{"Language Mode", "语言模式"};
inline constexpr Text LanguageSetup{"Language Setup", "语言设置"};
}  // namespace label

// Standard button captions; OK and Cancel live with the messages (msg::ButtonOk, ButtonCancel).
namespace button {
inline constexpr Text Close{"&Close", "关闭(&C)"};
inline constexpr Text Print{"&Print", "打印(&P)"};
inline constexpr Text Help{"&Help", "帮助(&H)"};
// The other message-box buttons, captioned like OK and Cancel in the interface language.
inline constexpr Text Yes{"&Yes", "是(&Y)"};
inline constexpr Text No{"&No", "否(&N)"};
inline constexpr Text Retry{"&Retry", "重试(&R)"};
}  // namespace button

// Language names, each in both display languages.
namespace language {
inline constexpr Text English{"English", "英语"};
inline constexpr Text Chinese{"Chinese", "中文"};

// The name of `named` as shown in the interface language `display`.
constexpr std::string_view name(Lang display, Lang named) {
    return (named == Lang::Chinese ? Chinese : English).in(display);
}
}  // namespace language

namespace splash {
// Splash pictures, looked up in the program folder.
inline constexpr Text PictureFile{"StartE.jpg", "StartC.jpg"};
}  // namespace splash

namespace about {
// Put before "major.minor.revision" in the version label.
inline constexpr Text VersionPrefix{"Version ", "版本 "};
// Shown in either language when no system-information program can be found.
inline constexpr Text SysInfoUnavailable{"此时系统信息不可用", "此时系统信息不可用"};
inline constexpr Text WindowTitle{"About MV_3800ZETA", "关于 MV_3800ZETA"};
inline constexpr Text SysInfoButton{"&System Info...", "系统信息(&S)..."};
}  // namespace about

}  // namespace hb
