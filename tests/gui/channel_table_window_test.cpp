/*
 * Widget tests for the channel table window, driven through real Qt events against a shared
 * application state and a scripted prompter that records every message instead of showing it. Each
 * test fills `RadioData` in the fixture, opens the window with `open()`, then clicks, types and
 * presses keys. After each input, `settle()` flushes queued events and fires the deferred-focus
 * timer, so the cell editor is in place before anything is checked. Assertions read back three
 * things: the stored channel data, the grid model's texts and roles, and which editor widget is
 * visible and focused. Row arguments are channel numbers starting at 1, not model rows.
 */
#include "editors/channel_table_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QBrush>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <stdexcept>

#include "data/tone.h"
#include "editors/channel_table_model.h"
#include "gui/gui_steps.h"
#include "gui/qt_app.h"
#include "platform/accessible_names.h"
#include "support/channel_fixture.h"
#include "support/scripted_prompter.h"

namespace hb {
namespace {

using hb::testing::testChannel;

using testing::ScriptedPrompter;

// A configuration like the one the program starts with: channel 1 in each group.
void fillStartConfiguration(RadioData& data) {
    // One raw frequency per group, in group order; the array size is tied to `kGroups`, so adding
    // a group without a frequency fails to compile. Raw "28015000" is shown in the grid as
    // "28.015000".
    static constexpr std::array<std::string_view, kGroups> kFreqs{
        "28015000", "28145000", "28115000", "28085000", "28055000", "28025000"};
    // Every group gets exactly one channel, numbered 1, so each group opens with a filled first
    // row and 59 empty ones.
    for (int g = 0; g < kGroups; ++g) {
        data.BandChCount[g] = 1;
        data.Ch[g][0] = testChannel(1, kFreqs[g]);
    }
}

// Fixture for every test below except the one that needs a failing prompter and builds its own
// window. Members are destroyed in reverse order, so `window` goes before the `app` and `prompter`
// it was constructed with.
class ChannelTableTest : public ::testing::Test {
  protected:
    // The Qt application must exist before any widget is built, hence `qtApp()` first. The data is
    // filled before `open()`, so the window reads it when created.
    ChannelTableTest() {
        testing::qtApp();
        fillStartConfiguration(app.doc.CurData);
    }

    RadioData& data() { return app.doc.CurData; }

    // Replaces any earlier window. The handler only counts new-document requests, which the band
    // test checks. The window must be shown and active before `settle()`, because the first editor
    // opens on activation.
    ChannelTableWindow& open() {
        window = std::make_unique<ChannelTableWindow>(app, prompter);
        window->setNewDocumentHandler([this](const EditCapture&) { ++newDocuments; });
        EXPECT_TRUE(testing::showActive(window.get()));
        settle();
        return *window;
    }

    // Delivers what is queued and lets the deferred focus run.
    void settle() const {
        // Events are delivered first so queued slots run; only then is the focus timer expired,
        // since that timer may be started by those slots.
        testing::deliverQueuedEvents();
        testing::expireNow(window->focusTimer());
    }

    QTableView* grid() const { return window->grid(); }
    QLineEdit* text() const { return window->textEditor(); }
    // Takes a channel number: `cell(60, ColChNo)` is the last row, while `curRow()` adds 1 to the
    // zero-based model row to compare in the same terms.
    QModelIndex index(int row, int col) const { return window->tableModel()->cell(row, col); }
    QString cell(int row, int col) const { return index(row, col).data().toString(); }
    QString header(int col) const {
        return grid()->model()->headerData(col, Qt::Horizontal).toString();
    }
    // The visual rect moves with scrolling, so clicks and editor geometry checks stay correct
    // after the grid scrolls.
    QRect cellRect(int row, int col) const { return grid()->visualRect(index(row, col)); }
    int curRow() const { return grid()->currentIndex().row() + 1; }
    int curCol() const { return grid()->currentIndex().column(); }

    void goTo(int row, int col) {
        grid()->setCurrentIndex(index(row, col));
        settle();
    }
    // The click lands on the cell centre of the viewport, as a user's would, so the grid's own
    // mouse handling and any redirect of the cursor are exercised.
    void click(int row, int col) {
        const QRect r = cellRect(row, col);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
        settle();
    }
    void enter(QWidget* w) const {
        QTest::keyClick(w, Qt::Key_Return);
        settle();
    }
    // The editor that is open and holds the focus, with its grid cell.
    void expectTextEditorAt(int row, int col) {
        // All five checks together mean the text editor sits exactly over the current cell and
        // will take the next key typed.
        EXPECT_EQ(curRow(), row);
        EXPECT_EQ(curCol(), col);
        EXPECT_FALSE(text()->isHidden());
        EXPECT_TRUE(text()->hasFocus());
        EXPECT_EQ(text()->geometry(), cellRect(row, col));
    }
    void expectListEditorAt(int row, int col) {
        QComboBox* combo = window->listEditor(col);
        // `ASSERT_NE` only leaves this helper, not the calling test, so a missing list editor
        // still lets the test continue.
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(curRow(), row);
        EXPECT_EQ(curCol(), col);
        EXPECT_TRUE(text()->isHidden());
        EXPECT_FALSE(combo->isHidden());
        EXPECT_TRUE(combo->hasFocus());
        // At most one list editor may be visible at a time, so every other list column's editor
        // must be hidden; the text editor is hidden too.
        for (int c = ColBusy; c <= ColEncode; ++c) {
            if (c != col) {
                EXPECT_TRUE(window->listEditor(c)->isHidden()) << c;
            }
        }
    }

