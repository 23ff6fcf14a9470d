#pragma once
// The column names of the two CSV layouts and the CHIRP vocabulary, shared by export and import.
#include <array>
#include <string_view>

#include "data/channel_edit.h"

namespace hb::csv {

// This program's layout: each column with the grid column it fills (Group and Channel have
// none: kGroupColumn, ColChNo).
inline constexpr int kGroupColumn = -1;
struct NativeColumn {
    std::string_view name;
    int col;
};
inline constexpr std::array<NativeColumn, 13> kNativeColumns{{
    {"Group", kGroupColumn},
    {"Channel", ColChNo},
    {"RX", ColRx},
    {"TX", ColTx},
    {"Busy", ColBusy},
    {"Echo", ColEcho},
    {"HiCut", ColHiCut},
    {"+10KHz", ColPlus10k},
    {"NB/ANL", ColNbAnl},
    {"RB", ColRb},
    {"Scan", ColScan},
    {"Decode", ColDecode},
    {"Encode", ColEncode},
}};

// The name of the column that fills a grid column.
constexpr std::string_view nativeColumnName(int col) {
    for (const NativeColumn& c : kNativeColumns)
        if (c.col == col) return c.name;
    return {};
}

// The generic CHIRP layout, in its order.
inline constexpr std::array<std::string_view, 21> kChirpColumns{
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// The switch columns, in grid order, as the CHIRP Comment carries them ("Busy=OFF Echo=ON").
inline constexpr std::array<NativeColumn, 6> kSwitchColumns{{{"Busy", ColBusy},
                                                             {"Echo", ColEcho},
                                                             {"HiCut", ColHiCut},
                                                             {"+10KHz", ColPlus10k},
                                                             {"NB/ANL", ColNbAnl},
                                                             {"RB", ColRb}}};

// CHIRP's tone modes and their parts.
inline constexpr std::string_view kToneMode = "Tone";
inline constexpr std::string_view kTsqlMode = "TSQL";
inline constexpr std::string_view kDtcsMode = "DTCS";
inline constexpr std::string_view kCrossMode = "Cross";
inline constexpr std::string_view kCrossArrow = "->";
inline constexpr std::string_view kSkipScan = "S";
inline constexpr std::string_view kDefaultCtcss = "88.5";
inline constexpr std::string_view kDefaultDcs = "023";
// CHIRP's own level for a memory without one, which its save writes; it refuses an empty Power.
inline constexpr std::string_view kChirpPower = "50W";

}  // namespace hb::csv
