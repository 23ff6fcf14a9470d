/*
 * Tests editing of the channel grid: StoreChCell takes typed text for the frequency cells, checked
 * through FreqRules, which warns through a prompter, or a list index for switches, Scan and tones.
 * channelRowTexts renders a row, InitComboList and emergencyListIndex build and search the
 * emergency selector, and CheckEmgChannels keeps emergency channels valid. Rows are channel
 * numbers 1 to 60; a group packs its channels into the first BandChCount slots in any order, and
 * findSlot maps a number to its 1-based slot, or to 0 when no slot holds that number. The fixture
 * holds a record that every test edits through the group on show.
 */
#include "data/channel_edit.h"

#include <gtest/gtest.h>

#include "data/tone.h"
#include "support/channel_fixture.h"
#include "support/scripted_prompter.h"

namespace hb {
namespace {

using hb::testing::testChannel;

using testing::ScriptedPrompter;

class ChannelEditTest : public ::testing::Test {
  protected:
    ChannelEditTest() {
        // Group A: channels 3, 7 and 9 in slots 1..3; the other groups one channel each.
        data.CurBand = 0;
        setGroup(0, {testChannel(3, "28100000", "28100000"), testChannel(7, "28200000", "28300000"),
                     testChannel(9, "28400000", "28400000")});
        for (int g = 1; g < kGroups; ++g) setGroup(g, {testChannel(1, "28015000", "28015000")});
        // The value is the channel number minus one.
        setEmergencyChannel(data, 0, 6);  // channel 7
    }

    // Sets the count, then fills the first slots in order; slots past the count keep what they
    // held.
    void setGroup(int g, std::initializer_list<ChInfo> channels) {
        data.BandChCount[g] = static_cast<std::int16_t>(channels.size());
        int k = 0;
        for (const ChInfo& ch : channels) data.Ch[g][k++] = ch;
    }

    // Types text into a cell of the group on show, checked by the fixture's rules.
    CellChange type(int row, int col, std::string_view text) {
        return StoreChCell(data, rules, row, col, text);
    }
    // Only valid for a row that has a channel: findSlot gives 0 for an empty row.
    const ChInfo& at(int row) const { return data.slot(0, data.findSlot(0, row)); }
    RowTexts row(int r, Lang lang = Lang::English) const {
        return channelRowTexts(data, rules, lang, data.currentGroup(), r);
    }

