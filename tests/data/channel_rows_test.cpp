// Whole rows of the channel table: each command, its undoing, and the checks that refuse it.
#include "data/channel_rows.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/channel_edit.h"
#include "data/edit_step.h"
#include "data/tone.h"
#include "support/channel_fixture.h"

namespace hb {
namespace {

using hb::testing::testChannel;

// Each test gets a fresh fixture. Group 0 holds channels 9, 7 and 3 in slots 1 to 3, so slot order
// differs from row order, and channel 7 is the one loaded with switches, tones and a fine offset.
class ChannelRowsTest : public ::testing::Test {
  protected:
    ChannelRowsTest() {
        // Group A: channels 3, 7 and 9, slots out of order; 7 is the emergency channel and
        // carries switches, tones and fine offsets. The other groups: channel 1 each.
        ChInfo seven = testChannel(7, "28200000", "28300000");
        seven.Busy = 1;
        seven.Scan = 0;
        // Decode position 5 and encode position 60 come out as the 79.7 and D131N cells that the
        // first test expects in the copied text.
        SetChField(seven, ColDecode, 5);
        SetChField(seven, ColEncode, 60);
        // RxFine is not in the clipboard columns, so the paste tests can tell a carried field from
        // a kept one.
        seven.RxFine = 3;
        setGroup(0, {testChannel(9, "28400000", "28400000"), seven,
                     testChannel(3, "28100000", "28100000")});
        for (int g = 1; g < kGroups; ++g) setGroup(g, {testChannel(1, "28015000", "28015000")});
        // The emergency value is the row number less one. Here 6 names channel 7, and the later
        // checks agree: 8 for channel 9, and 10 for row 11.
        setEmergencyChannel(data, 0, 6);
        CheckEmgChannels(data);
    }

    // Overwrites the first entries of the group's array and sets its count. Entries past the new
    // count are not cleared.
    void setGroup(int g, std::initializer_list<ChInfo> channels) {
        data.BandChCount[g] = static_cast<std::int16_t>(channels.size());
        int k = 0;
        for (const ChInfo& ch : channels) data.Ch[g][k++] = ch;
    }
    // The channel on a row of a group; a test that asks for an empty row fails.
    const ChInfo& at(int group, int row) const {
        // findSlot gives 0 when no channel sits on the row.
        const int k = data.findSlot(group, row);
        EXPECT_NE(k, 0) << "no channel on row " << row;
        // Falling back to slot 1 keeps the returned reference valid after the failed expectation,
        // so the test reports the failure and goes on.
        return data.slot(group, k == 0 ? 1 : k);
    }
    // Lists the row numbers in use in a group. The tests expect them in ascending order whatever
    // the slot order.
    std::vector<int> rowsOf(int group) const { return InitComboList(data)[group]; }

    // The tests pass this default identity to every paste.
    ModelIdentity id;
    RadioData data;
};

TEST_F(ChannelRowsTest, CopiedRowsPasteIntoAnotherGroupKeepingTheirDistances) {
    const int rows[] = {3, 7, 8};  // 8 is empty
    // Rows are given by row number. The empty row 8 adds no line, so the text holds the header and
    // two rows.
    const auto text = copyRows(data, 0, rows);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "Group,Channel,RX,TX,Busy,Echo,HiCut,+10KHz,NB/ANL,RB,Scan,Decode,Encode\r\n"
              "A,3,28.100000,28.100000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n"
              "A,7,28.200000,28.300000,ON,ON,OFF,OFF,OFF,OFF,Del,79.7,D131N\r\n");

    // The pasted rows keep their distance: 3 and 7 are four apart, so pasting at 10 puts them on
    // 10 and 14, beside the group's own channel 1.
    const RowResult result = pasteRows(data, id, 2, 10, *text);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.rows, (std::vector<int>{10, 14}));
    EXPECT_EQ(rowsOf(2), (std::vector<int>{1, 10, 14}));
    const ChInfo& pasted = at(2, 14);
    const ChInfo& source = at(0, 7);
    EXPECT_EQ(pasted.RxFre, source.RxFre);
    EXPECT_EQ(pasted.TxFre, source.TxFre);
    EXPECT_EQ(pasted.Busy, 1);
    EXPECT_EQ(pasted.Scan, 0);
    EXPECT_EQ(ChFieldListIndex(pasted, ColDecode), 5);
    EXPECT_EQ(ChFieldListIndex(pasted, ColEncode), 60);
    EXPECT_EQ(pasted.RxFine, 0);  // not carried by the clipboard
    // Group 2 still reports 0, so channel 7's emergency role does not travel with the pasted row.
    EXPECT_EQ(emergencyChannel(data, 2), 0);

