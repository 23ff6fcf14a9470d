#pragma once
// Editing the channels of the group on show, cell by cell, as the channel grid does: one call
// per cell left by the user. Every change goes straight into the record.
//
// Values that came from a file are never trusted: counts are clamped by RadioData, channel
// numbers outside 1..60 have no row, flags other than 0/1 and unknown tone kinds show the
// first entry of their list, and an emergency channel that is not in its group falls back.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/channel_switches.h"
#include "data/freq.h"
#include "data/radio_data.h"
#include "lang/text.h"

namespace hb {

// Columns of the channel grid; the row of a channel is its channel number.
enum ChCol : int {
    ColChNo = 0,
    ColRx = 1,
    ColTx = 2,
    ColBusy = 3,
    ColEcho = 4,
    ColHiCut = 5,
    ColPlus10k = 6,
    ColNbAnl = 7,
    ColRb = 8,
    ColScan = 9,
    ColDecode = 10,
    ColEncode = 11,
};
inline constexpr int kChColumns = 12;
inline constexpr int kChRows = kChannelsPerGroup;

// Columns by their editor: the frequencies take typed text, the others a list entry; the
// switch columns BUSY to RB are the ones "Single Change Data" shows or hides.
constexpr bool isFrequencyColumn(int col) {
    return col == ColRx || col == ColTx;
}
constexpr bool isListColumn(int col) {
    return col >= ColBusy && col <= ColEncode;
}
constexpr bool isSwitchColumn(int col) {
    return col >= ColBusy && col <= ColRb;
}
// The switch a column BUSY to RB shows: the columns follow the switch table.
static_assert(ColRb - ColBusy + 1 == kChannelSwitches.size());
inline const ChannelSwitch& channelSwitchOf(int col) {
    return kChannelSwitches[static_cast<std::size_t>(col - ColBusy)];
}
// A row of the grid, which is a channel number.
constexpr bool isChannelRow(int row) {
    return row >= 1 && row <= kChRows;
}

// What a stored cell did to the group.
enum class CellChange { None, Changed, Added, Deleted };

// Emergency channel of a group, stored as channel number - 1; -1 when the group is empty.
int emergencyChannel(const RadioData& data, int group);
void setEmergencyChannel(RadioData& data, int group, int value);

// Writes one cell of the current group (CurBand). Columns 1 and 2 take the typed frequency:
// it is checked against the band (warning through the rules' prompter); a TX out of range is
// pulled to the nearer limit, an empty TX takes the RX frequency. An RX typed on an empty row
// creates the channel; an emptied RX deletes the channel unless it is the group's only one.
// An RX that is out of range or not a number keeps the channel's old RX frequency.
CellChange StoreChCell(RadioData& data, const FreqRules& rules, int row, int col,
                       std::string_view text);
// Columns 3 to 11 take the list index of the cell's editor.
CellChange StoreChCell(RadioData& data, int row, int col, int listIndex);

// Sets one field of a channel: a display frequency for columns 1-2, a list index for 3-11
// (switches and scan are kept to 0/1, tone positions outside the list mean "Off").
void SetChField(ChInfo& ch, int col, std::string_view displayFreq);
void SetChField(ChInfo& ch, int col, int listIndex);
// The reverse for columns 3 to 11: the list index a channel shows (a switch or scan value other
// than 1 shows the first entry); -1 for the other columns.
int ChFieldListIndex(const ChInfo& ch, int col);

// Appends channel chNo to a group with both frequencies from the display text and the flag
// defaults of a new channel; its tones and fine offsets keep what the slot held. Returns the
// new slot, or 0 when the group is full. No emergency-channel check.
int appendChannel(RadioData& data, int group, int chNo, std::string_view displayFreq);
// Appends channel `row` to the current group, as appendChannel does.
int AddChannel(RadioData& data, int row, std::string_view displayFreq);
// Removes slot `slot` of the current group; the following slots move down.
void DelChannel(RadioData& data, int slot);
// Points every group's emergency channel at one of its channels: kept when it exists, else the
// group's first slot; -1 for an empty group.
void CheckEmgChannels(RadioData& data);

// The channel numbers of each group that have a row (1..60), ascending: the entries of the
// emergency-channel lists.
using EmergencyLists = std::array<std::vector<int>, kGroups>;
EmergencyLists InitComboList(const RadioData& data);
// Position in a list of the group's emergency channel; the first entry when it is not listed,
// -1 for an empty list.
int emergencyListIndex(const std::vector<int>& list, int emgCh);

// Texts of the list editors, by column (3 to 11), in list order.
std::vector<std::string> cellListTexts(int col, Lang lang);

// Whether the grid shows the per-channel function columns BUSY to RB: only while the channels
// carry those functions themselves ("Single Change Data").
bool switchColumnsShown(const RadioData& data);

// The texts of one grid row (columns 0 to 11) of a group: the row number, then the channel's
// cells, or empty cells when the group has no channel with that number.
using RowTexts = std::array<std::string, kChColumns>;
RowTexts channelRowTexts(const RadioData& data, const FreqRules& rules, Lang lang, int group,
                         int row);

}  // namespace hb
