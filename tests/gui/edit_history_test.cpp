// Edit > Undo and Redo of the desktop program, and the channel table's row commands, driven by
// the keys and clicks a user would use.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "data/document.h"
#include "editors/channel_table_model.h"
#include "editors/channel_table_window.h"
#include "editors/fill_dialog.h"
#include "editors/option_features_window.h"
#include "editors/undo_history.h"
#include "gui/gui_steps.h"
#include "gui/shell_fixture.h"
#include "support/channel_fixture.h"

namespace hb {
namespace {

using hb::testing::testChannel;

using shell_testing::settle;
using shell_testing::ShellFixture;

// A main window whose first document has channels 1-3 in group A and channel 1 in group C.
class HistoryFixture : public ShellFixture {
  public:
    // Builds the starting record and writes it before open(), so the opened document starts with
    // these channels; group index 0 is A and index 2 is C, as the group selector and the step
    // names in the tests show.
    explicit HistoryFixture(Lang lang = Lang::English) : ShellFixture(lang) {
        RadioData record = builtInRecord(app.id, shell_testing::FixedClock().today());
        // BandChCount says how many entries of Ch[group] are in use, and rxOf reads exactly that
        // many, so it has to match the channels set below it.
        record.BandChCount[0] = 3;
        record.Ch[0][0] = testChannel(1, "28015000");
        record.Ch[0][1] = testChannel(2, "28025000");
        record.Ch[0][2] = testChannel(3, "28035000");
        record.BandChCount[2] = 1;
        record.Ch[2][0] = testChannel(1, "29000000");
        // The record is packed for app.id and encoded to bytes before it is written, since open()
        // loads the file rather than this in-memory struct.
        packModelBlock(record, app.id);
        dir.write("V700/Init/0_HB-7210_New.dat", encodeRecord(record));
        open();
    }

    // A live reference into the current document: tests read it after GUI actions, and the sort
    // case changes a field through it without making an undo step.
    RadioData& data() { return app.doc.CurData; }

    // Looks the window up on each call instead of keeping a pointer, so a child window that was
    // closed and shown again is still found; it throws rather than returning null, so a missing
    // table fails the test at once.
    ChannelTableWindow& table() {
        auto* t = qobject_cast<ChannelTableWindow*>(window->childWindow(child::kChannelTable));
        if (!t) throw std::runtime_error("no channel table");
        return *t;
    }
    QTableView* grid() { return table().grid(); }
    // The same model index is used for reading a cell's text and for finding where it sits on
    // screen.
    QModelIndex index(int row, int col) { return table().tableModel()->cell(row, col); }
    QString cell(int row, int col) { return index(row, col).data().toString(); }
    // Lets the table's deferred focus run.
    void settleTable() {
        // settle() runs the pending events; the focus timer is then expired by hand, because the
        // table moves the focus only when that timer fires.
        settle();
        testing::expireNow(table().focusTimer());
    }

    // visualRect is only meaningful for a row in view, which is why clickCell scrolls to the cell
    // first.
    QPoint cellCentre(int row, int col) { return grid()->visualRect(index(row, col)).center(); }
    void clickCell(int row, int col, Qt::KeyboardModifiers mods = {}) {
        grid()->scrollTo(index(row, col));
        // A real mouse click on the viewport, so the grid's own click handling opens the cell
        // editor or chooses row numbers, just as a user's click would.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, mods, cellCentre(row, col));
        settleTable();
    }
    // A right click on a row number and a click on an item of the menu it opens.
    void chooseFromRowMenu(int row, RowCommand command) {
        // The click lands on the channel-number column, the one that opens the rows' menu; the
        // menu has to be visible as soon as the click returns.
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, cellCentre(row, ColChNo));
        QMenu* menu = table().rowMenu();
        ASSERT_TRUE(menu->isVisible());
        QAction* item = table().rowAction(command);
        // The item is clicked at the centre of its own geometry inside the menu, not triggered
        // directly, so the menu's activation path is what gets tested.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        // The offscreen platform gives the activation back to no window after a popup.
        window->activateWindow();
        settleTable();
    }
    // Text is typed in MHz and committed with Return, which records one step; for example "28.5"
    // on row 5 becomes channel 5 with raw RX "28500000", shown as "28.500000".
    void typeRx(int row, const char* text) {
        clickCell(row, ColRx);
        QLineEdit* editor = table().textEditor();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settleTable();
    }
    // A key as the user presses it: to whatever holds the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        // Shortcuts are tested where the focus really is, such as a cell editor or the group
        // selector; with nothing focused the key goes to the main window.
        QWidget* target = QApplication::focusWidget();
        // The modifier defaults to Ctrl, so press(Qt::Key_Z) is Ctrl+Z; plain keys pass {}
        // explicitly.
        QTest::keyClick(target ? target : window.get(), key, mods);
        settleTable();
    }
    QAction* undoItem() { return window->menuItem(QStringLiteral("mnuEditUndo")); }
    QAction* redoItem() { return window->menuItem(QStringLiteral("mnuEditRedo")); }
    std::string undoText() { return undoItem()->text().toStdString(); }
    std::string redoText() { return redoItem()->text().toStdString(); }