    const int none[] = {8};
    // A selection made only of empty rows yields no text at all.
    EXPECT_FALSE(copyRows(data, 0, none));
}

TEST_F(ChannelRowsTest, PastingOverAChannelReplacesItButKeepsItsFineOffsets) {
    const int rows[] = {3};
    // Channel 3's row is pasted onto the occupied row 7. The count stays 3, and RX and switches
    // come from the clipboard, while row 7's fine offset and emergency value remain.
    const RowResult result = pasteRows(data, id, 0, 7, *copyRows(data, 0, rows));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(data.channelCount(0), 3);
    EXPECT_EQ(at(0, 7).RxFre.code(), "28100000");
    EXPECT_EQ(at(0, 7).Busy, 0);
    EXPECT_EQ(at(0, 7).RxFine, 3);
    EXPECT_EQ(emergencyChannel(data, 0), 6);
}

TEST_F(ChannelRowsTest, ASpreadsheetsCellsPasteWithTabsOrCommasWithOrWithoutTheHeader) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"tabs, no header", "B\t5\t28.5\t28.6\tON\tOFF\tOFF\tOFF\tOFF\tOFF\tAdd\t88.5\tOff\n"},
        {"tabs, header", "Group\tChannel\tRX\tTX\tBusy\nB\t5\t28.5\t28.6\tON\n"},
        {"commas, no header", "B,5,28.5,28.6,ON,OFF,OFF,OFF,OFF,OFF,Add,88.5,Off\r\n"},
        {"quoted cells", "\"B\",\"5\",\"28.5\",\"28.6\",ON,OFF,OFF,OFF,OFF,OFF,Add,88.5,Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioData r = data;
        // Every case names group B, channel 5, yet the row lands on group 4, row 20. A short cell
        // such as 28.5 still reads as 28500000, and the header case gives only five columns.
        const RowResult result = pasteRows(r, id, 4, 20, c.text);
        ASSERT_TRUE(result.ok()) << rowRefusalText(result, Lang::English);
        const ChInfo& ch = r.slot(4, r.findSlot(4, 20));
        EXPECT_EQ(ch.RxFre.code(), "28500000");
        EXPECT_EQ(ch.TxFre.code(), "28600000");
        EXPECT_EQ(ch.Busy, 1);
    }
}

