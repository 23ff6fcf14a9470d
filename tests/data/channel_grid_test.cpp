// The channel grid's cursor and edit state, driven as the window drives it, against a screen
// that keeps what the model painted.
#include "data/channel_grid.h"

#include "data/channel_row_commands.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/tone.h"
#include "support/channel_fixture.h"
#include "support/scripted_prompter.h"

namespace hb {
namespace {

using hb::testing::testChannel;

using testing::ScriptedPrompter;

// Collects every step the grid records, so a test can check how many edits produced a step and
// what they were called.
class Recorded : public EditRecorder {
  public:
    std::vector<EditStep> steps;
    void record(EditStep step) override { steps.push_back(std::move(step)); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // Names are read in English whatever the application's language is, so the expected lists
        // stay fixed.
        for (const EditStep& s : steps) out.push_back(s.name.in(Lang::English));
        return out;
    }
};

// The grid as the user would see it: cells, cursor, editors, focus and running timers.
struct Screen : ChannelGridView, RowCommandView {
    // Where an editor was last opened and whether it is still shown. The row and column stay set
    // after hiding.
    struct Editor {
        bool shown = false;
        int row = 0;
        int col = 0;
    };

    // Indexed by row - 1 because grid rows count from 1; columns are used as given.
    std::array<RowTexts, kChRows> cells{};
    int cursorRow = 0;
    int cursorCol = 0;
    Editor text;
    std::string typed;  // what the text editor holds
    // One list editor for each of the nine columns from ColBusy to ColEncode, indexed by col -
    // ColBusy as in list().
    std::array<Editor, 9> lists{};
    // Tests write here directly to stand for the user picking an entry. The grid reads it back
    // through listEditorIndex.
    std::array<int, 9> chosen{};  // the entry each list editor shows
    std::string focus;            // "text", a list column as text, or empty
    bool focusTimer = false;
    bool scrollHold = false;
    // The first visible row. Tests change it to stand for scrolling before they call scrolled().
    int top = 1;
    std::string caption;
    bool switchColumns = true;
    EmergencyLists emergency;
    std::array<int, kGroups> emergencyChoice{};
    // Stays -1 until the grid shows a group's emergency selector.
    int emergencyGroup = -1;

    // Only valid for the list columns, since any other column would index outside the array.
    Editor& list(int col) { return lists[static_cast<std::size_t>(col - ColBusy)]; }
    std::string cell(int row, int col) const {
        return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
    }

    int topRow() const override { return top; }
    std::string textEditorText() const override { return typed; }
    int listEditorIndex(int col) const override {
        return chosen[static_cast<std::size_t>(col - ColBusy)];
    }
    void showCursor(int row, int col) override {
        cursorRow = row;
        cursorCol = col;
    }
    void showCell(int row, int col, const std::string& value) override {
        cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)] = value;
    }
    // Opening replaces whatever was typed with the cell's value, so a test that types must do it
    // after the editor opens.
    void openTextEditor(int row, int col, const std::string& value) override {
        text = {true, row, col};
        typed = value;
    }
    void openListEditor(int row, int col, int index) override {
        list(col) = {true, row, col};
        chosen[static_cast<std::size_t>(col - ColBusy)] = index;
    }
    void clearTextEditor() override { typed.clear(); }
    // Focus is dropped only if this editor held it. Another control's focus is left alone.
    void hideTextEditor() override {
        text.shown = false;
        if (focus == "text") focus.clear();
    }
    void hideListEditor(int col) override {
        list(col).shown = false;
        if (focus == std::to_string(col)) focus.clear();
    }
    // Focusing a hidden editor changes nothing. A test therefore sees the wrong focus if the grid
    // focuses an editor it has not shown.
    void focusTextEditor() override {
        if (text.shown) focus = "text";
    }
    void focusListEditor(int col) override {
        if (list(col).shown) focus = std::to_string(col);
    }
    // Only a flag; the fixture's focusNow() plays the timer's expiry.
    void startFocusTimer() override { focusTimer = true; }
    void stopFocusTimer() override { focusTimer = false; }
    void startScrollHold() override { scrollHold = true; }
    void showCaption(const std::string& value) override { caption = value; }
    void showSwitchColumns(bool shown) override { switchColumns = shown; }
    void showEmergencyLists(const EmergencyLists& value) override { emergency = value; }
    void showEmergencyChoice(int group, int index) override {
        emergencyChoice[static_cast<std::size_t>(group)] = index;
    }
    void showEmergencyGroup(int group) override { emergencyGroup = group; }
    void showGroup(int group) override { groupShown = group; }
    void showBand(std::string_view value) override { band = value; }
    void showRowSelection(const std::vector<int>& rows) override { selection = rows; }
    void focusGrid() override { focus = "grid"; }
    void announce(const std::string& said) override { announced.push_back(said); }
    std::string clipboardText() const override { return clipboard; }
    void setClipboardText(const std::string& value) override { clipboard = value; }
    // The proposal is kept for inspection. fillAnswer is empty unless a test sets it, which stands
    // for the dialog being cancelled.
    std::optional<FillRequest> askFill(const FillRequest& proposed) override {
        fillProposed = proposed;
        return fillAnswer;
    }