    // Each used channel becomes "ChNo:raw RX", so a whole group can be compared with one vector
    // literal.
    std::vector<std::string> rxOf(int group) {
        std::vector<std::string> out;
        for (int i = 0; i < data().BandChCount[group]; ++i) {
            const ChInfo& ch = data().Ch[group][i];
            out.push_back(std::to_string(ch.ChNo) + ":" + std::string(ch.RxFre.raw()));
        }
        // By channel number, as the grid shows them.
        std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
            // stoi reads only the digits before the ':', so "10:28015000" sorts as 10, after
            // "2:…"; a plain string comparison would put it first.
            return std::stoi(a) < std::stoi(b);
        });
        return out;
    }
};

using Rows = std::vector<std::string>;

// Each language gets a fresh fixture, so the empty-history state and the step names are checked
// from the start in both languages.
TEST(EditHistory, ACellIsUndoneAndRedoneByItsKeysAndNamedInEitherLanguage) {
    struct Case {
        Lang lang;
        std::string undo, redo, nothingToUndo;
    };
    const Case cases[] = {
        {Lang::English, "&Undo Edit RX of channel 5 (A)", "&Redo Edit RX of channel 5 (A)",
         "&Undo"},
        {Lang::Chinese, "撤销 编辑信道 5 (A) 的接收频率(&U)", "重做 编辑信道 5 (A) 的接收频率(&R)",
         "撤销(&U)"},
    };
    for (const Case& c : cases) {
        HistoryFixture f(c.lang);
        EXPECT_FALSE(f.undoItem()->isEnabled());
        EXPECT_EQ(f.undoText(), c.nothingToUndo);

        // Row 5 is empty in the fixture, so typing there adds a fourth channel to group A.
        f.typeRx(5, "28.5");
        const Rows typed{"1:28015000", "2:28025000", "3:28035000", "5:28500000"};
        ASSERT_EQ(f.rxOf(0), typed);
        EXPECT_TRUE(f.undoItem()->isEnabled());
        EXPECT_EQ(f.undoText(), c.undo);

        // The keys work while the cell editor holds the focus.
        f.press(Qt::Key_Z);
        // Undo removes channel 5 entirely, rather than leaving it with an empty RX.
        EXPECT_EQ(f.rxOf(0), (Rows{"1:28015000", "2:28025000", "3:28035000"}));
        EXPECT_EQ(f.redoText(), c.redo);
        EXPECT_EQ(f.undoText(), c.nothingToUndo);
        // The grid shows the record: row 5 is empty again.
        EXPECT_EQ(f.cell(5, ColRx), "");

        // Ctrl+Y redoes the step, and the grid shows the value again in its six-decimal form.
        f.press(Qt::Key_Y);
        EXPECT_EQ(f.rxOf(0), typed);
        EXPECT_EQ(f.cell(5, ColRx), "28.500000");
        f.press(Qt::Key_Z);
        // Ctrl+Shift+Z is a second key for Redo: after the Ctrl+Z just above, it brings the typed
        // value back.
        f.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(f.rxOf(0), typed);
    }
}

