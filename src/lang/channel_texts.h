#pragma once
// Texts of the channel table window.
#include <array>
#include <string_view>

#include "lang/text.h"

namespace hb::channel {

// Column headers, named after the record field each column shows.
namespace header {
inline constexpr Text ChNo{"CH No.", "信道"};
inline constexpr Text RxFre{"RX Frequency", "接收频率"};
inline constexpr Text TxFre{"TX FreQuency", "发射频率"};
inline constexpr Text Busy{"BUSY", "BUSY"};
inline constexpr Text Echo{"ECHO", "ECHO"};
inline constexpr Text HiCut{"HI-CUT", "HI-CUT"};
inline constexpr Text Plus10k{"+10KHz", "+10KHz"};
inline constexpr Text NbAnl{"NB/ANL", "NB/ANL"};
inline constexpr Text Rb{"RB", "RB"};
inline constexpr Text Scan{"Scan", "扫描"};
inline constexpr Text Decode{"CTCSS/DCS Decode", "CTCSS/DCS 解码"};
inline constexpr Text Encode{"CTCSS/DCS Encode", "CTCSS/DCS 编码"};
}  // namespace header

// What screen readers say of a cell before its column header and value:
// "Channel 5, RX Frequency, 28.500000".
inline constexpr Text CellChannel{"Channel", "信道"};
// Said after a cell's place when a typed value was stored otherwise (moved onto the 10 Hz raster
// or to a band limit): "Channel 5, RX Frequency, stored as 28.000000".
inline constexpr Text CellStoredAs{"stored as", "已存为"};

// Headers in grid column order, column 0 first.
inline constexpr std::array<Text, 12> kHeaders{
    header::ChNo,    header::RxFre, header::TxFre, header::Busy, header::Echo,   header::HiCut,
    header::Plus10k, header::NbAnl, header::Rb,    header::Scan, header::Decode, header::Encode};

// Entries of the function-switch lists (BUSY to RB), indexed by the stored value.
inline constexpr Text SwitchDisable{"Disable", "不使用"};
inline constexpr Text SwitchEnable{"Enable", "使用"};
inline constexpr std::array<Text, 2> kSwitchTexts{SwitchDisable, SwitchEnable};

// Entries of the scan list, indexed by the stored value.
inline constexpr Text ScanDel{"Del", "删除"};
inline constexpr Text ScanAdd{"Add", "添加"};
inline constexpr std::array<Text, 2> kScanTexts{ScanDel, ScanAdd};

// Group selector: its label and the group names, the same in both languages.
inline constexpr Text GroupLabel{"Band", "组"};
inline constexpr std::array<std::string_view, 6> kGroupNames{"A", "B", "C", "D", "E", "F"};

inline constexpr Text BandSelectLabel{"Select Frequency Band", "频段选择"};

// Followed by a space and the group name.
inline constexpr Text EmergencyLabel{"Emergency Channel", "紧急信道"};

// Window caption: CaptionStart, a space, the channel number, kCaptionChannelEnd,
// kCaptionGroupSeparator and the group name, e.g. "Channel Information[Channel - 5]---A".
inline constexpr Text CaptionStart{"Channel Information[Channel -", "信道信息[信道 -"};
inline constexpr std::string_view kCaptionChannelEnd = "]";
inline constexpr std::string_view kCaptionGroupSeparator = "---";

// Texts of the boxes shown when a procedure of the window meets an unexpected error; each names
// the procedure and is the same in both languages.
namespace errtag {
inline constexpr std::string_view kFormLoad = "frmCommChInfo_Form_Load";
inline constexpr std::string_view kInitShowGrid = "frmCommChInfo_InitShowGridError";
inline constexpr std::string_view kChangShowByLanguage = "frmCommChInfo_ChangShowByLanguage";
inline constexpr std::string_view kSetGridData = "frmCommChInfo_SetGridData";
inline constexpr std::string_view kShowChIfoData = "ShowChIfoData";
inline constexpr std::string_view kReShowGrid = "frmCommChInfo_reShowGrid";
inline constexpr std::string_view kSaveShowGridData = "frmCommChInfo_SaveShowGridData";
inline constexpr std::string_view kEnterCell = "frmCommChInfo_MSFlexGrid1_EnterCell";
inline constexpr std::string_view kFlexConcludeRx = "frmCommChInfo_FlexConcludeRx";
inline constexpr std::string_view kEnterGridEdit = "frmCommChInfo_EnterGridEdit";
inline constexpr std::string_view kGridNextLine = "frmCommChInfo_GridNextLine";
inline constexpr std::string_view kGridNextCol = "rmCommChInfo_GridNextCol";
inline constexpr std::string_view kScroll = "MSFlexGrid1_Scroll Error";
inline constexpr std::string_view kTextKeyPress = "FrmCommChInfo_Text1_KeyPress_Error";
inline constexpr std::string_view kTimerFocus = "FrmCommChInfo_TimerFocus_Timer_Error";
inline constexpr std::string_view kComboKeyPress = "Combo8_KeyPress";
inline constexpr std::string_view kComboValidate = "Combo8_Validate";
inline constexpr std::string_view kFormUnload = "frmCommChInfo_Form_Unload";
}  // namespace errtag

}  // namespace hb::channel