    int groupShown = -1;
    std::string band;
    std::optional<FillRequest> fillProposed;
    std::optional<FillRequest> fillAnswer;
    std::vector<int> selection;
    std::string clipboard;
    std::vector<std::string> announced;

    // Used to check that the deferred focus leaves a single list editor open.
    int shownListEditors() const {
        int n = 0;
        for (const Editor& e : lists) n += e.shown ? 1 : 0;
        return n;
    }
};

class ChannelGridTest : public ::testing::Test {
  protected:
    ChannelGridTest() {
        // Group A: channels 1 and 3; group B: channel 1.
        data().BandChCount[0] = 2;
        data().Ch[0][0] = testChannel(1, "28015000");
        data().Ch[0][1] = testChannel(3, "28300000");
        data().BandChCount[1] = 1;
        data().Ch[1][0] = testChannel(1, "28145000");
    }

    RadioData& data() { return app.doc.CurData; }

    // The window's load and first activation, then the deferred focus.
    void open() {
        grid.beginLoad();
        grid.SetEditNoVisable();
        grid.InitComboList();
        grid.groupChosen(data().currentGroup());
        grid.SetGridData();
        grid.finishLoad();
        // The switch columns are shown only when this option is nonzero. The fixture leaves it at
        // 0 unless a test sets it before open().
        grid.setSwitchColumnsVisible(data().Opt[SingleChgData] != 0);
        grid.activate();
        focusNow();
    }
    // Acts as a one-shot timer: nothing happens unless the grid started it, and it is cleared
    // before the grid is told, so a restart from inside is seen.
    void focusNow() {
        if (!screen.focusTimer) return;
        screen.focusTimer = false;
        grid.focusTimerExpired();
    }
    // The user moves the grid's cursor, as a click or an arrow key does.
    void moveTo(int row, int col) {
        screen.showCursor(row, col);
        grid.cellEntered(row, col);
    }
    void enterCell(int row, int col) {
        moveTo(row, col);
        focusNow();
    }
    // Stands for the user's typing in the open text editor, followed by Enter and the focus that
    // Enter defers.
    void typeAndEnter(const std::string& typed) {
        screen.typed = typed;
        grid.textEditorEnter();
        focusNow();
    }

    // The cursor, the one editor open and the focus all on a cell.
    void expectEditingAt(int row, int col) {
        SCOPED_TRACE("editing at " + std::to_string(row) + "," + std::to_string(col));
        EXPECT_EQ(grid.currentRow(), row);
        EXPECT_EQ(grid.currentCol(), col);
        EXPECT_EQ(screen.cursorRow, row);
        EXPECT_EQ(screen.cursorCol, col);
        EXPECT_EQ(grid.editRow(), row);
        EXPECT_EQ(grid.editCol(), col);
        if (col == ColRx || col == ColTx) {
            EXPECT_TRUE(screen.text.shown);
            EXPECT_EQ(screen.text.row, row);
            EXPECT_EQ(screen.text.col, col);
            EXPECT_EQ(screen.shownListEditors(), 0);
            EXPECT_EQ(screen.focus, "text");
        } else {
            EXPECT_FALSE(screen.text.shown);
            EXPECT_TRUE(screen.list(col).shown);
            EXPECT_EQ(screen.list(col).row, row);
            EXPECT_EQ(screen.shownListEditors(), 1);
            EXPECT_EQ(screen.focus, std::to_string(col));
        }
        EXPECT_FALSE(grid.forcedToRx());
    }

    AppState app;
    ScriptedPrompter prompter;
    Screen screen;
    Recorded history;
    ChannelGrid grid{app, prompter, screen, history};
    ChannelRowCommands rows{app, prompter, grid, screen, history};
};

TEST_F(ChannelGridTest, OpensWithTheEditorOnTheFirstRxCell) {
    // Row 1 holds channel 1, so the editor opens with its RX. The caption ends in the group letter
    // A, and the emergency list holds the group's channel numbers.
    open();
    expectEditingAt(1, ColRx);
    EXPECT_EQ(screen.typed, "28.015000");
    EXPECT_EQ(screen.caption, "Channel Information[Channel - 1]---A");
    EXPECT_EQ(screen.cell(3, ColScan), "Add");
    EXPECT_EQ(screen.cell(2, ColRx), "");
    EXPECT_FALSE(screen.switchColumns);
    EXPECT_EQ(screen.emergency[0], (std::vector<int>{1, 3}));
    EXPECT_EQ(screen.emergencyGroup, 0);
    EXPECT_TRUE(grid.isWindowActive());
    EXPECT_TRUE(prompter.shown.empty());

    // A second activation opens nothing new.
    screen.text.shown = false;
    grid.activate();
    EXPECT_FALSE(screen.text.shown);
}