    ModelIdentity id;
    ScriptedPrompter prompter;
    // rules refers to id and prompter, so those two members must be declared before it.
    FreqRules rules{id, Lang::English, prompter};
    RadioData data;
};

TEST_F(ChannelEditTest, TypingAnRxOnAnEmptyRowCreatesAChannelWithTheNewChannelDefaults) {
    // The slot that receives the channel carries leftovers from an earlier one.
    ChInfo& leftover = data.Ch[0][3];
    // Slot 4 is the first slot past the count of 3, so it is where a new channel is stored.
    leftover = testChannel(44, "29000000", "29000000");
    leftover.Busy = 1;
    leftover.Rb = 1;
    leftover.Scan = 0;
    leftover.DecType = 2;
    leftover.DecDqt = 5;
    leftover.EncType = 1;
    leftover.EncQt = 3;
    leftover.RxFine = -7;

    // Only RX creates a channel; TX is set to the same frequency.
    EXPECT_EQ(type(12, ColRx, "28.5"), CellChange::Added);

    ASSERT_EQ(data.BandChCount[0], 4);
    const ChInfo& ch = data.Ch[0][3];
    EXPECT_EQ(ch.ChNo, 12);
    EXPECT_EQ(ch.ChUsed, 1);
    // The record stores frequencies as a text of digits in hertz: 28.5 becomes 28500000.
    EXPECT_EQ(ch.RxFre.raw(), "28500000");
    EXPECT_EQ(ch.TxFre.raw(), "28500000");
    // A new channel gets Scan Add and Echo on, and every other switch off, whatever the slot held.
    EXPECT_EQ(ch.Scan, 1);
    EXPECT_EQ(ch.Echo, 1);
    EXPECT_EQ(ch.Busy + ch.HiCut + ch.Plus10k + ch.NbAnl + ch.Rb, 0);
    // Tones and fine offsets keep what the slot held.
    EXPECT_EQ(ch.DecType, 2);
    EXPECT_EQ(ch.DecDqt, 5);
    EXPECT_EQ(ch.EncQt, 3);
    EXPECT_EQ(ch.RxFine, -7);

    const RowTexts cells = row(12);
    // Decode type 2 with DCS index 5 shows D036N (list position 44), and encode type 1 with CTCSS
    // index 3 shows 77.0 (position 4).
    const RowTexts expected{"12",      "28.500000", "28.500000", "Disable", "Enable", "Disable",
                            "Disable", "Disable",   "Disable",   "Add",     "D036N",  "77.0"};
    EXPECT_EQ(cells, expected);
    // The emergency list is sorted by number, so channel 12 comes after 9.
    EXPECT_EQ(InitComboList(data)[0], (std::vector<int>{3, 7, 9, 12}));
    // Adding a channel leaves the emergency channel where it was.
    EXPECT_EQ(emergencyChannel(data, 0), 6);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ChannelEditTest, RowTextsFollowTheLanguage) {
    data.Ch[0][0].Busy = 1;
    data.Ch[0][0].Scan = 0;
    const RowTexts cells = row(3, Lang::Chinese);
    EXPECT_EQ(cells[ColBusy], "使用");
    EXPECT_EQ(cells[ColEcho], "使用");
    EXPECT_EQ(cells[ColHiCut], "不使用");
    EXPECT_EQ(cells[ColScan], "删除");
    EXPECT_EQ(cells[ColDecode], "Off");
}

// One typed cell and the channel's frequencies after it; warned says whether the out-of-range
// message appeared.
struct FreqCellCase {
    int row;
    int col;
    std::string_view typed;
    CellChange change;
    std::string_view rx;  // record texts of the channel afterwards
    std::string_view tx;
    bool warned;
};

// Combines the fixture's record with the parameters; each case starts from the fixture's group A.
class FreqCellTest : public ChannelEditTest, public ::testing::WithParamInterface<FreqCellCase> {};

TEST_P(FreqCellTest, ChecksRangeAndRasterAndKeepsTheChannel) {
    const FreqCellCase& c = GetParam();
    EXPECT_EQ(type(c.row, c.col, c.typed), c.change);
    // No case adds or deletes a channel.
    EXPECT_EQ(data.BandChCount[0], 3);
    EXPECT_EQ(at(c.row).RxFre.raw(), c.rx);
    EXPECT_EQ(at(c.row).TxFre.raw(), c.tx);
    if (c.warned) {
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, "Frequency is out of range.");
        EXPECT_EQ(prompter.shown[0].icon, Icon::Warning);
        EXPECT_EQ(prompter.shown[0].buttons, Buttons::Ok);
    } else {
        EXPECT_TRUE(prompter.shown.empty());
    }
}

// Frequencies drop to the 10 Hz step below: 28.0123456 becomes 28012340, not 28012350. A TX out of
// range is pulled to a band limit with a warning and is still stored, while an RX out of range is
// refused and the channel keeps its old RX.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreqCellTest,
    ::testing::Values(
        // Raster of 10 Hz from the lower band limit, both limits inside.
        FreqCellCase{7, ColRx, "28.000004", CellChange::Changed, "28000000", "28300000", false},
        FreqCellCase{7, ColRx, "29.7", CellChange::Changed, "29700000", "28300000", false},
        FreqCellCase{7, ColTx, "28.0123456", CellChange::Changed, "28200000", "28012340", false},
        // TX is pulled to the nearer limit, or the lower one when it is not a number.
        FreqCellCase{7, ColTx, "30", CellChange::Changed, "28200000", "29700000", true},
        FreqCellCase{7, ColTx, "27", CellChange::Changed, "28200000", "28000000", true},
        FreqCellCase{7, ColTx, "..", CellChange::Changed, "28200000", "28000000", true},
        // An emptied TX transmits on the RX frequency.
        FreqCellCase{7, ColTx, "", CellChange::Changed, "28200000", "28200000", false},
        // A rejected RX keeps the channel and its old frequency.
        FreqCellCase{7, ColRx, "30", CellChange::None, "28200000", "28300000", true},
        FreqCellCase{7, ColRx, "27.9", CellChange::None, "28200000", "28300000", true},
        FreqCellCase{7, ColRx, "1.2.3", CellChange::None, "28200000", "28300000", true}));

