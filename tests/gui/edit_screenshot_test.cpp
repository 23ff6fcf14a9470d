// Pictures of a user's editing run for the documentation: three rows copied from group A to C,
// undone and redone, the Edit menu naming the step, and the fill dialog's preview. Runs only
// when HB_SCREENSHOT_DIR names a folder; under Xvfb with a window manager, e.g.
//   HB_SCREENSHOT_DIR=docs/screenshots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24"
//       sh -c 'openbox & sleep 1; build/tests/tests_gui --gtest_filter="EditScreenshot.*"'
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "editors/channel_table_model.h"
#include "editors/channel_table_window.h"
#include "editors/fill_dialog.h"
#include "gui/shell_fixture.h"

namespace hb {
namespace {

using shell_testing::ShellFixture;

QString shotDir() {
    return qEnvironmentVariable("HB_SCREENSHOT_DIR");
}

// The whole screen: the main window with its title bar and an open menu or dialog.
void saveScreen(const QString& name) {
    QTest::qWait(300);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    ASSERT_TRUE(shot.save(QDir(shotDir()).filePath(name)));
}

void clickRowNumber(ChannelTableWindow* table, int row, Qt::KeyboardModifiers mods = {}) {
    QTableView* grid = table->grid();
    const QModelIndex number = table->tableModel()->cell(row, ColChNo);
    grid->scrollTo(number);
    const QRect cell = grid->visualRect(number);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, cell.center());
    QTest::qWait(50);
}

void shootEditing(Lang lang, const QString& suffix) {
    ShellFixture f(lang);
    f.geometry->save({0, 0, 1240 * 15, 860 * 15});
    MainWindow& w = f.open();
    RadioData& data = f.app.doc.CurData;
    const char* const rx[] = {"28015000", "28125000", "28205000", "28305000"};
    data.BandChCount[0] = 4;
    for (int n = 1; n <= 4; ++n) {
        ChInfo& ch = data.Ch[0][n - 1];
        ch = ChInfo{};
        ch.ChNo = static_cast<std::int16_t>(n);
        ch.ChUsed = 1;
        ch.RxFre.set(rx[n - 1]);
        ch.TxFre.set(rx[n - 1]);
        ch.Scan = 1;
    }
    f.app.doc.FileData = data;
    w.closeChildWindows();
    w.showChildWindow(child::kChannelTable);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* table = qobject_cast<ChannelTableWindow*>(w.childWindow(child::kChannelTable));
    ASSERT_NE(table, nullptr);

    // Rows 1-3 of A copied, pasted at row 10 of C, undone and redone.
    clickRowNumber(table, 1);
    clickRowNumber(table, 3, Qt::ShiftModifier);
    table->runRowCommand(RowCommand::Copy);
    table->groupSelector()->setCurrentIndex(2);
    clickRowNumber(table, 10);
    table->runRowCommand(RowCommand::Paste);
    w.undo();
    w.redo();
    QTest::qWait(100);
    // The Edit menu names the step that Undo would take back.
    QMenu* edit = w.menuItem(QStringLiteral("mnuEdit"))->menu();
    edit->popup(w.mapToGlobal(QPoint(60, w.menuBar()->height())));
    saveScreen(QStringLiteral("edit_rows_pasted_%1.png").arg(suffix));
    edit->hide();

    // Forty channels from 28.000 MHz in 10 kHz steps, previewed, then sorted.
    table->groupSelector()->setCurrentIndex(3);
    shell_testing::onNextModal<FillDialog>([suffix](FillDialog& dialog) {
        dialog.firstBox()->setValue(1);
        dialog.lastBox()->setValue(40);
        dialog.startBox()->setText(QStringLiteral("28.000"));
        dialog.stepBox()->setText(QStringLiteral("10"));
        dialog.offsetBox()->setText(QStringLiteral("100"));
        saveScreen(QStringLiteral("edit_fill_dialog_%1.png").arg(suffix));
        dialog.accept();
    });
    table->runRowCommand(RowCommand::Fill);
    table->runRowCommand(RowCommand::Sort);
    EXPECT_EQ(data.BandChCount[3], 40);
}

TEST(EditScreenshot, RowsFillAndUndoInEnglishAndChinese) {
    if (shotDir().isEmpty()) GTEST_SKIP() << "HB_SCREENSHOT_DIR not set";
    shootEditing(Lang::English, QStringLiteral("en"));
    shootEditing(Lang::Chinese, QStringLiteral("zh"));
}

}  // namespace
}  // namespace hb