TEST_F(ChannelGridTest, TypingAnRxOnAnEmptyRowCreatesTheChannelAndMovesToTx) {
    open();
    // Row 5 has no channel, so its RX editor opens empty.
    enterCell(5, ColRx);
    expectEditingAt(5, ColRx);
    EXPECT_EQ(screen.typed, "");
    typeAndEnter("28.5");

    // The new channel takes the third slot. It appears in the emergency list at once, and the
    // cursor moves on to TX, which starts out equal to RX.
    ASSERT_EQ(data().BandChCount[0], 3);
    EXPECT_EQ(data().Ch[0][2].ChNo, 5);
    EXPECT_EQ(screen.cell(5, ColRx), "28.500000");
    EXPECT_EQ(screen.cell(5, ColEcho), "Enable");
    EXPECT_EQ(screen.emergency[0], (std::vector<int>{1, 3, 5}));
    expectEditingAt(5, ColTx);
    EXPECT_EQ(screen.typed, "28.500000");
    EXPECT_EQ(screen.caption, "Channel Information[Channel - 5]---A");
}

// A value stored otherwise than typed is told to screen readers with its cell's place, since the
// cursor has moved on; one stored as typed, or refused by a message box, is not.
TEST_F(ChannelGridTest, AValueStoredOtherwiseThanTypedIsAnnounced) {
    const struct {
        Lang lang;
        int row;
        int col;
        const char* typed;
        std::vector<std::string> messages;
        std::vector<std::string> announced;
    } cases[] = {
        {Lang::English, 1, ColRx, "28.000004", {}, {"Channel 1, RX Frequency, stored as 28.000000"}},
        {Lang::Chinese, 1, ColRx, "28.123456", {}, {"信道 1, 接收频率, 已存为 28.123450"}},
        {Lang::English, 1, ColTx, "30", {"Frequency is out of range."},
         {"Channel 1, TX FreQuency, stored as 29.700000"}},
        {Lang::English, 1, ColRx, "28.125", {}, {}},
        {Lang::English, 1, ColTx, "028.5", {}, {}},
        {Lang::English, 7, ColRx, "30", {"Frequency is out of range."}, {}},
    };
    // The cases run in order on one open grid, each in its own language. Row 1's TX has already
    // been stored as 29.700000 when "028.5" is typed, and that entry is stored as typed, so
    // nothing is announced.
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        app.language.current = c.lang;
        enterCell(c.row, c.col);
        // Cleared after the move so that only what the typing itself caused is compared. The case
        // of 30 on empty row 7 only shows a message, since the value is refused and not stored.
        prompter.shown.clear();
        screen.announced.clear();
        typeAndEnter(c.typed);
        EXPECT_EQ(prompter.texts(), c.messages);
        EXPECT_EQ(screen.announced, c.announced);
    }
}

TEST_F(ChannelGridTest, EnteringColumns2To10OfAnEmptyRowGoesToItsRxCell) {
    // The switch columns are shown here, so the loop passes through them as well.
    data().Opt[SingleChgData] = 1;
    open();
    for (int col = ColTx; col <= ColDecode; ++col) {
        SCOPED_TRACE(col);
        // Each round starts from row 1's RX, so each entry into row 7 is a fresh move onto the
        // empty row.
        enterCell(1, ColRx);
        enterCell(7, col);
        expectEditingAt(7, ColRx);
        EXPECT_EQ(screen.caption, "Channel Information[Channel - 7]---A");
    }
    // The encode column is not among them: its list opens even on an empty row.
    enterCell(7, ColEncode);
    expectEditingAt(7, ColEncode);
    // Opening a list on an empty row creates no channel.
    EXPECT_EQ(data().BandChCount[0], 2);
}

TEST_F(ChannelGridTest, EnterMovesOnByTheKeyRules) {
    struct Case {
        const char* what;
        int row, col;
        bool switchColumns;
        int toRow, toCol;
    };
    const Case cases[] = {
        {"empty RX: next row", 5, ColRx, false, 6, ColRx},
        {"empty RX on row 60: row 1", 60, ColRx, false, 1, ColRx},
        {"TX: next column", 1, ColTx, true, 1, ColBusy},
        {"TX with the switch columns hidden: Scan", 1, ColTx, false, 1, ColScan},
        {"a switch column: the next one", 1, ColNbAnl, true, 1, ColRb},
        {"column 11: RX of the next row", 1, ColEncode, false, 2, ColRx},
        {"column 11 on row 60: row 1", 60, ColEncode, false, 1, ColRx},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before open(), which reads the option when it shows or hides the switch columns.
        data().Opt[SingleChgData] = c.switchColumns ? 1 : 0;
        open();
        enterCell(c.row, c.col);
        // RX and TX take Enter through the text editor, the list columns through their list
        // editor.
        if (c.col == ColRx || c.col == ColTx)
            grid.textEditorEnter();
        else
            grid.listEditorEnter();
        focusNow();
        expectEditingAt(c.toRow, c.toCol);
    }
}

