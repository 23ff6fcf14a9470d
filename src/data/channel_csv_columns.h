#pragma once
// The column names of the two CSV layouts and the CHIRP vocabulary, shared by export and import.
#include <array>
#include <span>
#include <string_view>

#include "data/channel_edit.h"
#include "data/channel_switches.h"

namespace hb::csv {

// ---- This program's layout ----

inline constexpr std::string_view kGroup = "Group";
inline constexpr std::string_view kChannel = "Channel";
inline constexpr std::string_view kRx = "RX";
inline constexpr std::string_view kTx = "TX";

// Each column with the grid column it fills (Group and Channel have none: kGroupColumn,
// ColChNo); the switch columns come from the switch table.
inline constexpr int kGroupColumn = -1;
struct NativeColumn {
    std::string_view name;
    int col;
};
inline constexpr std::size_t kFirstSwitchColumn = 4;
inline constexpr auto kNativeColumns = [] {
    std::array<NativeColumn, kFirstSwitchColumn + kChannelSwitches.size() + 3> columns{{
        {kGroup, kGroupColumn},
        {kChannel, ColChNo},
        {kRx, ColRx},
        {kTx, ColTx},
    }};
    std::size_t n = kFirstSwitchColumn;
    for (int col = ColBusy; col <= ColRb; ++col)
        columns[n++] = {kChannelSwitches[static_cast<std::size_t>(col - ColBusy)].csvName, col};
    columns[n++] = {"Scan", ColScan};
    columns[n++] = {"Decode", ColDecode};
    columns[n++] = {"Encode", ColEncode};
    return columns;
}();
// The switch columns, in grid order, as the CHIRP Comment carries them too ("Busy=OFF Echo=ON").
inline constexpr std::span<const NativeColumn> kSwitchColumns{
    kNativeColumns.data() + kFirstSwitchColumn, kChannelSwitches.size()};

// The name of the column that fills a grid column.
constexpr std::string_view nativeColumnName(int col) {
    for (const NativeColumn& c : kNativeColumns)
        if (c.col == col) return c.name;
    return {};
}

// ---- The generic CHIRP layout ----

namespace chirp {
inline constexpr std::string_view kLocation = "Location";
inline constexpr std::string_view kFrequency = "Frequency";
inline constexpr std::string_view kDuplex = "Duplex";
inline constexpr std::string_view kOffset = "Offset";
inline constexpr std::string_view kTone = "Tone";
inline constexpr std::string_view kRToneFreq = "rToneFreq";
inline constexpr std::string_view kCToneFreq = "cToneFreq";
inline constexpr std::string_view kDtcsCode = "DtcsCode";
inline constexpr std::string_view kDtcsPolarity = "DtcsPolarity";
inline constexpr std::string_view kRxDtcsCode = "RxDtcsCode";
inline constexpr std::string_view kCrossMode = "CrossMode";
inline constexpr std::string_view kSkip = "Skip";
inline constexpr std::string_view kComment = "Comment";
}  // namespace chirp

// The columns in CHIRP's order.
inline constexpr std::array<std::string_view, 21> kChirpColumns{chirp::kLocation,
                                                                "Name",
                                                                chirp::kFrequency,
                                                                chirp::kDuplex,
                                                                chirp::kOffset,
                                                                chirp::kTone,
                                                                chirp::kRToneFreq,
                                                                chirp::kCToneFreq,
                                                                chirp::kDtcsCode,
                                                                chirp::kDtcsPolarity,
                                                                chirp::kRxDtcsCode,
                                                                chirp::kCrossMode,
                                                                "Mode",
                                                                "TStep",
                                                                chirp::kSkip,
                                                                "Power",
                                                                chirp::kComment,
                                                                "URCALL",
                                                                "RPT1CALL",
                                                                "RPT2CALL",
                                                                "DVCODE"};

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