TEST_F(ChannelRowsTest, PastesThatFailACheckChangeNothingAndSayWhy) {
    const std::string header = "Group,Channel,RX,TX\r\n";
    struct Case {
        const char* name;
        std::string text;
        int atRow;
        RowRefusal refusal;
        std::string said;
    };
    const Case cases[] = {
        {"past row 60", header + "A,1,28.1,\r\nA,5,28.2,\r\n", 57, RowRefusal::PastLastRow,
         "The rows would go past channel 60."},
        {"empty clipboard", "", 1, RowRefusal::NoChannels, "The clipboard holds no channels."},
        {"plain text", "hello world", 1, RowRefusal::NoChannels,
         "The clipboard holds no channels."},
        {"header only", header, 1, RowRefusal::NoChannels, "The clipboard holds no channels."},
        {"two groups", header + "A,1,28.1,\r\nB,2,28.2,\r\n", 1, RowRefusal::SeveralGroups,
         "The clipboard holds channels of more than one group."},
        {"out of band", header + "A,1,28.1,\r\nA,2,30,\r\n", 1, RowRefusal::BadRows,
         "The clipboard's rows cannot be pasted. Line 3:\r\nRX: 30 MHz is outside the band "
         "28.000000 - 29.700000 MHz."},
        {"off the raster", header + "A,1,28.000004,\r\n", 1, RowRefusal::BadRows, ""},
        {"same channel twice", header + "A,1,28.1,\r\nA,1,28.2,\r\n", 1, RowRefusal::BadRows, ""},
        {"unknown tone", "Group,Channel,RX,Decode\r\nA,1,28.1,77.7\r\n", 1, RowRefusal::BadRows,
         ""},
        {"missing column", "Channel,RX\r\n1,28.1\r\n", 1, RowRefusal::BadRows, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioData r = data;
        const RowResult result = pasteRows(r, id, 1, c.atRow, c.text);
        EXPECT_EQ(result.refusal, c.refusal);
        // A refused paste must leave the record exactly as the fixture built it.
        EXPECT_EQ(r, data);
        EXPECT_FALSE(rowRefusalText(result, Lang::English).empty());
        EXPECT_FALSE(rowRefusalText(result, Lang::Chinese).empty());
        // Where said is empty, only the kind of refusal and a non-empty message in both languages
        // are checked.
        if (!c.said.empty()) {
            EXPECT_EQ(rowRefusalText(result, Lang::English), c.said);
        }
    }
}

TEST_F(ChannelRowsTest, DeletingRowsKeepsTheOtherNumbersAndTheLastChannel) {
    const int some[] = {7, 8};
    // Row 8 is empty and ignored, so only channel 7 goes. Channels 3 and 9 keep their numbers
    // rather than closing the gap.
    ASSERT_TRUE(deleteRows(data, 0, some).ok());
    EXPECT_EQ(rowsOf(0), (std::vector<int>{3, 9}));
    EXPECT_EQ(emergencyChannel(data, 0), 8);  // the group's first slot now: channel 9

    const RadioData kept = data;
    const int all[] = {3, 9};
    // Deleting every remaining channel is refused, because a group must keep one.
    EXPECT_EQ(deleteRows(data, 0, all).refusal, RowRefusal::KeepOneChannel);
    const int empty[] = {8};
    // A selection of only empty rows deletes nothing and is refused as such.
    EXPECT_EQ(deleteRows(data, 0, empty).refusal, RowRefusal::Nothing);
    EXPECT_EQ(data, kept);
}

TEST_F(ChannelRowsTest, InsertingARowMovesTheChannelsBelowDownAndTheEmergencyChannelWithThem) {
    // Rows 5 and below move down one: 7 becomes 8, 9 becomes 10, and 3 stays. The emergency value
    // follows channel 7, going from 6 to 7.
    ASSERT_TRUE(insertEmptyRow(data, 0, 5).ok());
    EXPECT_EQ(rowsOf(0), (std::vector<int>{3, 8, 10}));
    EXPECT_EQ(at(0, 8).RxFre.code(), "28200000");
    EXPECT_EQ(emergencyChannel(data, 0), 7);

    setGroup(1, {testChannel(60, "28015000", "28015000")});
    const RadioData kept = data;
    // The group's channel already sits on row 60 and cannot move down, so the insert is refused
    // whole.
    EXPECT_EQ(insertEmptyRow(data, 1, 1).refusal, RowRefusal::PastLastRow);
    EXPECT_EQ(data, kept);
}

TEST_F(ChannelRowsTest, MovingRowsTradesPlacesWithTheRowsPassedOver) {
    struct Case {
        std::vector<int> rows;
        int by;
        std::vector<int> movedTo;
        // Where channels 3, 7 and 9 are afterwards.
        int three, seven, nine;
    };
    // Moved rows trade places with the rows passed over. With {7, 8} moved by +1, row 8 is empty,
    // the block lands on 8 and 9, and channel 9 drops to row 7. With {3, 9}, each row moves alone
    // and channel 7 stays put.
    const Case cases[] = {
        {{7}, -1, {6}, 3, 6, 9},
        {{3, 4}, -1, {2, 3}, 2, 7, 9},
        {{7, 8}, +1, {8, 9}, 3, 8, 7},  // channel 9 passes over the block
        {{3, 9}, +1, {4, 10}, 4, 7, 10},
    };
    for (const Case& c : cases) {
        RadioData r = data;
        const RowResult result = moveRows(r, 0, c.rows, c.by);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.rows, c.movedTo);
        const auto rowOf = [&](std::string_view rx) {
            for (int k = 1; k <= r.channelCount(0); ++k)
                if (r.slot(0, k).RxFre.code() == rx) return static_cast<int>(r.slot(0, k).ChNo);
            return 0;
        };
        EXPECT_EQ(rowOf("28100000"), c.three);
        EXPECT_EQ(rowOf("28200000"), c.seven);
        EXPECT_EQ(rowOf("28400000"), c.nine);
        // The emergency value follows channel 7 wherever it ends up.
        EXPECT_EQ(emergencyChannel(r, 0), c.seven - 1);
    }
    const int top[] = {1, 3};
    const int bottom[] = {60};
    // Row 1 cannot go higher, so the whole move is refused even though row 3 could move.
    EXPECT_EQ(moveRows(data, 0, top, -1).refusal, RowRefusal::Nothing);
    // Row 60 cannot go lower, so this move is refused too.
    EXPECT_EQ(moveRows(data, 0, bottom, +1).refusal, RowRefusal::Nothing);
}