// The save records which point of the history matches the file, so undoing or redoing to that
// point is what decides whether anything counts as unsaved.
TEST(EditHistory, UndoingBackToTheSavedStateLeavesNothingUnsaved) {
    HistoryFixture f;
    f.typeRx(5, "28.5");
    // The fake prompter answers the Save dialog with this path.
    f.prompter.savePaths = {f.dir.file("saved.dat")};
    f.trigger("mnuFileSave");
    ASSERT_FALSE(hasUnsavedChanges(f.app.doc));

    f.typeRx(6, "28.6");
    EXPECT_TRUE(hasUnsavedChanges(f.app.doc));
    // Undoing the edit made after the save returns exactly to the saved state.
    f.press(Qt::Key_Z);
    EXPECT_FALSE(hasUnsavedChanges(f.app.doc));
    f.press(Qt::Key_Y);
    EXPECT_TRUE(hasUnsavedChanges(f.app.doc));
    // Back past the save: the document differs from the file again.
    f.press(Qt::Key_Z);
    f.press(Qt::Key_Z);
    // The two undos take back channel 6 and then channel 5, leaving only the fixture's three
    // channels, which the file saved after channel 5 does not hold.
    EXPECT_EQ(f.rxOf(0), (Rows{"1:28015000", "2:28025000", "3:28035000"}));
    EXPECT_TRUE(hasUnsavedChanges(f.app.doc));
}

// Reopening the saved file must drop the steps of the earlier session, in both the menu items and
// the history itself.
TEST(EditHistory, OpeningAFileStartsAFreshHistory) {
    HistoryFixture f;
    f.typeRx(5, "28.5");
    f.prompter.savePaths = {f.dir.file("saved.dat")};
    f.trigger("mnuFileSave");
    f.typeRx(6, "28.6");
    ASSERT_TRUE(f.undoItem()->isEnabled());

    f.prompter.openPaths = {f.dir.file("saved.dat")};
    f.trigger("mnuFileOpen");
    EXPECT_FALSE(f.undoItem()->isEnabled());
    EXPECT_FALSE(f.redoItem()->isEnabled());
    EXPECT_EQ(f.undoText(), "&Undo");
    // count() of zero shows the steps were discarded, not merely disabled.
    EXPECT_EQ(f.window->history().count(), 0);
}

TEST(EditHistory, AChangeOfBandIsOneStepThatBringsBandAndChannelsBack) {
    HistoryFixture f;
    f.typeRx(5, "28.5");
    // A full copy of the record after the edit, so the band's undo can be checked against every
    // field.
    const RadioData typed = f.data();
    const std::string band = f.app.id.BandText;

    // The band change asks for confirmation; Ok lets it go ahead.
    f.prompter.answers = {Answer::Ok};
    QTest::keyClick(f.table().bandSelector(), Qt::Key_Down);
    settle();
    // The change finishes only when the TimerReNew timer fires, so it is expired by hand and the
    // events are settled once more.
    testing::expireNow(f.window->findChild<QTimer*>(QStringLiteral("TimerReNew")));
    settle();
    ASSERT_NE(f.app.id.BandText, band);
    EXPECT_EQ(f.undoText(), "&Undo Change Frequency Band");

    f.press(Qt::Key_Z);
    EXPECT_EQ(f.app.id.BandText, band);
    // Undoing the band step restores the whole record, channel 5 included, and not only the band
    // fields.
    EXPECT_EQ(f.data(), typed);
    EXPECT_EQ(f.table().bandSelector()->currentText().toStdString(), band);
    EXPECT_EQ(f.cell(5, ColRx), "28.500000");
    f.press(Qt::Key_Y);
    EXPECT_NE(f.app.id.BandText, band);
    // After redo the band's lower limit is the one the new band set.
    EXPECT_DOUBLE_EQ(f.app.id.BandLo, 24.715);
}

// The step is undone after its window is closed, so undo has to reopen the options window to show
// the restored value.
TEST(EditHistory, AnUndoneOptionReopensItsWindow) {
    HistoryFixture f;
    f.trigger("mnuOptFeature");
    auto* options = qobject_cast<FrmOptFeatures*>(f.window->childWindow(child::kOptFeatures));
    ASSERT_NE(options, nullptr);
    // Comparing encoded bytes catches a change anywhere in the record, not only in the field the
    // box stands for.
    const std::vector<std::uint8_t> before = encodeRecord(f.data());
    QCheckBox* box = options->checkBox(0);
    const bool wasChecked = box->isChecked();
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    ASSERT_NE(encodeRecord(f.data()), before);
    // The form lives inside an MDI subwindow, its parent widget, so it is that frame that gets
    // closed.
    f.window->childWindow(child::kOptFeatures)->parentWidget()->close();
    settle();
    ASSERT_EQ(f.window->childWindow(child::kOptFeatures), nullptr);

    f.window->undo();
    settle();
    EXPECT_EQ(encodeRecord(f.data()), before);
    options = qobject_cast<FrmOptFeatures*>(f.window->childWindow(child::kOptFeatures));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->checkBox(0)->isChecked(), wasChecked);
}