TEST_F(ChannelGridTest, WrappingFromColumn11PassesRowOnesRxCellWithoutStoringIt) {
    // Row 1's RX lies outside the band: storing it again would warn.
    data().Ch[0][0].RxFre.set("27500000");
    open();
    // Moving off the RX cell stores it, which gives the band warning once. That message is cleared
    // next, so any second warning would be seen.
    enterCell(1, ColEncode);  // leaving the RX cell warns once
    prompter.shown.clear();
    grid.listEditorEnter();
    focusNow();
    // The wrap from column 11 to row 2 goes past row 1's RX cell without storing it again. Neither
    // a message nor a changed value appears.
    expectEditingAt(2, ColRx);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(data().Ch[0][0].RxFre.raw(), "27500000");
}

TEST_F(ChannelGridTest, ListValuesAreStoredWhenTheCellIsLeftNotBefore) {
    open();
    enterCell(3, ColScan);
    expectEditingAt(3, ColScan);
    // In the scan list, entry 1 is "Add" and entry 0 is "Del".
    EXPECT_EQ(screen.chosen[ColScan - ColBusy], 1);  // "Add"
    screen.chosen[ColScan - ColBusy] = 0;
    // The pick is only on the screen until the cell is left.
    EXPECT_EQ(data().Ch[0][1].Scan, 1);
    enterCell(3, ColDecode);
    EXPECT_EQ(data().Ch[0][1].Scan, 0);
    EXPECT_EQ(screen.cell(3, ColScan), "Del");

    // The decode list opens on the tone shown; an unknown text would open on "Off".
    screen.chosen[ColDecode - ColBusy] = 39;  // D023N
    // Stores the open editor in place, without a move, so the decode list's pick is written as the
    // DCS tone and shown as its text.
    grid.SaveShowGridData();
    EXPECT_EQ(data().Ch[0][1].DecType, ToneDcs);
    EXPECT_EQ(screen.cell(3, ColDecode), "D023N");
}

TEST_F(ChannelGridTest, TheDeferredFocusLeavesOneEditorShown) {
    open();
    // Without focusNow() the timer stays running, so both moves happen before the deferred focus.
    moveTo(3, ColScan);
    // Storing the cell left hid the text editor; the list editor takes the focus with the timer.
    EXPECT_TRUE(screen.focusTimer);
    EXPECT_TRUE(screen.list(ColScan).shown);
    moveTo(3, ColDecode);
    // Opening the decode list does not hide the scan list; only the timer's expiry leaves a single
    // editor.
    EXPECT_TRUE(screen.list(ColScan).shown);  // stays until the timer
    EXPECT_TRUE(screen.list(ColDecode).shown);
    focusNow();
    expectEditingAt(3, ColDecode);
}

TEST_F(ChannelGridTest, LeavingTheTextEditorForAnotherControlStoresAndAClickReopensIt) {
    open();
    // The RX editor of row 1 has been open since open(). Losing focus to another control stores
    // what it holds.
    screen.typed = "28.9";
    grid.textEditorLeft();
    EXPECT_EQ(data().Ch[0][0].RxFre.raw(), "28900000");
    EXPECT_FALSE(screen.text.shown);
    EXPECT_EQ(screen.cell(1, ColRx), "28.900000");

    // A second loss of focus stores nothing again; a click elsewhere opens nothing here.
    data().Ch[0][0].RxFre.set("28000000");
    grid.textEditorLeft();
    grid.cellClicked(2, ColRx);
    EXPECT_EQ(data().Ch[0][0].RxFre.raw(), "28000000");
    EXPECT_FALSE(screen.text.shown);
    // Only a click on the cell of the last edit reopens its editor.
    grid.cellClicked(1, ColRx);
    focusNow();
    expectEditingAt(1, ColRx);
}

TEST_F(ChannelGridTest, ScrollingKeepsTheCursorsDistanceFromTheTopRowOncePerHold) {
    open();
    // Row 3 is two rows below the top row 1.
    enterCell(3, ColRx);
    screen.typed = "28.35";
    // The top moves to 5, so the cursor follows to 5 + 2 = 7. The text typed on row 3 is stored in
    // channel 3 first.
    screen.top = 5;
    grid.scrolled();
    focusNow();
    expectEditingAt(7, ColRx);
    EXPECT_EQ(data().Ch[0][1].RxFre.raw(), "28350000");  // stored in the row it was typed in
    EXPECT_TRUE(screen.scrollHold);

    // While the hold runs, scrolls move nothing; after it the distance counts from row 5.
    screen.top = 10;
    grid.scrolled();
    EXPECT_EQ(grid.currentRow(), 7);
    grid.scrollHoldExpired();
    grid.scrolled();
    focusNow();
    expectEditingAt(12, ColRx);

    // A row beyond 60 leaves the cursor where it is.
    grid.scrollHoldExpired();
    // Top 60 plus the distance of 2 would be row 62, beyond the last row, so the cursor stays.
    screen.top = 60;
    grid.scrolled();
    EXPECT_EQ(grid.currentRow(), 12);
}

