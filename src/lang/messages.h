#pragma once
// Message-box texts shared by several windows and modules, and the standard button captions.
#include <string>
#include <string_view>

#include "lang/text.h"

namespace hb::msg {

inline constexpr Text AllDataCleared{"All data will be cleared.", "所有数据将被清空。"};
inline constexpr Text DataFile{"Data File", "数据文件"};
inline constexpr Text FileError{"file error.", "文件错误。"};
inline constexpr Text CannotOpenPort{"Cannot Open Communication Port.", "无法打开通信端口。"};
inline constexpr Text ConfirmRead{"Read data from radio.\r\nDo you wish continue?",
                                  "从对讲机读取数据。\r\n是否继续？"};
inline constexpr Text ConfirmWrite{"Write data to radio.\r\nDo you wish continue?",
                                   "向对讲机写入数据。\r\n是否继续？"};
inline constexpr Text SaveModified{"File has been modify,save it now?",
                                   "当前文件已被修改，是否现在保存？"};
inline constexpr Text Overwrite{"file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"};
inline constexpr Text CheckConnection{"Check Connection. Retry or Cancel?",
                                      "检测连接。重试或取消？"};
inline constexpr Text ReadCompleted{"Read Data Completed.", "读取数据完成。"};
inline constexpr Text WriteCompleted{"Write Data Completed.", "写入数据完成。"};
inline constexpr Text ModelTypeWrong{"Model type is wrong.", "机型类型错误。"};
inline constexpr Text BandTypeWrong{"Frequency band type is wrong.", "频段类型错误。"};
inline constexpr Text FreqOutOfRange{"Frequency is out of range.", "频率超出范围。"};
// Shown by the frequency display when a record text is not a number; one text for both languages.
inline constexpr Text NotIsNumeric{"Not IsNumeric", "Not IsNumeric"};

// Version management.
inline constexpr Text IncompatibleVersion{
    "incompatible version. It may cause unknown error.To start the corresponding software "
    "version, or not?",
    "版本不兼容，有可能引起未知错误，是否启动对应版本软件？"};
inline constexpr Text DataFileVersionIs{"DataFile version is", "数据文件版本为"};
inline constexpr Text FirmwareVersionIs{"Firmware version is", "固件版本为"};
inline constexpr Text ProgrammingSoftwareIs{"programming software is", "写频软件版本为"};
inline constexpr Text NoSuchSoftware{"Fail to start the software. This version does not exist.",
                                     "未能启动，不存在此版本软件！"};
inline constexpr Text UnknownDataVersion{"Unknown version Of DataFile!", "未能识别的数据版本!"};

// Standard dialog buttons.
inline constexpr Text ButtonOk{"&OK", "确定(&O)"};
inline constexpr Text ButtonCancel{"&Cancel", "取消(&C)"};

// A button caption without its keyboard accelerator, as words outside a window show it:
// "&Cancel" -> "Cancel", "取消(&C)" -> "取消".
std::string plainCaption(std::string_view caption);
// The accelerator letter of a button caption in lower case: 'c' for "&Cancel" and "取消(&C)";
// 0 when it has none.
char acceleratorKey(std::string_view caption);

// Read and write completion texts, picked by the kind of transfer that finished.
inline constexpr Text completedText(bool wasRead) {
    return wasRead ? ReadCompleted : WriteCompleted;
}

// Which version line the incompatible-version question carries.
enum class VersionSource { Radio = 0, File = 1 };

// "V700" is shown as "V7.00": the first two characters, a point and the last two.
std::string versionDisplay(std::string_view version);

// The incompatible-version question: three lines joined with CR LF.
std::string incompatibleVersionQuestion(Lang lang, std::string_view dataVersion,
                                        VersionSource source, std::string_view softVer);

// The overwrite question for a file name (the part of the path after its last separator).
std::string overwriteQuestion(Lang lang, std::string_view fileName);

// The model-mismatch box: the message, then "PC:" and "Radio:" lines with the display names.
std::string modelMismatch(Lang lang, std::string_view pcModel, std::string_view radioModel);

}  // namespace hb::msg