// Rows 1 to 3 become rows 10 to 12 of group C, and the paste is undone and redone as one step.
TEST(EditHistory, ThreeRowsCopiedFromAToCPasteAsOneStep) {
    HistoryFixture f;
    // Rows 1 to 3 chosen by their numbers, copied from their menu.
    f.clickCell(1, ColChNo);
    // A Shift-click on a row number extends the choice from row 1 to row 3.
    f.clickCell(3, ColChNo, Qt::ShiftModifier);
    f.chooseFromRowMenu(2, RowCommand::Copy);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("28.025000"))) << copied.toStdString();
    // A header line followed by three rows, each ending in '\n', gives four line breaks.
    EXPECT_EQ(copied.count(QLatin1Char('\n')), 4) << "a header line and three rows";

    // Index 2 of the group selector is group C.
    f.table().groupSelector()->setCurrentIndex(2);
    f.settleTable();
    f.clickCell(10, ColChNo);
    f.press(Qt::Key_V);
    const Rows pasted{"1:29000000", "10:28015000", "11:28025000", "12:28035000"};
    // Pasted rows keep their RX values and take consecutive numbers from the cursor's row: 10, 11
    // and 12, next to C's existing channel 1.
    EXPECT_EQ(f.rxOf(2), pasted);
    EXPECT_EQ(f.undoText(), "&Undo Paste Rows (C)");

    f.press(Qt::Key_Z);
    EXPECT_EQ(f.rxOf(2), (Rows{"1:29000000"}));
    f.press(Qt::Key_Y);
    EXPECT_EQ(f.rxOf(2), pasted);
    // Copying left group A untouched.
    EXPECT_EQ(f.rxOf(0), (Rows{"1:28015000", "2:28025000", "3:28035000"}));
}

TEST(EditHistory, RowKeysReachTheTableAfterAGroupIsChosenButNotInsideACellEditor) {
    HistoryFixture f;
    f.clickCell(1, ColChNo);
    f.clickCell(3, ColChNo, Qt::ShiftModifier);
    // Ctrl+C on the chosen rows 1 to 3 fills the clipboard for the paste below.
    f.press(Qt::Key_C);
    // The cursor on row 10, then group C chosen with the keys of the group selector.
    f.clickCell(10, ColRx);
    QComboBox* groups = f.table().groupSelector();
    groups->setFocus();
    // Each Down in the group selector moves one group: from A to C takes two, which gives CurBand
    // 2.
    f.press(Qt::Key_Down, {});
    f.press(Qt::Key_Down, {});
    ASSERT_EQ(f.data().CurBand, 2);
    // The focus stays in the selector, so the Ctrl+V below checks that the row keys still reach
    // the table from it.
    ASSERT_TRUE(groups->hasFocus());
    f.press(Qt::Key_V);
    const Rows pasted{"1:29000000", "10:28015000", "11:28025000", "12:28035000"};
    EXPECT_EQ(f.rxOf(2), pasted);
    EXPECT_EQ(f.undoText(), "&Undo Paste Rows (C)");

    // Inside the cell editor Ctrl+V is the editor's own key, which drops it.
    f.clickCell(20, ColRx);
    ASSERT_TRUE(f.table().textEditor()->hasFocus());
    f.press(Qt::Key_V);
    EXPECT_EQ(f.rxOf(2), pasted);
    // The editor on row 20 stays empty and group C is unchanged, so the paste did not reach the
    // table.
    EXPECT_EQ(f.table().textEditor()->text(), "");
}