TEST_F(ChannelGridTest, ChangingTheGroupStoresWhatWasTypedAndClosesTheEditors) {
    open();
    enterCell(4, ColRx);
    screen.typed = "28.4";
    // What was typed is stored in group A as channel 4 in slot 3 before group B is shown. Then the
    // editor and cursor are cleared, and row 3, which is empty in group B, shows nothing.
    grid.groupChosen(1);
    EXPECT_EQ(data().CurBand, 1);
    EXPECT_EQ(data().findSlot(0, 4), 3);
    EXPECT_FALSE(screen.text.shown);
    EXPECT_EQ(screen.cursorRow, 0);
    EXPECT_EQ(grid.editRow(), 0);
    EXPECT_EQ(screen.cell(1, ColRx), "28.145000");
    EXPECT_EQ(screen.cell(3, ColRx), "");
    EXPECT_EQ(screen.emergencyGroup, 1);
    // The caption keeps the channel of the last cursor but names the new group.
    EXPECT_EQ(screen.caption, "Channel Information[Channel - 4]---B");

    // Nothing is stored twice when the editor is gone.
    grid.SaveShowGridData();
    EXPECT_EQ(data().BandChCount[1], 1);
}

TEST_F(ChannelGridTest, HidingTheSwitchColumnsStoresAndClosesTheirEditor) {
    data().Opt[SingleChgData] = 1;
    open();
    enterCell(1, ColHiCut);
    // Index 1 is picked on the HiCut list and has not been stored yet.
    screen.chosen[ColHiCut - ColBusy] = 1;
    // Hiding stores the picked entry, then closes the editor and clears the cursor, since its
    // column is no longer shown.
    grid.setSwitchColumnsVisible(false);
    EXPECT_EQ(data().Ch[0][0].HiCut, 1);
    EXPECT_FALSE(screen.list(ColHiCut).shown);
    EXPECT_EQ(screen.cursorRow, 0);
    EXPECT_FALSE(grid.isColumnShown(ColHiCut));
    EXPECT_TRUE(grid.isColumnShown(ColScan));
}

TEST_F(ChannelGridTest, AnEmptyRxDeletesAChannelAndItsRowIsEmptied) {
    open();
    enterCell(3, ColRx);
    // Emptying RX deletes channel 3 and clears every cell of its row. The channel also leaves the
    // emergency list, and Enter moves on to the next row.
    typeAndEnter("");
    EXPECT_EQ(data().BandChCount[0], 1);
    EXPECT_EQ(screen.cell(3, ColRx), "");
    EXPECT_EQ(screen.cell(3, ColScan), "");
    EXPECT_EQ(screen.emergency[0], (std::vector<int>{1}));
    expectEditingAt(4, ColRx);
}

TEST_F(ChannelGridTest, TheBandChangesOnlyWhenTheUserConfirms) {
    open();
    // Choosing the band already in force asks nothing and changes nothing.
    EXPECT_FALSE(grid.confirmBandChange(kBandText0));
    EXPECT_TRUE(prompter.shown.empty());

    // Each answer is used by the next prompt. Cancel keeps the band, and OK changes it.
    prompter.answers = {Answer::Cancel};
    EXPECT_FALSE(grid.confirmBandChange(kBandText1));
    EXPECT_EQ(app.id.BandText, kBandText0);
    prompter.answers = {Answer::Ok};
    EXPECT_TRUE(grid.confirmBandChange(kBandText1));
    EXPECT_EQ(app.id.BandText, kBandText1);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "All data will be cleared.");
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(prompter.shown[0].icon, Icon::Warning);
}

TEST_F(ChannelGridTest, TheEmergencySelectorStoresTheChosenChannel) {
    // The value 2 stands for channel 3, the second entry of the list {1, 3}, so index 1 is shown
    // as chosen.
    setEmergencyChannel(data(), 0, 2);
    open();
    EXPECT_EQ(screen.emergencyChoice[0], 1);  // channel 3
    // Entry 0 of the list is channel 1, whose zero-based value is 0.
    grid.emergencyChosen(0, 0);
    EXPECT_EQ(emergencyChannel(data(), 0), 0);
    // Neither an entry past the list nor a group past the shown ones changes group 0's emergency
    // value.
    grid.emergencyChosen(0, 7);  // no such entry
    grid.emergencyChosen(9, 0);
    EXPECT_EQ(emergencyChannel(data(), 0), 0);
}