    // Holds the document whose `CurData` the tests fill and read back, plus the language and band
    // identity the window reads.
    AppState app;
    ScriptedPrompter prompter;
    std::unique_ptr<ChannelTableWindow> window;
    // Counts calls of the new-document handler; it stays 0 unless a band change is confirmed with
    // Ok.
    int newDocuments = 0;
};

TEST_F(ChannelTableTest, OpensWithTheEditorOnTheFirstRxCell) {
    ChannelTableWindow& w = open();
    expectTextEditorAt(1, ColRx);
    EXPECT_EQ(text()->text(), "28.015000");
    EXPECT_EQ(text()->selectedText(), "28.015000");
    EXPECT_EQ(w.windowTitle(), "Channel Information[Channel - 1]---A");
    EXPECT_TRUE(w.isWindowActive());
    EXPECT_TRUE(w.isWindowOpen());

    // One grid row per channel number 1 to 60, whether or not a channel exists, and twelve columns
    // from the channel number to Encode.
    EXPECT_EQ(grid()->model()->rowCount(), 60);
    EXPECT_EQ(grid()->model()->columnCount(), 12);
    EXPECT_EQ(header(ColTx), "TX FreQuency");
    EXPECT_EQ(cell(60, ColChNo), "60");
    const RowTexts first{"1",       "28.015000", "28.015000", "Disable", "Enable", "Disable",
                         "Disable", "Disable",   "Disable",   "Add",     "Off",    "Off"};
    // Channel 1 has TX equal to its RX and the default switch and tone values; row 2 has no
    // channel, so its cells are empty.
    for (int col = 0; col < kChColumns; ++col) EXPECT_EQ(cell(1, col).toStdString(), first[col]);
    EXPECT_EQ(cell(2, ColRx), "");

    // Widths at 15 twips per pixel; the switch columns start hidden ("Single Change Data" 0).
    const int widths[] = {33, 80, 80, 0, 0, 0, 0, 0, 0, 67, 77, 77};
    for (int col = 0; col < kChColumns; ++col) {
        EXPECT_EQ(grid()->columnWidth(col), widths[col]) << col;
        // `SingleChgData` is 0 after `fillStartConfiguration`, so columns Busy to Rb are hidden,
        // and their width above is 0.
        EXPECT_EQ(grid()->isColumnHidden(col), col >= ColBusy && col <= ColRb) << col;
    }
    EXPECT_EQ(grid()->horizontalHeader()->height(), 34);
    EXPECT_EQ(w.size(), QSize(837, 633));

    // The emergency list of group A holds the one existing channel. Only the current group's
    // selector is visible.
    ASSERT_EQ(w.emergencySelector(0)->count(), 1);
    EXPECT_FALSE(w.emergencySelector(0)->isHidden());
    for (int g = 1; g < kGroups; ++g) EXPECT_TRUE(w.emergencySelector(g)->isHidden());
    EXPECT_EQ(w.emergencyLabel(0)->text(), "Emergency Channel A");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ChannelTableTest, TypingAFrequencyOnAnEmptyRowCreatesTheChannel) {
    // Shows the switch columns, so Enter from TX lands on Busy rather than jumping to Scan.
    data().Opt[SingleChgData] = 1;
    ChannelTableWindow& w = open();
    click(5, ColRx);
    expectTextEditorAt(5, ColRx);
    EXPECT_EQ(text()->text(), "");

    // "28.5" is stored as raw "28500000" and shown padded to six decimals. The new channel takes
    // the row's number 5 and the next free slot, so the group count goes from 1 to 2.
    QTest::keyClicks(text(), "28.5");
    enter(text());

    ASSERT_EQ(data().BandChCount[0], 2);
    EXPECT_EQ(data().Ch[0][1].ChNo, 5);
    EXPECT_EQ(data().Ch[0][1].RxFre.raw(), "28500000");
    // The new channel starts with TX copied from RX and the same defaults as channel 1.
    const RowTexts row{"5",       "28.500000", "28.500000", "Disable", "Enable", "Disable",
                       "Disable", "Disable",   "Disable",   "Add",     "Off",    "Off"};
    for (int col = 0; col < kChColumns; ++col) EXPECT_EQ(cell(5, col).toStdString(), row[col]);
    // The cursor moved on to the TX cell, whose text is ready to be typed over.
    expectTextEditorAt(5, ColTx);
    EXPECT_EQ(text()->selectedText(), "28.500000");
    // The new channel number appears in group A's emergency list right after it is created, and
    // the title names the row the cursor is on.
    QComboBox* emergency = w.emergencySelector(0);
    ASSERT_EQ(emergency->count(), 2);
    EXPECT_EQ(emergency->itemText(1), "5");
    EXPECT_EQ(w.windowTitle(), "Channel Information[Channel - 5]---A");
    EXPECT_TRUE(prompter.shown.empty());

    // Enter again walks on through the switch columns.
    enter(text());
    expectListEditorAt(5, ColBusy);
    EXPECT_EQ(w.listEditor(ColBusy)->currentText(), "Disable");
}

TEST_F(ChannelTableTest, EnterOnAnEmptyRxCellGoesToTheNextRowAndFromRow60ToRow1) {
    open();
    // Enter on an empty RX cell creates nothing and steps down one row; the count stays 1.
    click(5, ColRx);
    enter(text());
    expectTextEditorAt(6, ColRx);
    EXPECT_EQ(data().BandChCount[0], 1);

    // Row 60 is the last, so Enter wraps to row 1, whose editor shows channel 1's stored RX.
    goTo(60, ColRx);
    expectTextEditorAt(60, ColRx);
    enter(text());
    expectTextEditorAt(1, ColRx);
    EXPECT_EQ(text()->text(), "28.015000");
}

TEST_F(ChannelTableTest, EnterWrapsFromColumn11ToTheNextRowAndFromRow60ToRow1) {
    // Channels 1, 2 and 60 exist, so rows 1, 2 and 60 each have list editors in the Encode column.
    data().BandChCount[0] = 3;
    data().Ch[0][1] = testChannel(2, "28200000");
    data().Ch[0][2] = testChannel(60, "28600000");
    // Row 1 holds an RX outside the band: leaving its RX cell warns, wrapping past it must not.
    data().Ch[0][0].RxFre.set("27500000");
    ChannelTableWindow& w = open();

    goTo(1, ColEncode);
    expectListEditorAt(1, ColEncode);
    // Cleared so that only the wrap from Encode is checked: moving past row 1's out-of-band RX
    // must leave `shown` empty.
    prompter.shown.clear();
    enter(w.listEditor(ColEncode));
    expectTextEditorAt(2, ColRx);
    EXPECT_TRUE(prompter.shown.empty());

    goTo(60, ColEncode);
    expectListEditorAt(60, ColEncode);
    enter(w.listEditor(ColEncode));
    // From row 60 the wrap goes to row 1 again, this time from the last column.
    expectTextEditorAt(1, ColRx);

    // With the switch columns hidden, Enter in the TX cell passes over them to Scan.
    goTo(1, ColTx);
    enter(text());
    expectListEditorAt(1, ColScan);
    enter(w.listEditor(ColScan));
    expectListEditorAt(1, ColDecode);
}

TEST_F(ChannelTableTest, MovingIntoARowWithoutAChannelGoesToItsRxCell) {
    open();
    // Row 7 has no channel, so the click on Scan is moved to RX, the only cell such a row edits.
    click(7, ColScan);
    expectTextEditorAt(7, ColRx);
    // The highlight went along, not left on the clicked cell.
    EXPECT_EQ(grid()->selectionModel()->selectedIndexes(), QModelIndexList{index(7, ColRx)});
    EXPECT_EQ(window->windowTitle(), "Channel Information[Channel - 7]---A");
    for (int col = ColBusy; col <= ColEncode; ++col)
        EXPECT_TRUE(window->listEditor(col)->isHidden());

    // Same redirect via the keyboard path; the count of 1 shows that arriving on the empty row
    // created nothing.
    goTo(9, ColTx);
    expectTextEditorAt(9, ColRx);
    EXPECT_EQ(data().BandChCount[0], 1);
}

TEST_F(ChannelTableTest, ListValuesAreStoredWhenTheCellIsLeft) {
    ChannelTableWindow& w = open();
    click(1, ColScan);
    expectListEditorAt(1, ColScan);
    QComboBox* scan = w.listEditor(ColScan);
    // Changing the list only sets the editor; storing waits until the cell is left, here by Enter,
    // which also moves on to Decode.
    QTest::keyClick(scan, Qt::Key_Up);   // "Add" -> "Del"
    EXPECT_EQ(data().Ch[0][0].Scan, 1);  // not yet: the cell has not been left
    enter(scan);
    EXPECT_EQ(data().Ch[0][0].Scan, 0);
    EXPECT_EQ(cell(1, ColScan), "Del");

    QComboBox* decode = w.listEditor(ColDecode);
    expectListEditorAt(1, ColDecode);
    // Setting the list's index in code rather than by key, then leaving by mouse click, must store
    // just as Enter does.
    decode->setCurrentIndex(decode->findText("D023N"));
    click(1, ColRx);
    EXPECT_EQ(data().Ch[0][0].DecType, ToneDcs);
    EXPECT_EQ(data().Ch[0][0].DecDqt, 0);
    EXPECT_EQ(cell(1, ColDecode), "D023N");
    expectTextEditorAt(1, ColRx);
}

TEST_F(ChannelTableTest, ClearingRxDeletesTheChannelButNeverTheLastOne) {
    // Channel 4 is added, and the group's emergency value 3 refers to channel 4 (the stored value
    // is the channel number minus 1, see the damaged-record test).
    data().BandChCount[0] = 2;
    data().Ch[0][1] = testChannel(4, "28400000");
    setEmergencyChannel(data(), 0, 3);
    ChannelTableWindow& w = open();

    click(4, ColRx);
    // The editor opens with its text selected, so one Backspace empties it.
    QTest::keyClick(text(), Qt::Key_Backspace);
    enter(text());  // an empty RX: on to the next row
    expectTextEditorAt(5, ColRx);
    EXPECT_EQ(data().BandChCount[0], 1);
    EXPECT_EQ(cell(4, ColRx), "");
    EXPECT_EQ(cell(4, ColScan), "");
    // Deleting channel 4 resets the emergency value to 0 (channel 1) and drops 4 from the list.
    EXPECT_EQ(emergencyChannel(data(), 0), 0);
    EXPECT_EQ(w.emergencySelector(0)->count(), 1);

    // Channel 1 is now the only one; emptying its RX leaves it in place with its stored frequency.
    click(1, ColRx);
    QTest::keyClick(text(), Qt::Key_Backspace);
    enter(text());
    EXPECT_EQ(data().BandChCount[0], 1);
    EXPECT_EQ(cell(1, ColRx), "28.015000");
}

TEST_F(ChannelTableTest, OutOfRangeFrequenciesAreAnsweredAndReplaced) {
    open();
    click(3, ColRx);
    // "30" on an empty row is rejected with one message and creates no channel.
    QTest::keyClicks(text(), "30");
    enter(text());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Frequency is out of range."});
    EXPECT_EQ(data().BandChCount[0], 1);
    // No channel: the cursor was sent back to the RX cell of the row.
    expectTextEditorAt(3, ColRx);
    EXPECT_EQ(cell(3, ColRx), "");

    prompter.shown.clear();
    goTo(1, ColTx);
    // An out-of-range TX is replaced, not just refused: after "27" the cell reads 28.000000.
    QTest::keyClicks(text(), "27");
    enter(text());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Frequency is out of range."});
    EXPECT_EQ(cell(1, ColTx), "28.000000");

    prompter.shown.clear();
    goTo(1, ColRx);
    // An out-of-range RX on an existing channel is refused; the channel keeps its old RX and is
    // not deleted.
    QTest::keyClicks(text(), "29.9");
    enter(text());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Frequency is out of range."});
    EXPECT_EQ(cell(1, ColRx), "28.015000");  // the channel keeps its RX
    EXPECT_EQ(data().BandChCount[0], 1);
}

// A value moved onto the raster is shown in its cell, where the cursor no longer is: screen
// readers hear it from a notification of the window that shows nothing.
TEST_F(ChannelTableTest, AValueStoredOtherwiseThanTypedReachesScreenReadersAsANotification) {
    ChannelTableWindow& w = open();
    // "28.123456" is stored as 28.123450, not as typed, which is what triggers the announcement.
    QTest::keyClicks(text(), "28.123456");
    enter(text());
    EXPECT_EQ(cell(1, ColRx), "28.123450");
    // No notice exists until the announce timer fires, so the notice is built only after focus has
    // settled on the next cell.
    EXPECT_EQ(announcer(w), nullptr);
    testing::expireNow(w.announceTimer());
    QWidget* notice = announcer(w);
    ASSERT_NE(notice, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Notification);
    EXPECT_EQ(face->text(QAccessible::Name), "Channel 1, RX Frequency, stored as 28.123450");
    EXPECT_TRUE(notice->isVisible());
    // The notice must be visible for screen readers to report it, but have no size, so it draws
    // nothing.
    EXPECT_TRUE(notice->size().isEmpty());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ChannelTableTest, TheFrequencyEditorTakesOnlyTypedDigitsAndPoints) {
    open();
    click(2, ColRx);
    // The clipboard holds an in-range frequency, so a rejected paste shows as unchanged text, not
    // as a range error.
    QApplication::clipboard()->setText("29.1");
    // Only digits and the point are kept: the letters, the comma and the space are dropped,
    // leaving "28.5".
    QTest::keyClicks(text(), "2a8,.5 x");
    EXPECT_EQ(text()->text(), "28.5");
    // Both paste shortcuts are ignored, so text reaches the editor only by typing.
    QTest::keyClick(text(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(text(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(text()->text(), "28.5");
    // Only six digits after the point are accepted: from "1234567" the 7 is dropped, giving
    // "28.512345".
    QTest::keyClicks(text(), "1234567");
    EXPECT_EQ(text()->text(), "28.512345");
    // Select-all, copy and cut leave both the text and the clipboard unchanged, so none of them
    // acted on the editor.
    QTest::keyClick(text(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(text(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text()->text(), "28.512345");
    EXPECT_EQ(QApplication::clipboard()->text(), "29.1");
    EXPECT_EQ(text()->contextMenuPolicy(), Qt::PreventContextMenu);
}

TEST_F(ChannelTableTest, SwitchingGroupsKeepsWhatWasTyped) {
    ChannelTableWindow& w = open();
    click(3, ColRx);
    // Typed but not entered; changing group must store it into group A before the grid shows group
    // B.
    QTest::keyClicks(text(), "28.3");

    w.groupSelector()->setCurrentIndex(1);
    settle();
    EXPECT_EQ(data().CurBand, 1);
    EXPECT_EQ(cell(1, ColRx), "28.145000");
    EXPECT_EQ(cell(3, ColRx), "");
    // The editor is closed by the switch; group B's emergency list and label now show, and A's are
    // hidden.
    EXPECT_TRUE(text()->isHidden());
    EXPECT_FALSE(w.emergencySelector(1)->isHidden());
    EXPECT_TRUE(w.emergencySelector(0)->isHidden());
    EXPECT_FALSE(w.emergencyLabel(1)->isHidden());
    EXPECT_TRUE(w.windowTitle().endsWith("---B"));

    w.groupSelector()->setCurrentIndex(0);
    settle();
    // Back in group A, the typed value is stored as channel 3 in slot index 1, and group B's count
    // is still 1.
    EXPECT_EQ(cell(3, ColRx), "28.300000");
    EXPECT_EQ(data().Ch[0][1].ChNo, 3);
    EXPECT_EQ(data().BandChCount[1], 1);
}

TEST_F(ChannelTableTest, ChangingTheBandAsksAndStartsANewDocumentOnlyOnOk) {
    ChannelTableWindow& w = open();
    // A full copy, compared after Cancel to prove nothing in the document changed.
    const RadioData before = data();

    prompter.answers = {Answer::Cancel};
    // A key press changes the band; the window must ask before clearing data.
    QTest::keyClick(w.bandSelector(), Qt::Key_Down);
    settle();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "All data will be cleared.");
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(prompter.shown[0].icon, Icon::Warning);
    EXPECT_EQ(newDocuments, 0);
    EXPECT_EQ(app.id.BandText, kBandText0);
    // On Cancel the selector returns to the band in force, and no new-document request is made.
    EXPECT_EQ(w.bandSelector()->currentIndex(), 0);
    EXPECT_EQ(data(), before);

    prompter.answers = {Answer::Ok};
    QTest::keyClick(w.bandSelector(), Qt::Key_Down);
    settle();
    EXPECT_EQ(newDocuments, 1);
    EXPECT_EQ(app.id.BandText, kBandText1);
    // On Ok the band identity is switched and exactly one new document is requested.
    EXPECT_DOUBLE_EQ(app.id.BandLo, 24.715);

    // Picking the band in force asks nothing.
    prompter.shown.clear();
    // Emitted directly, since a key press would move off band 1; choosing the current band does
    // not prompt.
    emit w.bandSelector()->activated(1);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ChannelTableTest, SwitchColumnsFollowTheOption) {
    ChannelTableWindow& w = open();
    const int scanLeft = grid()->columnViewportPosition(ColScan);
    // The hidden switch columns have width 0, so Scan starts after the 33 + 80 + 80 pixels of the
    // first three columns.
    EXPECT_EQ(scanLeft, 33 + 80 + 80);

    w.setSwitchColumnsVisible(true);
    for (int col = ColBusy; col <= ColRb; ++col) {
        EXPECT_FALSE(grid()->isColumnHidden(col));
        EXPECT_EQ(grid()->columnWidth(col), 67);
    }
    // Six switch columns at 67 pixels each push Scan right by 402.
    EXPECT_EQ(grid()->columnViewportPosition(ColScan), scanLeft + 6 * 67);

    // Hiding them while one is being edited keeps its value and closes its editor.
    goTo(1, ColBusy);
    expectListEditorAt(1, ColBusy);
    // Index 1 in Busy's list is stored as 1. Hiding the column counts as leaving the cell, so the
    // value is kept and its editor closed.
    w.listEditor(ColBusy)->setCurrentIndex(1);
    w.setSwitchColumnsVisible(false);
    EXPECT_EQ(data().Ch[0][0].Busy, 1);
    EXPECT_TRUE(w.listEditor(ColBusy)->isHidden());
    EXPECT_TRUE(grid()->isColumnHidden(ColBusy));
}

// Screen readers hear where a cell is and what it holds, and the cell editor by its cell's place,
// in the language of the interface; each label beside the grid names its list.
TEST_F(ChannelTableTest, CellsAndTheirEditorsSayTheirChannelAndColumnInBothLanguages) {
    // Switch columns are shown and channel 5 is added, so row 5 has a filled RX cell and row 7
    // stays empty.
    data().Opt[SingleChgData] = 1;
    data().BandChCount[0] = 2;
    data().Ch[0][1] = testChannel(5, "28500000");
    ChannelTableWindow& w = open();
    // Returns an empty string when a widget has no accessible interface, so a failed lookup shows
    // as a mismatch, not a crash.
    const auto announced = [](QWidget* control) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        return face ? face->text(QAccessible::Name).toStdString() : std::string();
    };
    const struct {
        Lang lang;
        const char* filled;
        const char* empty;
        const char* editor;
        const char* list;
    } cases[] = {
        {Lang::English, "Channel 5, RX Frequency, 28.500000", "Channel 7, TX FreQuency",
         "Channel 5, TX FreQuency", "Channel 5, Scan"},
        {Lang::Chinese, "信道 5, 接收频率, 28.500000", "信道 7, 发射频率", "信道 5, 发射频率",
         "信道 5, 扫描"},
    };
    // `ReShowChInfoByLanguage` must be called after changing the language; the texts checked next
    // depend on it.
    for (const auto& c : cases) {
        app.language.current = c.lang;
        w.ReShowChInfoByLanguage();
        // A filled cell names its channel, column and value; the empty row-7 TX cell names only
        // the channel and column.
        EXPECT_EQ(index(5, ColRx).data(Qt::AccessibleDescriptionRole).toString().toStdString(),
                  c.filled);
        EXPECT_EQ(index(7, ColTx).data(Qt::AccessibleDescriptionRole).toString().toStdString(),
                  c.empty);
        goTo(5, ColTx);
        expectTextEditorAt(5, ColTx);
        EXPECT_EQ(announced(text()), c.editor);
        goTo(5, ColScan);
        expectListEditorAt(5, ColScan);
        // Qt on Linux announces a list by its entry; the place goes with it as its own name.
        EXPECT_EQ(w.listEditor(ColScan)->accessibleName().toStdString(), c.list);
        EXPECT_EQ(announced(w.grid()), c.lang == Lang::English ? "Channel Information" : "信道信息");
    }
    // Every label in the window must have a combo box as buddy; a label without a buddy, or with
    // another kind, fails with its text.
    for (QLabel* label : w.findChildren<QLabel*>())
        EXPECT_NE(qobject_cast<QComboBox*>(label->buddy()), nullptr) << label->text().toStdString();
}

// Return passes the focus from one cell's editor to the next through the grid only: a screen
// reader announces every control the focus lands on, and the lists above the grid are not
// where the user is.
TEST_F(ChannelTableTest, ReturnTakesTheFocusFromEditorToEditorThroughTheGridOnly) {
    ChannelTableWindow& w = open();
    std::vector<const QWidget*> visited;
    // Records the widget gaining focus at each change, including a null widget, until
    // disconnected.
    const QMetaObject::Connection watch = QObject::connect(
        qApp, &QApplication::focusChanged,
        [&](QWidget*, QWidget* now) { visited.push_back(now); });
    QTest::keyClicks(text(), "28.1");
    enter(text());
    expectTextEditorAt(1, ColTx);
    enter(text());
    expectListEditorAt(1, ColScan);
    enter(w.listEditor(ColScan));
    QObject::disconnect(watch);
    ASSERT_FALSE(visited.empty());
    for (const QWidget* widget : visited) {
        // A list editor counts as in the grid when it is a child of the grid's viewport. A null
        // widget is not in the grid and fails with "no widget".
        const bool inGrid = widget == grid() || widget == text() ||
                            (widget != nullptr && w.listEditor(ColBusy) != nullptr &&
                             widget->parentWidget() == grid()->viewport());
        EXPECT_TRUE(inGrid) << (widget ? widget->metaObject()->className() : "no widget");
    }
}

TEST_F(ChannelTableTest, ListEditorsShowTheirLongestEntryUncutInBothLanguages) {
    data().Opt[SingleChgData] = 1;
    ChannelTableWindow& w = open();
    for (Lang lang : {Lang::English, Lang::Chinese}) {
        app.language.current = lang;
        w.ReShowChInfoByLanguage();
        for (int col = ColBusy; col <= ColEncode; ++col) {
            goTo(1, col);
            QComboBox* combo = w.listEditor(col);
            expectListEditorAt(1, col);
            // The room the closed list gives its text, against what each entry needs.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = false;
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            // Each entry's pixel width must fit, so no text is cut in either language.
            for (int i = 0; i < combo->count(); ++i) {
                EXPECT_GE(room, combo->fontMetrics().horizontalAdvance(combo->itemText(i)))
                    << combo->itemText(i).toStdString() << " in column " << col;
            }
            // It starts at its cell all the same.
            EXPECT_EQ(combo->x(), cellRect(1, col).x());
        }
    }
}

TEST_F(ChannelTableTest, ScrollingKeepsTheCursorsDistanceFromTheTopRow) {
    open();
    click(3, ColRx);
    QTest::keyClicks(text(), "28.3");
    // One scroll step moves the top row down, which should carry the cursor and its open editor
    // the same distance.
    grid()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    settle();
    const int top = grid()->rowAt(0) + 1;
    ASSERT_GT(top, 1);
    // The cursor was 2 rows below the top; with `top` as the new first visible row, it stays 2
    // below at row 3 + top - 1.
    expectTextEditorAt(3 + top - 1, ColRx);
    // What was typed went to the row it was typed in.
    EXPECT_EQ(data().findSlot(0, 3), 2);

    // Scrolls of the program (bringing a cell into view) leave the cursor where it was put.
    testing::expireNow(window->scrollHoldTimer());  // the hold after the scroll above ends
    goTo(30, ColRx);
    expectTextEditorAt(30, ColRx);
}

TEST_F(ChannelTableTest, TheWheelScrollsTheGridEvenOverAListEditor) {
    // Channels 10 to 20, so the row the cursor moves to has one.
    data().BandChCount[0] = 12;
    // For k from 1 to 11, slot k holds channel 9 + k, so rows 10 to 20 all have channels.
    for (int k = 1; k < 12; ++k) data().Ch[0][k] = testChannel(9 + k, "28100000");
    ChannelTableWindow& w = open();
    goTo(10, ColScan);
    QComboBox* scan = w.listEditor(ColScan);
    expectListEditorAt(10, ColScan);
    const QPointF at = QPointF(scan->rect().center());
    // A wheel step of -120 (one notch down) is sent straight to the list editor.
    QWheelEvent wheel(at, scan->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scan, &wheel);
    settle();
    const int top = grid()->rowAt(0) + 1;
    ASSERT_GT(top, 1);
    // The wheel did not change the list's value: channel 10 in slot index 1 keeps Scan 1.
    EXPECT_EQ(data().Ch[0][1].Scan, 1);
    expectListEditorAt(10 + top - 1, ColScan);
}

TEST_F(ChannelTableTest, PendingEditsAreCommittedOnRequestAndOnClose) {
    ChannelTableWindow& w = open();
    QTest::keyClicks(text(), "28.7");
    // Stores the typed RX without Enter or moving the cursor.
    w.commitPendingEdit();
    EXPECT_EQ(data().Ch[0][0].RxFre.raw(), "28700000");

    click(2, ColRx);
    QTest::keyClicks(text(), "28.2");
    // Closing stores the typed "28.2" as channel 2 in slot 2 before the window reports itself
    // closed.
    w.close();
    // `findSlot` gives 0 for a missing channel; 2 here means channel 2 was made in the second
    // slot.
    EXPECT_EQ(data().findSlot(0, 2), 2);
    EXPECT_FALSE(w.isWindowOpen());
    EXPECT_FALSE(w.isWindowActive());
}

TEST_F(ChannelTableTest, ClickingAnotherControlStoresTheTypedValue) {
    ChannelTableWindow& w = open();
    QTest::keyClicks(text(), "28.9");
    // Focus moves to another control without a click, which must store the value and close the
    // editor.
    w.emergencySelector(0)->setFocus();
    settle();
    EXPECT_EQ(data().Ch[0][0].RxFre.raw(), "28900000");
    EXPECT_TRUE(text()->isHidden());

    // Clicking the same cell again opens its editor again.
    click(1, ColRx);
    expectTextEditorAt(1, ColRx);
    EXPECT_EQ(text()->text(), "28.900000");
}

TEST_F(ChannelTableTest, TheEmergencySelectorSetsTheGroupsEmergencyChannel) {
    data().BandChCount[0] = 3;
    data().Ch[0][1] = testChannel(12, "28200000");
    data().Ch[0][2] = testChannel(5, "28300000");
    // The stored value 11 means channel 12, shown by the selector as "12".
    setEmergencyChannel(data(), 0, 11);
    ChannelTableWindow& w = open();
    QComboBox* emergency = w.emergencySelector(0);
    ASSERT_EQ(emergency->count(), 3);
    // The list is sorted by channel number (1, 5, 12), not by slot order (1, 12, 5).
    EXPECT_EQ(emergency->itemText(0), "1");
    EXPECT_EQ(emergency->itemText(1), "5");
    EXPECT_EQ(emergency->currentText(), "12");

    // Up moves from "12" to "5", stored as 4.
    QTest::keyClick(emergency, Qt::Key_Up);
    EXPECT_EQ(emergencyChannel(data(), 0), 4);
}

TEST_F(ChannelTableTest, TextsFollowTheLanguageAndLabelsStayLeftOfTheirSelectors) {
    ChannelTableWindow& w = open();
    const auto expectPlaced = [&](QLabel* label, QWidget* selector) {
        // Each label ends 7 pixels left of its selector and never starts left of the window.
        EXPECT_EQ(label->x() + label->width() + 7, selector->x()) << label->text().toStdString();
        EXPECT_GE(label->x(), 0);
    };
    expectPlaced(w.groupLabel(), w.groupSelector());
    expectPlaced(w.bandLabel(), w.bandSelector());
    expectPlaced(w.emergencyLabel(0), w.emergencySelector(0));
    EXPECT_EQ(w.bandLabel()->text(), "Select Frequency Band");
    EXPECT_EQ(w.closeButton()->text(), "&Close");

    // The texts are checked in Chinese; the labels are then placed again to fit their new widths.
    app.language.current = Lang::Chinese;
    w.ReShowChInfoByLanguage();
    EXPECT_EQ(w.windowTitle(), "信道信息[信道 - 1]---A");
    EXPECT_EQ(header(ColRx), "接收频率");
    EXPECT_EQ(cell(1, ColEcho), "使用");
    EXPECT_EQ(cell(1, ColScan), "添加");
    EXPECT_EQ(w.listEditor(ColScan)->itemText(0), "删除");
    EXPECT_EQ(w.emergencyLabel(3)->text(), "紧急信道 D");
    EXPECT_EQ(w.groupLabel()->text(), "组");
    EXPECT_EQ(w.closeButton()->text(), "关闭(&C)");
    expectPlaced(w.groupLabel(), w.groupSelector());
    expectPlaced(w.bandLabel(), w.bandSelector());
    expectPlaced(w.emergencyLabel(3), w.emergencySelector(3));
}

TEST_F(ChannelTableTest, ADamagedRecordOpensWithoutHarm) {
    RadioData& d = data();
    // Every value here is out of range: group 40, a count of 500, channel numbers from -20 to 157,
    // and invalid tone and switch values.
    d.CurBand = 40;
    d.BandChCount[5] = 500;
    // Slot k holds channel k*3 - 20, so only some slots map to rows 1 to 60.
    for (int k = 0; k < kChannelsPerGroup; ++k) d.Ch[5][k] = testChannel(k * 3 - 20, "28100000");
    d.Ch[5][25].Busy = 7;
    d.Ch[5][25].DecType = 3;
    d.Ch[5][25].EncType = 2;
    d.Ch[5][25].EncDqt = -4;
    setEmergencyChannel(d, 5, 1000);
    // Any nonzero `SingleChgData` shows the switch columns, as the check on ColBusy below expects.
    d.Opt[SingleChgData] = 9;
    ChannelTableWindow& w = open();
    // The out-of-range group 40 must still open on a valid group; the test expects F.
    EXPECT_EQ(w.groupSelector()->currentText(), "F");
    EXPECT_EQ(cell(55, ColRx), "28.100000");  // slot 26 holds channel 55
    // Busy 7 is shown as Disable, decode type 3 as Off, and encode type 2 with code -4 as D023N,
    // instead of failing.
    EXPECT_EQ(cell(55, ColBusy), "Disable");
    EXPECT_EQ(cell(55, ColDecode), "Off");
    EXPECT_EQ(cell(55, ColEncode), "D023N");
    // No slot holds channel 2, since k*3 - 20 = 2 has no whole k, so row 2 is empty.
    EXPECT_EQ(cell(2, ColRx), "");
    EXPECT_FALSE(grid()->isColumnHidden(ColBusy));
    EXPECT_TRUE(prompter.shown.empty());
    // The emergency channel (1001) is not among the channels: the list's first one shows, and
    // the list holds only numbers that have a row.
    QComboBox* emergency = w.emergencySelector(5);
    ASSERT_GT(emergency->count(), 0);
    EXPECT_EQ(emergency->currentText(), "1");
    for (int i = 0; i < emergency->count(); ++i) {
        const int chNo = emergency->itemText(i).toInt();
        EXPECT_TRUE(chNo >= 1 && chNo <= 60) << chNo;
    }
}

TEST_F(ChannelTableTest, InsideAnMdiAreaItOpensItsEditorOnActivationAndCloses) {
    QMdiArea area;
    area.resize(1000, 800);
    // Owned by the area once added as a subwindow, so it is not deleted here. The fixture's
    // `window` stays null, so its `settle()` is not used.
    auto* table = new ChannelTableWindow(app, prompter);
    QMdiSubWindow* sub = area.addSubWindow(table);
    sub->show();
    area.setActiveSubWindow(sub);
    ASSERT_TRUE(testing::showActive(&area));
    // Activation inside the area must start the focus timer just as a top-level window does.
    testing::expireNow(table->focusTimer());
    EXPECT_TRUE(table->isWindowActive());
    EXPECT_FALSE(table->textEditor()->isHidden());
    EXPECT_EQ(sub->windowTitle(), "Channel Information[Channel - 1]---A");

    QTest::keyClicks(table->textEditor(), "28.4");
    QTest::mouseClick(table->closeButton(), Qt::LeftButton);
    // Closing a subwindow may be deferred, so queued events are delivered before checking. Removed
    // or hidden are both accepted.
    testing::deliverQueuedEvents();
    EXPECT_TRUE(area.subWindowList().isEmpty() || sub->isHidden());
    // The text typed before Close was stored as channel 1's RX.
    EXPECT_EQ(data().Ch[0][0].RxFre.raw(), "28400000");
}

TEST_F(ChannelTableTest, TheTableAnswersTextsHeadersAndFlagsFromTheGridModel) {
    data().BandChCount[0] = 2;
    data().Ch[0][1] = testChannel(5, "28500000");
    open();
    const QAbstractItemModel* m = grid()->model();
    EXPECT_EQ(index(5, ColRx).data(Qt::AccessibleTextRole).toString(), "28.500000");
    // Vertical header section 4 is the fifth row and reads 5, so header numbers are 1-based.
    EXPECT_EQ(m->headerData(4, Qt::Vertical).toInt(), 5);
    EXPECT_EQ(m->headerData(ColScan, Qt::Horizontal, Qt::AccessibleTextRole).toString(), "Scan");
    // The channel-number column has no flags at all, so it can be neither edited nor selected as a
    // cell.
    EXPECT_EQ(index(5, ColChNo).flags(), Qt::NoItemFlags);
    EXPECT_TRUE(index(5, ColScan).flags().testFlag(Qt::ItemIsSelectable));

    // A chosen row is marked in its number and its cells.
    const QRect number = cellRect(5, ColChNo);
    // Clicking the number cell picks the whole row.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, number.center());
    settle();
    const QPalette& colours = grid()->palette();
    EXPECT_EQ(index(5, ColChNo).data(Qt::BackgroundRole).value<QBrush>().color(),
              colours.color(QPalette::Highlight));
    // The chosen row's cells carry a background, while row 6's do not.
    EXPECT_TRUE(index(5, ColRx).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(index(6, ColRx).data(Qt::BackgroundRole).isValid());
}

TEST_F(ChannelTableTest, EscapeInACellEditorKeepsTheCellsValueAndClosesTheEditor) {
    open();
    // Typed but escaped, so the cell and the stored RX keep 28.015000 even after moving to another
    // row.
    QTest::keyClicks(text(), "28.9");
    QTest::keyClick(text(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(text()->isHidden());
    // The focus goes back to the grid so its keys work at once.
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_EQ(cell(1, ColRx), "28.015000");
    goTo(2, ColRx);
    EXPECT_EQ(data().Ch[0][0].RxFre.raw(), "28015000");

    // What is typed on a row without a channel makes none.
    QTest::keyClicks(text(), "28.5");
    QTest::keyClick(text(), Qt::Key_Escape);
    settle();
    click(3, ColRx);
    EXPECT_EQ(data().BandChCount[0], 1);
    EXPECT_EQ(cell(2, ColRx), "");

    // A list entry picked and then escaped is not stored either.
    goTo(1, ColScan);
    QComboBox* scan = window->listEditor(ColScan);
    // Escape drops the picked entry as well; after moving to Decode, Scan is still 1 and shows
    // Add.
    QTest::keyClick(scan, Qt::Key_Up);  // "Add" -> "Del"
    QTest::keyClick(scan, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(scan->isHidden());
    goTo(1, ColDecode);
    EXPECT_EQ(data().Ch[0][0].Scan, 1);
    EXPECT_EQ(cell(1, ColScan), "Add");

    // Enter on the grid opens the editor again, on the stored value.
    QTest::keyClick(window->listEditor(ColDecode), Qt::Key_Escape);
    settle();
    // With the editor closed, Return on the grid reopens it for the current cell, showing the
    // stored value.
    enter(grid());
    expectListEditorAt(1, ColDecode);
    EXPECT_EQ(window->listEditor(ColDecode)->currentText(), "Off");
}

TEST_F(ChannelTableTest, RowKeysWorkAnywhereInTheWindowButInsideACellEditor) {
    data().BandChCount[0] = 2;
    data().Ch[0][1] = testChannel(4, "28400000");
    ChannelTableWindow& w = open();
    // A marker text in the clipboard lets each step show whether anything was copied.
    QApplication::clipboard()->setText(QStringLiteral("unchanged"));
    // Sends the key to whatever has focus at that moment, as a user's key would, and defaults to
    // Ctrl.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        settle();
    };

    // Inside a cell editor the keys stay the editor's: it drops the clipboard keys, and Delete
    // and Insert edit its text.
    click(4, ColRx);
    press(Qt::Key_C);
    press(Qt::Key_V);
    press(Qt::Key_Insert, Qt::NoModifier);
    press(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "unchanged");
    // The editor's text was selected, so Delete cleared the text and not the row.
    EXPECT_EQ(text()->text(), "");  // the selected text was deleted, not the row
    EXPECT_EQ(data().BandChCount[0], 2);
    press(Qt::Key_Escape, Qt::NoModifier);
    // So do a list editor and its open list.
    goTo(4, ColScan);
    QComboBox* scan = w.listEditor(ColScan);
    // Checked with the list closed and then open; in both states, Delete and Ctrl+C must not act
    // on the row.
    for (const bool open : {false, true}) {
        if (open) scan->showPopup();
        press(Qt::Key_Delete, Qt::NoModifier);
        press(Qt::Key_C);
        EXPECT_EQ(data().BandChCount[0], 2) << open;
        // An open list copies its entry, as lists do; the row is not copied.
        EXPECT_EQ(QApplication::clipboard()->text().indexOf("A,4,"), -1) << open;
    }
    scan->hidePopup();
    settle();

    // Out of the editor, the grid takes them: the row is copied.
    scan->setFocus();
    press(Qt::Key_Escape, Qt::NoModifier);
    ASSERT_TRUE(grid()->hasFocus());
    press(Qt::Key_C);
    // The grid copies the row as text starting with group, channel number and RX.
    EXPECT_NE(QApplication::clipboard()->text().indexOf("A,4,28.400000"), -1);

    // With the focus on the group selector after choosing another group, Ctrl+V pastes at the
    // channel in the caption, while the selector keeps its own list keys.
    w.groupSelector()->setFocus();
    // Down changes the group to B, and the caption keeps channel 4 as the current row.
    press(Qt::Key_Down, Qt::NoModifier);
    ASSERT_EQ(data().CurBand, 1);
    EXPECT_EQ(w.windowTitle(), "Channel Information[Channel - 4]---B");
    press(Qt::Key_V);
    // Ctrl+V from the group selector pasted channel 4 into group B with its RX.
    ASSERT_NE(data().findSlot(1, 4), 0);
    EXPECT_EQ(data().slot(1, data().findSlot(1, 4)).RxFre.raw(), "28400000");
    EXPECT_EQ(cell(4, ColRx), "28.400000");
    w.groupSelector()->setFocus();
    // Alt+Up goes back to group A; channel 4 is still in group B and no channel 3 appeared there,
    // so no row was moved.
    press(Qt::Key_Up, Qt::AltModifier);  // the selector's key, not Move Rows Up
    EXPECT_EQ(data().CurBand, 0);
    EXPECT_NE(data().findSlot(1, 4), 0);
    EXPECT_EQ(data().findSlot(1, 3), 0);
}

// Throws once when the given text is to be shown, as an unexpected failure inside a handler.
class FailingPrompter : public ScriptedPrompter {
  public:
    std::string failOn;
    Answer ask(std::string_view text, Buttons buttons, Icon icon) override {
        // An empty `failOn` never throws. Clearing it before throwing makes the next prompt, the
        // error report, go through.
        if (!failOn.empty() && text == failOn) {
            failOn.clear();
            throw std::runtime_error("unexpected");
        }
        return ScriptedPrompter::ask(text, buttons, icon);
    }
};

TEST_F(ChannelTableTest, UnexpectedErrorsAreReportedByProcedureAndTheWindowCarriesOn) {
    FailingPrompter failing;
    failing.failOn = "Frequency is out of range.";
    // Built with the failing prompter, so `open()` cannot be used. The fixture's `settle()` reads
    // the null `window`, hence the local lambda.
    ChannelTableWindow w(app, failing);
    ASSERT_TRUE(testing::showActive(&w));
    const auto settle = [&] {
        testing::deliverQueuedEvents();
        testing::expireNow(w.focusTimer());
    };
    settle();
    // "31" is out of range, so the range message is asked for and throws.
    QTest::keyClicks(w.textEditor(), "31");
    QTest::keyClick(w.textEditor(), Qt::Key_Return);
    settle();
    ASSERT_FALSE(failing.shown.empty());
    // The report names the procedure that failed, with just an Ok button, and channel 1 keeps its
    // stored RX.
    EXPECT_EQ(failing.shown[0].text, "frmCommChInfo_SaveShowGridData");
    EXPECT_EQ(failing.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(data().Ch[0][0].RxFre.raw(), "28015000");

    // Still usable: the next entry is stored.
    w.grid()->setCurrentIndex(w.tableModel()->cell(2, ColRx));
    settle();
    QTest::keyClicks(w.textEditor(), "28.25");
    QTest::keyClick(w.textEditor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(data().findSlot(0, 2), 2);
}

}  // namespace
}  // namespace hb