// The row numbers without the mouse: Shift+Space chooses the cursor's row, Shift+Down and
// Shift+Up grow and shrink the choice from it, the row keys work on it, and the Menu key and
// Shift+F10 open the rows' menu at the cursor's row.
TEST(EditHistory, RowsAreChosenAndTheirMenuOpensFromTheKeyboard) {
    HistoryFixture f;
    // The grid model's own record of chosen rows, read directly rather than from the view's
    // selection.
    ChannelGrid& grid = f.table().model();
    const auto chosen = [&] {
        std::vector<int> rows;
        // Row numbers run from 1 to kChRows.
        for (int row = 1; row <= kChRows; ++row)
            if (grid.isRowChosen(row)) rows.push_back(row);
        return rows;
    };
    f.clickCell(2, ColRx);
    ASSERT_TRUE(f.table().textEditor()->hasFocus());
    // Shift+Space works even while the cell editor holds the focus.
    f.press(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{2}));
    f.press(Qt::Key_Down, Qt::ShiftModifier);
    f.press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{2, 3, 4}));
    f.press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{2, 3}));
    // Screen readers learn of the chosen rows as the table's selected rows and cells; the
    // cursor's cell stays selected as the one cell outside them.
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(f.grid())->tableInterface();
    ASSERT_NE(table, nullptr);
    // The accessible row indices run one below the rows chosen here: chosen rows 2 and 3 are
    // reported as rows 1 and 2.
    EXPECT_EQ(table->selectedRows(), (QList<int>{1, 2}));
    EXPECT_TRUE(table->cellAt(2, ColScan)->state().selected);
    EXPECT_FALSE(table->cellAt(3, ColScan)->state().selected);
    // On screen a chosen row keeps its light mark; only the cursor's cell is in the highlight.
    const QImage shot = f.grid()->viewport()->grab().toImage();
    const auto colourIn = [&](int row, int col) {
        const QRect cell = f.grid()->visualRect(f.index(row, col));
        // Samples the pixel two points in from the cell's top-left corner.
        return shot.pixelColor(cell.left() + 2, cell.top() + 2);
    };
    const QColor highlight = f.grid()->palette().color(QPalette::Highlight);
    EXPECT_NE(colourIn(3, ColScan), highlight);
    // Two cells of the same chosen row share one colour, so the mark covers the row and not just
    // one cell.
    EXPECT_EQ(colourIn(3, ColScan), colourIn(3, ColTx));
    // Shift+Down from a cell editor chooses its row and the next.
    f.clickCell(1, ColRx);
    f.press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{1, 2}));
    // Ctrl+C copies rows 1 and 2, the rows the Escape and Ctrl+V below paste.
    f.press(Qt::Key_C);
    EXPECT_EQ(table->selectedRows(), (QList<int>{0, 1}));
    // Escape leaves the cell editor, which keeps Ctrl+V for itself, for the grid.
    f.clickCell(5, ColRx);
    f.press(Qt::Key_Escape, {});
    f.press(Qt::Key_V);
    // The paste on row 5 puts copied rows 1 and 2 at rows 5 and 6 with their RX values.
    EXPECT_EQ(f.rxOf(0), (Rows{"1:28015000", "2:28025000", "3:28035000", "5:28015000",
                               "6:28025000"}));
    // A cell entered again drops the choice, and the selection with it.
    f.clickCell(7, ColRx);
    EXPECT_TRUE(table->selectedRows().isEmpty());
    // The one cell still selected is the cursor's cell.
    EXPECT_EQ(table->selectedCellCount(), 1);

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } menuKeys[] = {{Qt::Key_Menu, {}}, {Qt::Key_F10, Qt::ShiftModifier}};
    // Both menu keys must open the rows' menu and choose only the cursor's row 3.
    for (const auto& c : menuKeys) {
        f.clickCell(3, ColRx);
        f.press(c.key, c.mods);
        QMenu* menu = f.table().rowMenu();
        EXPECT_TRUE(menu->isVisible()) << c.key;
        EXPECT_EQ(chosen(), (std::vector<int>{3})) << c.key;
        // The menu is hidden and the window activated again, as chooseFromRowMenu does, so the
        // next case starts from the same state.
        menu->hide();
        f.window->activateWindow();
        f.settleTable();
    }
}