// Throws when a given text is to be shown, as an unexpected failure inside a procedure.
class FailingPrompter : public ScriptedPrompter {
  public:
    // Cleared on the first match, so only that one prompt fails and the ones after it are shown as
    // usual.
    std::string failOn;
    Answer ask(std::string_view text, Buttons buttons, Icon icon) override {
        if (!failOn.empty() && text == failOn) {
            failOn.clear();
            throw std::runtime_error("unexpected");
        }
        return ScriptedPrompter::ask(text, buttons, icon);
    }
};

// ---- Steps and rows as units ----

TEST_F(ChannelGridTest, EveryStoredCellIsOneNamedStepAndACellLeftAsItWasIsNone) {
    open();
    enterCell(5, ColRx);
    // Creating the channel records a single step for RX, even though TX is set too.
    typeAndEnter("28.5");       // creates channel 5, then on to its TX cell
    typeAndEnter("28.500000");  // unchanged
    // The scan pick is stored, and its step recorded, only when the cursor leaves for row 6.
    moveTo(5, ColScan);
    screen.chosen[ColScan - ColBusy] = 0;
    moveTo(6, ColRx);
    grid.emergencyChosen(0, 2);
    EXPECT_EQ(history.names(),
              (std::vector<std::string>{"Edit RX of channel 5 (A)", "Edit Scan of channel 5 (A)",
                                        "Change Emergency Channel A"}));
    // The step keeps the cell it came from, so an undo can show it again.
    EXPECT_EQ(history.steps[0].place.row, 5);
    EXPECT_EQ(history.steps[0].place.col, ColRx);
}

TEST_F(ChannelGridTest, AnUndoneCellComesBackIntoViewAndTheOldEditorWritesNothingBack) {
    open();
    enterCell(5, ColRx);
    typeAndEnter("28.5");  // the TX editor of row 5 is open now
    // Changing the group closes the TX editor that is left open on row 5.
    grid.groupChosen(1);
    ASSERT_EQ(history.steps.size(), 1u);

    // Undoing the creation and showing its place switches back to group A and reopens row 5's RX
    // editor, now empty.
    applyStep(app, history.steps[0], ChangeSide::Before);
    grid.showPlace(history.steps[0].place);
    focusNow();
    EXPECT_EQ(data().CurBand, 0);
    EXPECT_EQ(screen.groupShown, 0);
    EXPECT_EQ(screen.cell(5, ColRx), "");
    expectEditingAt(5, ColRx);
    EXPECT_EQ(screen.typed, "");
    // Leaving the reopened cell must not create channel 5 again, and it adds no step.
    moveTo(6, ColRx);
    EXPECT_EQ(data().findSlot(0, 5), 0);
    EXPECT_EQ(history.steps.size(), 1u);

    applyStep(app, history.steps[0], ChangeSide::After);
    grid.showPlace(history.steps[0].place);
    EXPECT_EQ(screen.cell(5, ColRx), "28.500000");
}

TEST_F(ChannelGridTest, RowNumbersChooseRowsWithShiftAndCtrl) {
    open();
    enterCell(4, ColRx);
    // The text is in the editor but not stored yet.
    screen.typed = "28.4";  // typed, not yet stored
    // A plain click on a row number stores the open editor, closes it and gives the focus to the
    // grid. It also chooses that row and moves the caption to it.
    grid.rowHeaderClicked(3, false, false);
    EXPECT_EQ(data().findSlot(0, 4), 3);  // stored on the way
    EXPECT_FALSE(screen.text.shown);
    EXPECT_EQ(screen.focus, "grid");
    EXPECT_EQ(screen.caption, "Channel Information[Channel - 3]---A");
    // Shift extends the choice from the last plain click, giving rows 3 to 6. Ctrl toggles a
    // single row in or out.
    grid.rowHeaderClicked(6, true, false);
    EXPECT_EQ(screen.selection, (std::vector<int>{3, 4, 5, 6}));
    grid.rowHeaderClicked(4, false, true);
    EXPECT_EQ(screen.selection, (std::vector<int>{3, 5, 6}));
    grid.rowHeaderClicked(10, false, true);
    EXPECT_EQ(grid.commandRows(), (std::vector<int>{3, 5, 6, 10}));
    // The menu on a chosen row keeps the whole choice; on any other row it replaces the choice
    // with that row.
    grid.rowHeaderMenu(5);  // a chosen row: the choice stays
    EXPECT_EQ(screen.selection.size(), 4u);
    grid.rowHeaderMenu(20);
    EXPECT_EQ(screen.selection, (std::vector<int>{20}));
    // A cursor move clears the row choice, and the commands then fall back to the cursor's row.
    moveTo(7, ColRx);
    EXPECT_TRUE(screen.selection.empty());
    EXPECT_EQ(grid.commandRows(), (std::vector<int>{7}));
}

