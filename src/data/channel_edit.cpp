/*
 * Carries out the channel grid's cell edits on RadioData. Frequency cells are normalized through
 * FreqRules and can add, change or delete a channel of the current group. List cells map list
 * indices onto the switch, scan and tone fields, and back again. Channels are found by number
 * through findSlot, where slot 0 means none. After an add or delete, CheckEmgChannels repoints
 * each group's emergency channel, which is kept in Opt at EmgCh0 plus the group index. The same
 * data also yields the emergency combo lists, the list editor texts and a row's display texts.
 */
#include "data/channel_edit.h"

#include <algorithm>

#include "data/tone.h"
#include "lang/channel_texts.h"

namespace hb {

namespace {

// The record field behind a switch or scan column; nullptr for the other columns.
std::int16_t ChInfo::*flagField(int col) {
    if (isSwitchColumn(col)) return channelSwitchOf(col).field;
    return col == ColScan ? &ChInfo::Scan : nullptr;
}

// A stored 0/1 value as its list text; anything else shows the list's first entry.
std::string flagText(const std::array<Text, 2>& texts, int value, Lang lang) {
    return texts[value == 1 ? 1 : 0].str(lang);
}

}  // namespace

int emergencyChannel(const RadioData& data, int group) {
    return data.Opt[EmgCh0 + RadioData::groupIndex(group)];
}

void setEmergencyChannel(RadioData& data, int group, int value) {
    data.Opt[EmgCh0 + RadioData::groupIndex(group)] = static_cast<std::int16_t>(value);
}

CellChange StoreChCell(RadioData& data, const FreqRules& rules, int row, int col,
                       std::string_view text) {
    if (!isChannelRow(row) || !isFrequencyColumn(col)) return CellChange::None;
    const bool typedEmpty = text.empty();
    std::string value;
    // An empty result of normalization counts below as no usable value; typedEmpty tells a user's
    // emptying apart from a rejected entry.
    if (!typedEmpty) value = rules.FreqNormalize(text, col == ColTx);

    const int group = data.currentGroup();
    const int slot = data.findSlot(group, row);
    // On an empty row, only a usable RX creates a channel. A TX typed there, or a full group
    // (AddChannel returns 0), leaves everything as it was.
    if (slot == 0) {
        if (col != ColRx || value.empty()) return CellChange::None;
        if (AddChannel(data, row, value) == 0) return CellChange::None;
        // The new channel may be the group's first, whose emergency setting was -1, so it is
        // repointed.
        CheckEmgChannels(data);
        return CellChange::Added;
    }

    if (col == ColRx && value.empty()) {
        // Only an RX the user emptied removes the channel; a rejected entry keeps the old one.
        if (!typedEmpty || data.channelCount(group) < 2) return CellChange::None;
        DelChannel(data, slot);
        // The deleted channel may be the one the emergency setting pointed at.
        CheckEmgChannels(data);
        return CellChange::Deleted;
    }
    ChInfo& ch = data.slot(group, slot);
    // An emptied or rejected TX takes the RX frequency as shown; for example, emptying TX copies
    // RX's display text into it.
    if (col == ColTx && value.empty()) value = rules.FreqShow(ch.RxFre.code());
    SetChField(ch, col, value);
    return CellChange::Changed;
}

CellChange StoreChCell(RadioData& data, int row, int col, int listIndex) {
    if (!isChannelRow(row) || !isListColumn(col)) return CellChange::None;
    const int group = data.currentGroup();
    const int slot = data.findSlot(group, row);
    if (slot == 0) return CellChange::None;
    // The index is passed on unchecked; SetChField clamps flags and maps tone positions.
    SetChField(data.slot(group, slot), col, listIndex);
    return CellChange::Changed;
}

void SetChField(ChInfo& ch, int col, std::string_view displayFreq) {
    // FreqText turns the display text into the record's text; other columns leave the channel
    // untouched.
    if (col == ColRx) ch.RxFre.set(FreqText(displayFreq));
    if (col == ColTx) ch.TxFre.set(FreqText(displayFreq));
}

void SetChField(ChInfo& ch, int col, int listIndex) {
    if (const auto flag = flagField(col)) {
        // Clamped, so a list index of 5 stores 1 and -1 stores 0.
        ch.*flag = static_cast<std::int16_t>(std::clamp(listIndex, 0, 1));
        return;
    }
    if (col != ColDecode && col != ColEncode) return;
    // All three tone fields of the direction are written together from the one list position.
    const ToneRecord tone = toneFromPosition(listIndex);
    const auto kind = static_cast<std::int16_t>(tone.kind);
    const auto ctcss = static_cast<std::int16_t>(tone.ctcss);
    const auto dcs = static_cast<std::int16_t>(tone.dcs);
    if (col == ColDecode) {
        ch.DecType = kind;
        ch.DecQt = ctcss;
        ch.DecDqt = dcs;
    } else {
        ch.EncType = kind;
        ch.EncQt = ctcss;
        ch.EncDqt = dcs;
    }
}

int ChFieldListIndex(const ChInfo& ch, int col) {
    // A stored 1 shows index 1, and any other value (0, 2, -1) shows index 0.
    if (const auto flag = flagField(col)) return ch.*flag == 1 ? 1 : 0;
    if (col == ColDecode) return tonePosition(ch.DecType, ch.DecQt, ch.DecDqt);
    if (col == ColEncode) return tonePosition(ch.EncType, ch.EncQt, ch.EncDqt);
    return -1;
}

int appendChannel(RadioData& data, int group, int chNo, std::string_view displayFreq) {
    // appendSlot gives 0 when the group has no free slot, and then nothing is written.
    const int slot = data.appendSlot(group);
    if (slot == 0) return 0;
    ChInfo& ch = data.slot(group, slot);
    ch.ChNo = static_cast<std::int16_t>(chNo);
    ch.ChUsed = 1;
    const std::string freq = FreqText(displayFreq);
    ch.RxFre.set(freq);
    ch.TxFre.set(freq);  // a new channel transmits on its receive frequency
    ch.Scan = 1;
    // Each switch takes the new-channel default listed in the switch table.
    for (const ChannelSwitch& s : kChannelSwitches) ch.*s.field = s.newChannel;
    return slot;
}

int AddChannel(RadioData& data, int row, std::string_view displayFreq) {
    // The grid row is the channel number, so the row is used as chNo.
    return appendChannel(data, data.currentGroup(), row, displayFreq);
}

void DelChannel(RadioData& data, int slot) {
    data.deleteSlot(data.currentGroup(), slot);
}

void CheckEmgChannels(RadioData& data) {
    for (int g = 0; g < kGroups; ++g) {
        if (data.channelCount(g) == 0) {
            setEmergencyChannel(data, g, -1);
        } else if (data.findSlot(g, emergencyChannel(data, g) + 1) == 0) {
            setEmergencyChannel(data, g, data.slot(g, 1).ChNo - 1);
        }
    }
}

EmergencyLists InitComboList(const RadioData& data) {
    EmergencyLists lists;
    for (int g = 0; g < kGroups; ++g) {
        const int count = data.channelCount(g);
        // A slot numbered outside 1..60 shows in no row: it is no channel to choose.
        for (int k = 1; k <= count; ++k)
            if (const int chNo = data.slot(g, k).ChNo; isChannelRow(chNo)) lists[g].push_back(chNo);
        // Slots keep append order rather than channel order, so each list is sorted here.
        std::stable_sort(lists[g].begin(), lists[g].end());
    }
    return lists;
}

int emergencyListIndex(const std::vector<int>& list, int emgCh) {
    if (list.empty()) return -1;
    // emgCh is stored minus one, so a stored 2 looks for channel 3.
    const auto it = std::find(list.begin(), list.end(), emgCh + 1);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

std::vector<std::string> cellListTexts(int col, Lang lang) {
    std::vector<std::string> texts;
    if (isSwitchColumn(col)) {
        for (const Text& t : channel::kSwitchTexts) texts.push_back(t.str(lang));
    } else if (col == ColScan) {
        for (const Text& t : channel::kScanTexts) texts.push_back(t.str(lang));
    } else if (col == ColDecode || col == ColEncode) {
        // Tone lists run by position from 0, the same positions SetChField and ChFieldListIndex
        // use.
        for (int p = 0; p < kTonePositions; ++p) texts.push_back(toneText(p));
    }
    return texts;
}

bool switchColumnsShown(const RadioData& data) {
    return data.Opt[SingleChgData] != 0;
}

RowTexts channelRowTexts(const RadioData& data, const FreqRules& rules, Lang lang, int group,
                         int row) {
    RowTexts cells;
    cells[ColChNo] = std::to_string(row);
    const int slot = data.findSlot(group, row);
    // The row number is filled even when the row has no channel.
    if (!isChannelRow(row) || slot == 0) return cells;
    const ChInfo& ch = data.slot(group, slot);
    cells[ColRx] = rules.FreqShow(ch.RxFre.code());
    cells[ColTx] = rules.FreqShow(ch.TxFre.code());
    for (int col = ColBusy; col <= ColRb; ++col)
        cells[col] = flagText(channel::kSwitchTexts, ch.*flagField(col), lang);
    cells[ColScan] = flagText(channel::kScanTexts, ch.Scan, lang);
    cells[ColDecode] = toneText(tonePosition(ch.DecType, ch.DecQt, ch.DecDqt));
    cells[ColEncode] = toneText(tonePosition(ch.EncType, ch.EncQt, ch.EncDqt));
    return cells;
}

}  // namespace hb