// Choosing an open window from the menu leaves the keyboard where it was inside it: typed text
// goes on reaching the cell editor, not the bare window, which would drop it.
TEST(EditHistory, ChoosingTheOpenChannelTableFromTheMenuKeepsTheKeysInItsCellEditor) {
    // The table is already open, so choosing it from the menu only brings it forward.
    HistoryFixture f;
    f.clickCell(2, ColRx);
    QLineEdit* editor = f.table().textEditor();
    ASSERT_TRUE(editor->hasFocus());
    f.window->menuItem(QStringLiteral("mnuChannelInfo"))->trigger();
    f.settleTable();
    EXPECT_TRUE(editor->hasFocus());
    // From another child window the focus goes back to the control that had it last.
    f.window->menuItem(QStringLiteral("mnuOptFeature"))->trigger();
    f.settleTable();
    // Opening the options window moves the focus out of the channel table.
    ASSERT_FALSE(f.table().isAncestorOf(QApplication::focusWidget()));
    f.window->menuItem(QStringLiteral("mnuChannelInfo"))->trigger();
    f.settleTable();
    EXPECT_TRUE(editor->hasFocus());
    // The editor holds "28.025000": End and two Backspaces leave "28.0250", typing "10" makes
    // "28.025010", and Return commits it.
    for (Qt::Key k : {Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace}) f.press(k, {});
    QTest::keyClicks(QApplication::focusWidget(), "10");
    f.press(Qt::Key_Return, {});
    EXPECT_EQ(f.cell(2, ColRx), "28.025010");
}

// Each case starts a fresh fixture, runs one command, checks the RX list and the step name, and
// then undoes it.
TEST(EditHistory, RowCommandsFromTheMenuAndTheirKeysAreOneStepEach) {
    struct Case {
        const char* what;
        std::function<void(HistoryFixture&)> act;
        Rows after;
        std::string undo;
    };
    const Rows start{"1:28015000", "2:28025000", "3:28035000"};
    const Case cases[] = {
        {"delete key on row 2",
         [](HistoryFixture& f) {
             f.clickCell(2, ColChNo);
             // Delete on the chosen row 2 removes channel 2 without renumbering channel 3.
             f.press(Qt::Key_Delete, {});
         },
         {"1:28015000", "3:28035000"},
         "&Undo Delete Rows (A)"},
        {"move row 3 up with Alt+Up",
         [](HistoryFixture& f) {
             f.clickCell(3, ColChNo);
             // Alt+Up swaps the contents of rows 3 and 2, so channel 2 gets row 3's frequency and
             // channel 3 gets row 2's.
             f.press(Qt::Key_Up, Qt::AltModifier);
         },
         {"1:28015000", "2:28035000", "3:28025000"},
         "&Undo Move Rows Up (A)"},
        {"insert an empty row at 1 from the menu",
         [](HistoryFixture& f) { f.chooseFromRowMenu(1, RowCommand::Insert); },
         {"2:28015000", "3:28025000", "4:28035000"},
         "&Undo Insert Row 1 (A)"},
        {"cut rows 1 and 3 chosen with Ctrl",
         [](HistoryFixture& f) {
             f.clickCell(1, ColChNo);
             // A Ctrl-click adds row 3 to the choice without row 2.
             f.clickCell(3, ColChNo, Qt::ControlModifier);
             f.press(Qt::Key_X);
         },
         {"2:28025000"},
         "&Undo Cut Rows (A)"},
        {"sort from the Edit menu",
         [](HistoryFixture& f) {
             // The direct write makes channel 1 sort last; it bypasses the history, so undoing the
             // sort comes back to this state and not to start.
             f.data().Ch[0][0].RxFre.set("28900000");
             f.table().model().SetEditNoVisable();
             f.trigger("mnuEditSortByRx");
         },
         {"1:28025000", "2:28035000", "3:28900000"},
         "&Undo Sort by RX Frequency (A)"},
    };
    for (const Case& c : cases) {
        HistoryFixture f;
        c.act(f);
        EXPECT_EQ(f.rxOf(0), c.after) << c.what;
        EXPECT_EQ(f.undoText(), c.undo) << c.what;
        f.window->undo();
        settle();
        if (std::string(c.what).starts_with("sort")) continue;  // the setup was no step
        EXPECT_EQ(f.rxOf(0), start) << c.what;
    }
}