TEST_F(ChannelGridTest, RowsCopiedInOneGroupPasteIntoAnotherAsOneStep) {
    open();
    grid.rowHeaderClicked(1, false, false);
    // Rows 1 to 3 are chosen, but row 2 is empty, so only channels 1 and 3 are copied.
    grid.rowHeaderClicked(3, true, false);
    rows.copyRows();
    EXPECT_NE(screen.clipboard.find("A,3,28.300000"), std::string::npos);
    // Group index 2 is shown as group C.
    grid.groupChosen(2);
    grid.rowHeaderClicked(10, false, false);
    // Pasted rows keep their spacing, so starting at row 10 they land on 10 and 12. The paste is
    // one step and joins group C's emergency list.
    rows.pasteRows();
    EXPECT_EQ(history.names(), std::vector<std::string>{"Paste Rows (C)"});
    EXPECT_EQ(screen.cell(10, ColRx), "28.015000");
    EXPECT_EQ(screen.cell(12, ColRx), "28.300000");
    EXPECT_EQ(screen.selection, (std::vector<int>{10, 12}));
    EXPECT_EQ(screen.emergency[2], (std::vector<int>{10, 12}));
}

TEST_F(ChannelGridTest, ARefusedRowCommandSaysWhyAndIsNoStep) {
    open();
    grid.rowHeaderClicked(1, false, false);
    grid.rowHeaderClicked(3, true, false);
    screen.clipboard = "unchanged";
    // Cutting both channels would leave group A empty. The cut is refused with a message and the
    // clipboard is left alone.
    rows.cutRows();
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"A group keeps at least one channel."});
    EXPECT_EQ(screen.clipboard, "unchanged");
    // Deleting the same rows is refused as well, and no refused command records a step.
    rows.deleteRows();
    EXPECT_EQ(data().channelCount(0), 2);
    EXPECT_TRUE(history.steps.empty());

    // With row 3 alone chosen, the cut leaves channel 1 and so goes ahead.
    grid.rowHeaderClicked(3, false, false);
    rows.cutRows();
    EXPECT_EQ(history.names(), std::vector<std::string>{"Cut Rows (A)"});
    EXPECT_EQ(data().channelCount(0), 1);
    EXPECT_NE(screen.clipboard.find("A,3,28.300000"), std::string::npos);
}

TEST_F(ChannelGridTest, MovedInsertedSortedAndFilledRowsStayChosen) {
    open();
    grid.rowHeaderClicked(3, false, false);
    // Moving up renumbers channel 3 as channel 2, and the choice follows it.
    rows.moveRows(-1);
    EXPECT_EQ(screen.selection, std::vector<int>{2});
    EXPECT_EQ(screen.cell(2, ColRx), "28.300000");
    // Inserting at row 2 pushes its channel down to row 3.
    rows.insertRow();
    EXPECT_EQ(screen.cell(3, ColRx), "28.300000");
    // The rows are already in RX order, so the sort records no step.
    rows.sortByRx();
    FillRequest request;
    request.first = 30;
    request.last = 32;
    request.start = "29.0";
    EXPECT_TRUE(rows.fill(request));
    EXPECT_EQ(screen.selection, (std::vector<int>{30, 31, 32}));
    // With the default 10 kHz step, row 32 is 29.000000 + 2 × 0.010 = 29.020000.
    EXPECT_EQ(screen.cell(32, ColRx), "29.020000");
    // A start of 31 MHz lies outside the band, so the fill is refused and records no step.
    request.start = "31";
    EXPECT_FALSE(rows.fill(request));
    EXPECT_EQ(history.names(),
              (std::vector<std::string>{"Move Rows Up (A)", "Insert Row 2 (A)",
                                        "Fill Channels 30-32 (A)"}));  // the sort changed nothing
}

TEST_F(ChannelGridTest, EscapeClosesTheEditorAndStoresNothing) {
    open();
    enterCell(2, ColRx);
    screen.typed = "28.2";
    // Escape drops the typed 28.2 unstored. It also stops the deferred focus and gives the focus
    // to the grid.
    grid.editorEscaped();
    EXPECT_FALSE(screen.text.shown);
    EXPECT_EQ(screen.focus, "grid");
    EXPECT_FALSE(screen.focusTimer);
    moveTo(3, ColScan);
    focusNow();
    screen.chosen[ColScan - ColBusy] = 0;
    // Escape on a list drops its pick as well, so channel 3 keeps Scan 1.
    grid.editorEscaped();
    moveTo(1, ColRx);
    EXPECT_EQ(data().BandChCount[0], 2);
    EXPECT_EQ(data().slot(0, data().findSlot(0, 3)).Scan, 1);
    EXPECT_TRUE(history.steps.empty());
    // Enter on the grid opens the editor of the cell again.
    grid.editorEscaped();
    // Enter on the grid opens the cursor's cell again with the stored value.
    grid.gridEnter();
    focusNow();
    expectEditingAt(1, ColRx);
    EXPECT_EQ(screen.typed, "28.015000");
}