TEST_F(ChannelEditTest, AnOutOfRangeRxOnAnEmptyRowCreatesNothing) {
    const RadioData before = data;
    EXPECT_EQ(type(20, ColRx, "30"), CellChange::None);
    // The refused RX leaves the record exactly as it was.
    EXPECT_EQ(data, before);
    ASSERT_EQ(prompter.texts(), std::vector<std::string>{"Frequency is out of range."});

    // Nothing but RX creates a channel, and an empty RX creates none either.
    EXPECT_EQ(type(20, ColTx, "28.5"), CellChange::None);
    EXPECT_EQ(type(20, ColRx, ""), CellChange::None);
    // The list-index form of StoreChCell likewise does nothing on a row with no channel.
    EXPECT_EQ(StoreChCell(data, 20, ColScan, 1), CellChange::None);
    EXPECT_EQ(data, before);
}

TEST_F(ChannelEditTest, TheWarningIsInTheLanguageOfTheRules) {
    FreqRules chinese{id, Lang::Chinese, prompter};
    // The language comes from the rules object passed in, not from the fixture's rules.
    StoreChCell(data, chinese, 20, ColRx, "30");
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"频率超出范围。"});
}

TEST_F(ChannelEditTest, ClearingRxDeletesTheChannelAndMovesTheEmergencyChannel) {
    const ChInfo formerLast = data.Ch[0][2];
    // Deleting closes the gap: channel 9 moves from slot 3 to slot 2 and the count drops to 2.
    EXPECT_EQ(type(7, ColRx, ""), CellChange::Deleted);

    EXPECT_EQ(data.BandChCount[0], 2);
    EXPECT_EQ(data.Ch[0][0].ChNo, 3);
    EXPECT_EQ(data.Ch[0][1], formerLast);
    EXPECT_EQ(data.Ch[0][2], formerLast);  // the vacated slot keeps its bytes
    EXPECT_EQ(data.findSlot(0, 7), 0);
    // An empty row shows only its channel number.
    EXPECT_EQ(row(7), RowTexts{"7"});
    // Channel 7 was the emergency channel: the group's first slot, channel 3, takes over.
    EXPECT_EQ(emergencyChannel(data, 0), 2);
    EXPECT_EQ(InitComboList(data)[0], (std::vector<int>{3, 9}));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ChannelEditTest, ClearingTheOnlyChannelOfAGroupChangesNothing) {
    data.CurBand = 2;
    const RadioData before = data;
    // Group C has one channel, and clearing its RX is refused, so a group keeps at least one
    // channel.
    EXPECT_EQ(type(1, ColRx, ""), CellChange::None);
    EXPECT_EQ(data, before);
    EXPECT_EQ(row(1)[ColRx], "28.015000");
}