TEST_F(ChannelRowsTest, SortingPutsTheRxFrequenciesInOrderOnTheRowsInUse) {
    // Rows 2 to 12 are spread out with gaps, and row 5 has no frequency, to show that sorting
    // reuses the same row numbers.
    setGroup(3, {testChannel(2, "29000000", "29000000"), testChannel(5, "", ""),
                 testChannel(8, "28500000", "28500000"), testChannel(11, "28500000", "28600000"),
                 testChannel(12, "28000000", "28000000")});
    setEmergencyChannel(data, 3, 1);  // channel 2, 29.000000
    ASSERT_TRUE(sortByRx(data, 3).ok());
    // Sorting moves frequencies between the rows in use. It never changes which rows are occupied.
    EXPECT_EQ(rowsOf(3), (std::vector<int>{2, 5, 8, 11, 12}));
    EXPECT_EQ(at(3, 2).RxFre.code(), "28000000");
    EXPECT_EQ(at(3, 5).RxFre.code(), "28500000");
    EXPECT_EQ(at(3, 5).TxFre.code(), "28500000");  // equal frequencies keep their order
    EXPECT_EQ(at(3, 8).TxFre.code(), "28600000");
    EXPECT_EQ(at(3, 11).RxFre.code(), "29000000");
    EXPECT_EQ(at(3, 12).RxFre.code(), "");  // no frequency: last
    // Channel 2's 29.000000 MHz sorts to row 11, and the emergency value follows it from 1 to 10.
    EXPECT_EQ(emergencyChannel(data, 3), 10);
}

TEST_F(ChannelRowsTest, EveryCommandIsUndoneAndRedoneExactly) {
    const int some[] = {3, 7};
    const std::string copied = *copyRows(data, 0, some);
    const std::pair<const char*, std::function<void(RadioData&)>> commands[] = {
        {"paste", [&](RadioData& r) { pasteRows(r, id, 0, 8, copied); }},
        {"delete", [&](RadioData& r) { deleteRows(r, 0, some); }},
        {"insert", [&](RadioData& r) { insertEmptyRow(r, 0, 1); }},
        {"move", [&](RadioData& r) { moveRows(r, 0, some, +1); }},
        {"sort",
         [&](RadioData& r) {
             // Group 0 is already in RX order by row. Lowering slot 1 (channel 9) to 28 MHz makes
             // the sort actually move something.
             r.slot(0, 1).RxFre.set("28000000");
             sortByRx(r, 0);
         }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        AppState app;
        app.doc.CurData = data;
        std::optional<EditStep> step;
        // The capture is taken before the command changes the record, and finish turns the
        // difference into one step.
        const EditCapture capture(app);
        command(app.doc.CurData);
        step = capture.finish(app, {}, EditPlace::rows(0, 1));
        ASSERT_TRUE(step);
        const RadioData done = app.doc.CurData;
        // Applying the Before side must give back the fixture's record exactly. Applying After
        // must then give back the state the command left.
        applyStep(app, *step, ChangeSide::Before);
        EXPECT_EQ(app.doc.CurData, data);
        applyStep(app, *step, ChangeSide::After);
        EXPECT_EQ(app.doc.CurData, done);
    }
}

}  // namespace
}  // namespace hb