TEST_F(ChannelGridTest, AfterAChangeOfGroupRowsGoToTheChannelInTheCaption) {
    open();
    enterCell(3, ColRx);
    // With no row chosen, the copy takes the cursor's row 3.
    rows.copyRows();
    grid.groupChosen(1);
    // The group change clears the choice, but the channel in the caption still gives row 3 as the
    // start for a paste.
    EXPECT_EQ(grid.commandRows(), std::vector<int>{});
    EXPECT_EQ(grid.startRow(), 3);
    rows.pasteRows();
    EXPECT_EQ(screen.cell(3, ColRx), "28.300000");
    EXPECT_EQ(screen.selection, std::vector<int>{3});
    EXPECT_EQ(screen.focus, "grid");
}

TEST_F(ChannelGridTest, TheFillProposesTheChosenRowsFromTheBandsLowerLimit) {
    open();
    enterCell(30, ColRx);
    // The text typed on row 30 is stored as a new channel in slot 3 before the dialog opens.
    screen.typed = "29.3";  // stored before the dialog shows
    rows.run(RowCommand::Fill);
    ASSERT_TRUE(screen.fillProposed);
    EXPECT_EQ(data().findSlot(0, 30), 3);
    // With no row chosen, the proposal runs from the cursor's row to row 60 and starts at the
    // band's lower limit. fillAnswer is empty, so the dialog returns nothing and nothing is
    // filled.
    EXPECT_EQ(screen.fillProposed->first, 30);
    EXPECT_EQ(screen.fillProposed->last, 60);
    EXPECT_EQ(screen.fillProposed->start, "28.000000");

    grid.rowHeaderClicked(5, false, false);
    grid.rowHeaderClicked(9, true, false);
    // The proposal now follows the chosen rows 5 to 9. Row 9 gets 28.500000 + 4 × 0.010 =
    // 28.540000.
    FillRequest answer = rows.proposedFill();
    EXPECT_EQ(answer.first, 5);
    EXPECT_EQ(answer.last, 9);
    answer.start = "28.5";
    screen.fillAnswer = answer;
    rows.run(RowCommand::Fill);
    EXPECT_EQ(screen.cell(9, ColRx), "28.540000");
    EXPECT_EQ(history.names().back(), "Fill Channels 5-9 (A)");
}

TEST_F(ChannelGridTest, TheBandSelectorShowsTheBandInForceUnlessTheChangeIsConfirmed) {
    grid.beginLoad();
    // Loading alone shows the band in force.
    EXPECT_EQ(screen.band, kBandText0);
    open();
    screen.band = kBandText1;  // the user picked the other band
    prompter.answers = {Answer::Cancel};
    EXPECT_FALSE(grid.confirmBandChange(kBandText1));
    // After a cancelled change, the selector goes back to the band still in force.
    EXPECT_EQ(screen.band, kBandText0);
}

TEST(ChannelGridFailures, AnUnexpectedErrorNamesTheProcedureAndTheGridCarriesOn) {
    AppState app;
    app.doc.CurData.BandChCount[0] = 1;
    app.doc.CurData.Ch[0][0] = testChannel(1, "28015000");
    FailingPrompter prompter;
    prompter.failOn = "Frequency is out of range.";
    Screen screen;
    // This grid is built without a recorder.
    ChannelGrid grid(app, prompter, screen);
    grid.finishLoad();
    grid.SetGridData();
    grid.activate();
    // 31 MHz is out of range. Its message box throws, and the grid instead shows the failing
    // procedure's name with an OK button. The RX it was storing keeps its old value.
    screen.typed = "31";
    grid.textEditorEnter();
    ASSERT_EQ(prompter.texts(), std::vector<std::string>{"frmCommChInfo_SaveShowGridData"});
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(app.doc.CurData.Ch[0][0].RxFre.raw(), "28015000");

    // After the failure the grid still works: typing on empty row 2 creates channel 2 in the
    // second slot.
    grid.cellEntered(2, ColRx);
    screen.typed = "28.25";
    grid.textEditorEnter();
    EXPECT_EQ(app.doc.CurData.findSlot(0, 2), 2);
}

TEST(FrequencyKeys, OnlyDigitsPointsAndControlCharactersPass) {
    // Digits, the decimal point, backspace, carriage return and DEL are accepted.
    for (char32_t c : {U'0', U'5', U'9', U'.', U'\b', U'\r', U'\x7f'})
        EXPECT_TRUE(isFrequencyKey(c));
    // Every other character is refused, including the comma, the minus sign, non-ASCII characters
    // and the control codes that Ctrl+C, Ctrl+V and Ctrl+X produce.
    for (char32_t c : {U'a', U',', U' ', U'-', U'\x03', U'\x16', U'\x18', U'\x80', U'中'})
        EXPECT_FALSE(isFrequencyKey(c)) << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace hb