TEST_F(ChannelEditTest, ListCellsSetSwitchesScanAndTones) {
    struct Case {
        int col;
        int index;
        // A pointer to the ChInfo field the case sets, so one loop can check every switch.
        std::int16_t ChInfo::*field;
        std::int16_t value;
    };
    const Case cases[] = {
        {ColBusy, 1, &ChInfo::Busy, 1},
        {ColEcho, 0, &ChInfo::Echo, 0},
        {ColHiCut, 1, &ChInfo::HiCut, 1},
        {ColPlus10k, 1, &ChInfo::Plus10k, 1},
        {ColNbAnl, 1, &ChInfo::NbAnl, 1},
        {ColRb, 1, &ChInfo::Rb, 1},
        {ColScan, 0, &ChInfo::Scan, 0},
        // An index outside the two-entry lists is kept to 0/1.
        {ColBusy, -1, &ChInfo::Busy, 0},
        {ColRb, 7, &ChInfo::Rb, 1},
    };
    for (const Case& c : cases) {
        // Row 9 is slot 3. Rb is already 1 when index 7 sets it to 1 again, and the call still
        // reports Changed.
        EXPECT_EQ(StoreChCell(data, 9, c.col, c.index), CellChange::Changed);
        EXPECT_EQ(at(9).*c.field, c.value) << "column " << c.col << " index " << c.index;
    }

    struct ToneCase {
        int position;
        ToneRecord tone;
    };
    // Position 38 is CTCSS index 37, 39 is DCS index 0 and 143 is DCS index 104. 0, and 500, which
    // is past the list, give Off with both indexes 0.
    const ToneCase tones[] = {{38, {ToneCtcss, 37, 0}}, {39, {ToneDcs, 0, 0}},
                              {143, {ToneDcs, 0, 104}}, {0, {ToneOff, 0, 0}},
                              {1, {ToneCtcss, 0, 0}},   {500, {ToneOff, 0, 0}}};
    for (const ToneCase& t : tones) {
        // Every index is set to 9 first, so each case shows that the index of the unused kind is
        // reset to 0.
        data.Ch[0][2].DecQt = data.Ch[0][2].DecDqt = data.Ch[0][2].EncQt = 9;
        data.Ch[0][2].EncDqt = 9;
        StoreChCell(data, 9, ColDecode, t.position);
        StoreChCell(data, 9, ColEncode, t.position);
        EXPECT_EQ((ToneRecord{at(9).DecType, at(9).DecQt, at(9).DecDqt}), t.tone) << t.position;
        EXPECT_EQ((ToneRecord{at(9).EncType, at(9).EncQt, at(9).EncDqt}), t.tone) << t.position;
    }
    // The frequency cells and the channel-number column take no list index.
    const RadioData before = data;
    EXPECT_EQ(StoreChCell(data, 9, ColRx, 1), CellChange::None);
    EXPECT_EQ(StoreChCell(data, 9, ColChNo, 1), CellChange::None);
    // 12 is past the last of the twelve row cells.
    EXPECT_EQ(StoreChCell(data, 9, 12, 1), CellChange::None);
    EXPECT_EQ(data, before);
}

TEST_F(ChannelEditTest, EditsGoToTheGroupOnShow) {
    // Group index 4 is group E, the group the typed text goes to.
    data.CurBand = 4;
    EXPECT_EQ(type(30, ColRx, "29"), CellChange::Added);
    EXPECT_EQ(data.BandChCount[4], 2);
    EXPECT_EQ(data.BandChCount[0], 3);
    EXPECT_EQ(data.Ch[4][1].ChNo, 30);
    EXPECT_EQ(row(30)[ColTx], "29.000000");
}