// onNextModal's callback fills in the dialog and clicks Apply while the dialog is modal, before
// trigger returns.
TEST(EditHistory, FillingFromTheDialogIsOneStep) {
    HistoryFixture f;
    shell_testing::onNextModal<FillDialog>([](FillDialog& dialog) {
        dialog.firstBox()->setValue(1);
        dialog.lastBox()->setValue(40);
        dialog.startBox()->setText(QStringLiteral("28.000"));
        dialog.stepBox()->setText(QStringLiteral("10"));
        EXPECT_EQ(dialog.preview()->rowCount(), 40);
        // With a 10 kHz step, the 40th row is 28.000 + 39 × 0.010 = 28.390000 MHz.
        EXPECT_EQ(dialog.preview()->item(39, 1)->text(), "28.390000");
        EXPECT_TRUE(dialog.applyButton()->isEnabled());
        QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
    });
    f.trigger("mnuEditFill");
    ASSERT_EQ(f.data().BandChCount[0], 40);
    // Channel 40 sits at index 39, stored as raw digits.
    EXPECT_EQ(f.data().Ch[0][39].RxFre.raw(), "28390000");
    EXPECT_EQ(f.undoText(), "&Undo Fill Channels 1-40 (A)");
    f.window->undo();
    settle();
    // A single undo takes back all 40 channels, leaving the fixture's three.
    EXPECT_EQ(f.rxOf(0), (Rows{"1:28015000", "2:28025000", "3:28035000"}));
}

// For each bad case the Apply button is off and the problem label says why; for each good one the
// label is empty.
TEST(FillDialogTest, ThePreviewSaysWhyItCannotApply) {
    struct Case {
        int first, last;
        const char* start;
        const char* step;
        int rows;
        bool applies;
        std::string problem;
    };
    // A start of 28.000005 is 5 Hz off the 10 Hz grid; a start of 29.600 reaches 29.600 + 11 ×
    // 0.010 = 29.710 MHz at channel 12, outside the band; a step of 0 is allowed for one channel
    // alone (7 to 7) but not for forty.
    const Case cases[] = {
        {1, 40, "28.000", "10", 40, true, ""},
        {5, 4, "28.000", "10", 0, false,
         "The channels must lie within 1 to 60, the first not after the last."},
        {1, 40, "28.000005", "10", 0, false, "Start frequency (MHz): not a whole number of 10 Hz."},
        {1, 40, "29.600", "10", 40, false, "Channel 12: 29.710000 MHz is outside the band"},
        {1, 40, "28.000", "0", 0, false, "Step (kHz): must not be 0 for more than one channel."},
        {7, 7, "28.000", "0", 1, true, ""},
    };
    HistoryFixture f;
    const AppState& app = f.app;
    for (const Case& c : cases) {
        FillRequest proposed;
        proposed.first = c.first;
        proposed.last = c.last;
        proposed.start = c.start;
        proposed.step = c.step;
        // The dialog is built directly for group 0 with the proposed values and is never shown, so
        // its preview and checks run from the constructor alone.
        FillDialog dialog(app, 0, proposed);
        EXPECT_EQ(dialog.applyButton()->isEnabled(), c.applies) << c.start;
        // Rejected cases with no preview rows skip the row count, which matters only where a
        // preview is built.
        if (c.rows > 0) {
            EXPECT_EQ(dialog.preview()->rowCount(), c.rows) << c.start;
        }
        EXPECT_EQ(dialog.problemLabel()->text().isEmpty(), c.applies) << c.start;
        if (c.applies) continue;
        // Only the start of the message is compared, because the problem text can go on after the
        // part the case gives.
        EXPECT_TRUE(dialog.problemLabel()->text().startsWith(QString::fromStdString(c.problem)))
            << c.start << ": " << dialog.problemLabel()->text().toStdString();
    }
}

TEST(UndoHistoryTest, KeepsABoundedNumberOfSteps) {
    // Makes sure a Qt application exists before the history and app state are created.
    testing::qtApp();
    AppState app;
    UndoHistory history(app);
    for (int i = 0; i < UndoHistory::kLimit + 5; ++i)
        recordEdit(app, history, {edit::step::EditMessageLine, {StepWord::plain("1")}},
                   EditPlace::messageLine(0),
                   [&] { app.doc.CurData.MsgLine1.set(std::to_string(i)); });
    // Once more than kLimit steps are recorded, the oldest are dropped, so count() stops at
    // kLimit.
    EXPECT_EQ(history.count(), UndoHistory::kLimit);
    while (history.canUndo()) history.undo();
    // The oldest five steps are gone: undoing stops at the value the fifth one left.
    EXPECT_EQ(app.doc.CurData.MsgLine1.code(), "4");
}

}  // namespace
}  // namespace hb