TEST(CheckEmgChannels, KeepsAListedChannelAndFallsBackOtherwise) {
    RadioData data;
    // Group 0: slots hold 9 then 3 (not sorted); emergency channel 3 is listed.
    data.BandChCount[0] = 2;
    data.Ch[0][0] = testChannel(9, "28000000", "28000000");
    data.Ch[0][1] = testChannel(3, "28000000", "28000000");
    setEmergencyChannel(data, 0, 2);
    // Group 1: same channels, emergency channel 5 is not listed -> the first slot, channel 9.
    data.BandChCount[1] = 2;
    data.Ch[1] = data.Ch[0];
    setEmergencyChannel(data, 1, 4);
    // Group 2: empty.
    data.BandChCount[2] = 0;
    setEmergencyChannel(data, 2, 0);
    // Group 3: a value from a damaged file.
    data.BandChCount[3] = 1;
    data.Ch[3][0] = testChannel(60, "28000000", "28000000");
    // 32767 is no channel, and the group's only channel is 60, so it falls back to 59.
    setEmergencyChannel(data, 3, 32767);
    // Groups 4 and 5: counts from a damaged file.
    data.BandChCount[4] = -3;
    // A negative count is handled as an empty group, and 999 as all 60 slots.
    data.BandChCount[5] = 999;
    for (int k = 0; k < kChannelsPerGroup; ++k)
        data.Ch[5][k].ChNo = static_cast<std::int16_t>(60 - k);
    setEmergencyChannel(data, 5, -20);

    CheckEmgChannels(data);

    EXPECT_EQ(emergencyChannel(data, 0), 2);
    // Channel 5 is not in group 1, so it falls back to the first slot, channel 9, stored as 8.
    EXPECT_EQ(emergencyChannel(data, 1), 8);
    // An empty group has no emergency channel: -1.
    EXPECT_EQ(emergencyChannel(data, 2), -1);
    EXPECT_EQ(emergencyChannel(data, 3), 59);
    EXPECT_EQ(emergencyChannel(data, 4), -1);
    // Slot 1 of group 5 holds channel 60, so the fallback is 59.
    EXPECT_EQ(emergencyChannel(data, 5), 59);
}

TEST(InitComboList, ListsEachGroupsChannelNumbersInAscendingOrder) {
    RadioData data;
    data.BandChCount[0] = 3;
    data.Ch[0][0].ChNo = 12;
    data.Ch[0][1].ChNo = 3;
    data.Ch[0][2].ChNo = 40;
    data.Ch[0][3].ChNo = 1;  // above the count: not a channel
    // A count of 500 is limited to the group's 60 slots, numbered 60 down to 1.
    data.BandChCount[1] = 500;
    for (int k = 0; k < kChannelsPerGroup; ++k)
        data.Ch[1][k].ChNo = static_cast<std::int16_t>(60 - k);

    const EmergencyLists lists = InitComboList(data);
    EXPECT_EQ(lists[0], (std::vector<int>{3, 12, 40}));
    EXPECT_EQ(lists[1].size(), 60u);
    EXPECT_EQ(lists[1].front(), 1);
    EXPECT_EQ(lists[1].back(), 60);
    // A default-built record has no channels in group 2.
    EXPECT_TRUE(lists[2].empty());

    // Searches for the emergency value (channel number minus one) and returns its position in the
    // list; an unlisted value gives 0 and an empty list gives -1.
    EXPECT_EQ(emergencyListIndex(lists[0], 11), 1);  // channel 12
    EXPECT_EQ(emergencyListIndex(lists[0], 4), 0);   // channel 5 is not listed: first entry
    EXPECT_EQ(emergencyListIndex(lists[2], 0), -1);
}

TEST(InitComboList, ChannelNumbersWithoutARowAreNotListed) {
    // A damaged file: slots numbered outside 1..60 show in no row, so they are no channel the
    // emergency selector could offer.
    RadioData data;
    data.BandChCount[5] = 5;
    const int numbers[] = {-3271, 0, 61, 60, 1};
    for (int k = 0; k < 5; ++k) data.Ch[5][k].ChNo = static_cast<std::int16_t>(numbers[k]);
    setEmergencyChannel(data, 5, -3272);
    const EmergencyLists lists = InitComboList(data);
    // Numbers outside 1 to 60 are dropped, and the two left are sorted.
    EXPECT_EQ(lists[5], (std::vector<int>{1, 60}));
    EXPECT_EQ(emergencyListIndex(lists[5], -3272), 0);
}

TEST(ChannelRowTexts, ValuesFromADamagedFileStayInsideTheLists) {
    ModelIdentity id;
    ScriptedPrompter prompter;
    FreqRules rules{id, Lang::English, prompter};
    RadioData data;
    // A group index past the last group is clamped to group F, which holds the three channels
    // below.
    data.CurBand = 17;  // shown as the last group
    data.BandChCount[5] = 3;
    data.Ch[5][0] = testChannel(0, "28000000", "28000000");
    // A frequency text that is not digits shows as an empty cell.
    data.Ch[5][1] = testChannel(4, "FFFFFFFF", "        ");
    data.Ch[5][1].Busy = 5;
    data.Ch[5][1].Scan = -1;
    data.Ch[5][1].DecType = 9;
    data.Ch[5][1].EncType = 2;
    data.Ch[5][1].EncDqt = 500;
    data.Ch[5][2] = testChannel(99, "28000000", "28000000");

    for (int r = 1; r <= kChRows; ++r) {
        const RowTexts cells = channelRowTexts(data, rules, Lang::English, data.currentGroup(), r);
        EXPECT_EQ(cells[ColChNo], std::to_string(r));
        if (r != 4) {
            EXPECT_EQ(cells[ColRx], "") << r;
        }
    }
    const RowTexts four = channelRowTexts(data, rules, Lang::English, data.currentGroup(), 4);
    EXPECT_EQ(four[ColRx], "");
    EXPECT_EQ(four[ColTx], "");
    // Values outside the lists show as list entries: Busy 5 as Disable, Scan -1 as Del, decode
    // type 9 as Off, and DCS index 500 as D754N, the last entry.
    EXPECT_EQ(four[ColBusy], "Disable");
    EXPECT_EQ(four[ColScan], "Del");
    EXPECT_EQ(four[ColDecode], "Off");
    EXPECT_EQ(four[ColEncode], "D754N");
    EXPECT_TRUE(prompter.shown.empty());

    // Edits on the clamped group land in group F; rows outside 1..60 are refused.
    EXPECT_EQ(StoreChCell(data, rules, 4, ColRx, "28.1"), CellChange::Changed);
    EXPECT_EQ(data.Ch[5][1].RxFre.raw(), "28100000");
    EXPECT_EQ(StoreChCell(data, rules, 0, ColRx, "28.1"), CellChange::None);
    EXPECT_EQ(StoreChCell(data, rules, 61, ColRx, "28.1"), CellChange::None);
    // Channel 99 has no row, so nothing is stored.
    EXPECT_EQ(StoreChCell(data, 99, ColBusy, 1), CellChange::None);
    EXPECT_EQ(data.Ch[5][2].Busy, 0);
}

TEST(AddChannel, AFullGroupTakesNoMoreChannels) {
    ModelIdentity id;
    ScriptedPrompter prompter;
    FreqRules rules{id, Lang::English, prompter};
    RadioData data;
    // A damaged file: 60 slots, all numbered 1, so row 2 has no channel but no slot is free.
    data.BandChCount[0] = 60;
    for (auto& ch : data.Ch[0]) ch = testChannel(1, "28000000", "28000000");
    const RadioData before = data;
    // Row 2 has no channel, but all 60 slots are in use, so no channel can be added.
    EXPECT_EQ(StoreChCell(data, rules, 2, ColRx, "28.5"), CellChange::None);
    EXPECT_EQ(data, before);
}

TEST(CellListTexts, ListsInColumnOrder) {
    EXPECT_EQ(cellListTexts(ColBusy, Lang::English),
              (std::vector<std::string>{"Disable", "Enable"}));
    EXPECT_EQ(cellListTexts(ColRb, Lang::Chinese), (std::vector<std::string>{"不使用", "使用"}));
    EXPECT_EQ(cellListTexts(ColScan, Lang::English), (std::vector<std::string>{"Del", "Add"}));
    const auto tones = cellListTexts(ColEncode, Lang::Chinese);
    // 144 entries: Off, then 38 CTCSS tones at positions 1 to 38, then DCS codes at positions 39
    // to 143.
    ASSERT_EQ(tones.size(), 144u);
    EXPECT_EQ(tones[0], "Off");
    EXPECT_EQ(tones[38], "250.3");
    EXPECT_EQ(tones[39], "D023N");
    // The frequency columns are typed and have no list.
    EXPECT_TRUE(cellListTexts(ColRx, Lang::English).empty());
}

}  // namespace
}  // namespace hb
