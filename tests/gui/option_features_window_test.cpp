/*
 * Drives the option features window as a user would and reads the results back from the option
 * words of the current record. The fixture loads the built-in record, sets the language and opens
 * FrmOptFeatures. Tests then pick entries through the open list, click tick boxes, and compare
 * app.doc.CurData.Opt with what is shown. ReShowData is called after the record or the language is
 * changed behind the window's back, to make the window read both again. The tests cover defaults,
 * layout in both languages, fallbacks for values outside a list, and the couplings between
 * controls (vox level and time, RxNc and NR bypass, single channel data, the mode switches).
 */
#include "editors/option_features_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <vector>
#include "data/defaults.h"
#include "gui/gui_steps.h"
#include "gui/qt_app.h"

namespace hb {
namespace {

class OptionFeaturesWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::qtApp();
        // A fixed date keeps the built-in record the same on every run, whatever today's date is.
        app.doc.CurData = builtInRecord(app.id, Date{2026, 12, 13});
    }

    std::unique_ptr<FrmOptFeatures> open(Lang lang = Lang::English) {
        // The language is set before the window is built, so the window comes up in that language.
        app.language.current = lang;
        auto w = std::make_unique<FrmOptFeatures>(app);
        w->show();
        // Lets the show and layout events run before any geometry or visibility is checked.
        testing::deliverQueuedEvents();
        EXPECT_TRUE(w->isVisible());
        return w;
    }

    // Picks an entry from the open list the way a user does, so picking the entry already
    // shown counts as a choice too.
    static void pick(QComboBox* combo, int index) {
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }

    static void click(QCheckBox* box) {
        // Clicks half a height in from the left edge, on the tick box itself, rather than at the
        // widget's centre, which is QTest's default.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }

    // Reads the raw word the window stored, so tests check the record and not only the screen.
    std::int16_t word(OptIndex w) const { return app.doc.CurData.Opt[w]; }

    AppState app;
};

TEST_F(OptionFeaturesWindowTest, NewConfigurationShowsItsDefaults) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Optional Features");
    const char* shown[] = {
        "60",  "1050", "150",  "1050", "10Hz", "ON", "Squelch Scan", "5",    "Tx Frequency Display",
        "6.0", "11.0", "16.0", "50",   "50",   "50", "1000",         "Fine", "Coarse",
        "31",  "15",   "31",   "31",   "OFF",  "1",  "OFF",          "ON",   "OFF",
        "EL"};
    // shown[] follows selector order, and each list's length must also match opt::entryCount.
    for (int i = 0; i < opt::kSelectorCount; ++i) {
        EXPECT_EQ(w->selector(i)->currentText(), shown[i]) << i;
        EXPECT_EQ(w->selector(i)->count(), opt::entryCount(i)) << i;
    }
    for (int b = 0; b < opt::kCheckCount; ++b) {
        // The voice box is hidden and checked on its own below.
        if (b == opt::kVoicBox) continue;
        // In the defaults, mode boxes 0 to 5 and boxes 16 and 17 are ticked, and all other boxes
        // are clear.
        EXPECT_EQ(w->checkBox(b)->isChecked(), b < 6 || b == 16 || b == 17) << b;
        EXPECT_TRUE(w->checkBox(b)->isVisible()) << b;
    }
    EXPECT_FALSE(w->checkBox(opt::kVoicBox)->isVisible());
    EXPECT_FALSE(w->selector(opt::kVoxTimeSelector)->isEnabled());
    EXPECT_TRUE(w->checkBox(9)->isEnabled());
    EXPECT_EQ(w->modeFrame()->title(), "Mode Option");
    // The mode frame is titled, but the function frame carries no title.
    EXPECT_EQ(w->functionFrame()->title(), "");
    for (int b : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(w->checkBox(b)->parentWidget(), w->modeFrame());
    for (int b : {6, 9, 11, 12, 13, 14, 15})
        EXPECT_EQ(w->checkBox(b)->parentWidget(), w->functionFrame());
    EXPECT_EQ(w->closeButton()->text(), "&Close");
}

TEST_F(OptionFeaturesWindowTest, LabelsEndSevenPixelsLeftOfTheirSelectorsInBothLanguages) {
    for (Lang lang : {Lang::English, Lang::Chinese}) {
        auto w = open(lang);
        for (int i = 0; i < opt::kSelectorCount; ++i) {
            SCOPED_TRACE(::testing::Message() << langIndex(lang) << " " << i);
            const QLabel* l = w->label(i);
            const QComboBox* c = w->selector(i);
            ASSERT_EQ(l->parentWidget(), c->parentWidget());
            EXPECT_TRUE(l->alignment() & Qt::AlignRight);
            // QRect::right() is x + width - 1, hence the +1. For example, a label at x 10 with
            // width 100 has right() 109, and 109 + 1 + 7 puts the selector at x 117.
            EXPECT_EQ(l->geometry().right() + 1 + 7, c->x());
            EXPECT_GE(l->width(), l->sizeHint().width());  // the whole text fits
            // Label and selector share a vertical centre, so they sit on one line.
            EXPECT_EQ(l->geometry().center().y(), c->geometry().center().y());
            EXPECT_GE(c->width(), c->sizeHint().width());
        }
    }
}

TEST_F(OptionFeaturesWindowTest, AValueOutsideItsListShowsTheFirstEntryUntilPicked) {
    // Neither value is in its list, so each selector falls back to its first entry: "300" and
    // "6.0".
    app.doc.CurData.Opt[RbFreq] = 20;
    app.doc.CurData.Opt[SwrProtectValue] = 60;
    auto w = open();
    EXPECT_EQ(w->selector(1)->currentText(), "300");
    EXPECT_EQ(w->selector(9)->currentText(), "6.0");
    w->ReShowData();
    // Showing the fallback does not write it back, so the word keeps 20.
    EXPECT_EQ(word(RbFreq), 20);

    // Entry 0 is already shown, yet picking it stores 30. This is why pick goes through the popup.
    pick(w->selector(1), 0);
    EXPECT_EQ(word(RbFreq), 30);
    // Entries are stored times ten: "20.0" becomes 200.
    pick(w->selector(9), w->selector(9)->findText("20.0"));
    EXPECT_EQ(word(SwrProtectValue), 200);
    // Arrow keys choose too.
    QTest::keyClick(w->selector(10), Qt::Key_Down);
    // Down from the default "11.0" moves to "11.1", which is stored as 111.
    EXPECT_EQ(w->selector(10)->currentText(), "11.1");
    EXPECT_EQ(word(BattProtectMin), 111);
}

TEST_F(OptionFeaturesWindowTest, VoxTimeIsGreyedWhileVoxLevelIsOff) {
    auto w = open();
    QComboBox* level = w->selector(opt::kVoxLevelSelector);
    QComboBox* time = w->selector(opt::kVoxTimeSelector);
    pick(level, 4);
    EXPECT_EQ(word(VoxLevel), 4);
    EXPECT_TRUE(time->isEnabled());
    pick(time, 2);
    EXPECT_EQ(word(VoxTime), 2);
    // Turning the level back to entry 0 greys the time selector but leaves its word at 2.
    pick(level, 0);
    EXPECT_FALSE(time->isEnabled());
    EXPECT_EQ(word(VoxTime), 2);
}

TEST_F(OptionFeaturesWindowTest, RxNcAndNrBypassSwitchEachOtherOff) {
    auto w = open();
    QComboBox* rxNc = w->selector(opt::kRxNcSelector);
    QComboBox* nr = w->selector(opt::kNrBypassSelector);
    // With the default record RxNc reads ON, so turning NR bypass on switches RxNc off in both the
    // display and the word.
    pick(nr, 1);
    EXPECT_EQ(nr->currentText(), "ON");
    EXPECT_EQ(rxNc->currentText(), "OFF");
    EXPECT_EQ(word(NrBypass), 1);
    EXPECT_EQ(word(RxNc), 0);
    pick(rxNc, 1);
    EXPECT_EQ(nr->currentText(), "OFF");
    EXPECT_EQ(word(NrBypass), 0);
    EXPECT_EQ(word(RxNc), 1);
}

TEST_F(OptionFeaturesWindowTest, RecordWithBothOnShowsNrBypassOff) {
    app.doc.CurData.Opt[NrBypass] = 1;
    auto w = open();
    // When both words are set, the window shows RxNc ON and NR bypass OFF.
    EXPECT_EQ(w->selector(opt::kRxNcSelector)->currentText(), "ON");
    EXPECT_EQ(w->selector(opt::kNrBypassSelector)->currentText(), "OFF");
}

TEST_F(OptionFeaturesWindowTest, SingleChangeDataClearsGreysAndTogglesTheChannelColumns) {
    auto w = open();
    std::vector<bool> columns;
    // The hook records every change of channel column visibility the window reports.
    w->onSwitchColumnsChanged = [&](bool visible) { columns.push_back(visible); };
    const int functionBoxes[] = {9, 11, 12, 13, 14, 15};
    // Ticking all six function boxes first sets every word from ComBusy through ComRb to 1, so the
    // clearing below can be seen.
    for (int b : functionBoxes) click(w->checkBox(b));
    for (int wd = ComBusy; wd <= ComRb; ++wd) ASSERT_EQ(word(static_cast<OptIndex>(wd)), 1);

    // Turning single channel data on clears and greys the function boxes and zeroes their words.
    click(w->checkBox(opt::kSingleChgDataBox));
    EXPECT_EQ(word(SingleChgData), 1);
    for (int b : functionBoxes) {
        EXPECT_FALSE(w->checkBox(b)->isChecked()) << b;
        EXPECT_FALSE(w->checkBox(b)->isEnabled()) << b;
    }
    for (int wd = ComBusy; wd <= ComRb; ++wd) EXPECT_EQ(word(static_cast<OptIndex>(wd)), 0);
    click(w->checkBox(9));  // greyed: nothing happens
    EXPECT_EQ(word(ComBusy), 0);

    // Turning it off enables the boxes again, but they stay cleared.
    click(w->checkBox(opt::kSingleChgDataBox));
    EXPECT_EQ(word(SingleChgData), 0);
    for (int b : functionBoxes) {
        EXPECT_FALSE(w->checkBox(b)->isChecked()) << b;
        EXPECT_TRUE(w->checkBox(b)->isEnabled()) << b;
    }
    // Columns were reported shown when the setting went on and hidden when it went off.
    EXPECT_EQ(columns, (std::vector<bool>{true, false}));

    // Showing a record that has the per-channel functions on greys the switches again.
    app.doc.CurData.Opt[SingleChgData] = 1;
    // The record value alone is enough to grey the switches when the window reads it again.
    w->ReShowData();
    EXPECT_FALSE(w->checkBox(9)->isEnabled());
}

TEST_F(OptionFeaturesWindowTest, TheLastModeSwitchStaysTicked) {
    auto w = open();
    for (int b = 0; b < 5; ++b) {
        // Each of the first five can be unticked, because another mode box is still ticked.
        click(w->checkBox(b));
        EXPECT_FALSE(w->checkBox(b)->isChecked()) << b;
    }
    // Box 5 is now the only one ticked, so the click is refused and CwEnable stays 1.
    click(w->checkBox(5));
    EXPECT_TRUE(w->checkBox(5)->isChecked());
    EXPECT_EQ(word(CwEnable), 1);
    click(w->checkBox(0));
    // Once box 0 (LsbEnable) is ticked again, box 5 may go.
    click(w->checkBox(5));
    EXPECT_FALSE(w->checkBox(5)->isChecked());
    EXPECT_EQ(word(CwEnable), 0);
    EXPECT_EQ(word(LsbEnable), 1);
}

TEST_F(OptionFeaturesWindowTest, ChineseWindow) {
    app.doc.CurData.Opt[ComEcho] = 4;  // shows its fallback, ticked
    auto w = open(Lang::Chinese);
    EXPECT_EQ(w->windowTitle(), "可选功能");
    EXPECT_EQ(w->label(0)->text(), "超时定时器(TOT)[秒]");
    // This label, like the mode frame title, stays English in the Chinese window.
    EXPECT_EQ(w->label(16)->text(), "Clarifier Mode");
    EXPECT_EQ(w->label(26)->text(), "降噪NR");
    EXPECT_EQ(w->selector(0)->itemText(0), "关");
    EXPECT_EQ(w->selector(0)->currentText(), "60");
    EXPECT_EQ(w->selector(5)->currentText(), "开");
    EXPECT_EQ(w->selector(8)->currentText(), "发射频率显示");
    EXPECT_EQ(w->selector(16)->currentText(), "细调");
    EXPECT_EQ(w->selector(22)->currentText(), "关");
    EXPECT_EQ(w->checkBox(4)->text(), "使用PA");
    EXPECT_EQ(w->checkBox(6)->text(), "允许独立改变信道数据");
    EXPECT_TRUE(w->checkBox(11)->isChecked());
    EXPECT_EQ(w->modeFrame()->title(), "Mode Option");
    EXPECT_EQ(w->closeButton()->text(), "关闭(&C)");

    pick(w->selector(5), 0);
    EXPECT_EQ(word(LcdDisplay), 0);

    // Back to English: texts and lists follow, values stay.
    app.language.current = Lang::English;
    // After switching back to English, labels and entries are English again, while selector 5
    // keeps the entry 0 picked above and selector 0 keeps "60".
    w->ReShowData();
    EXPECT_EQ(w->label(0)->text(), "Time Out Timer(TOT)[s]");
    EXPECT_EQ(w->selector(5)->currentText(), "OFF");
    EXPECT_EQ(w->selector(0)->currentText(), "60");
}

TEST_F(OptionFeaturesWindowTest, EnterMovesToTheNextControl) {
    auto w = open();
    w->selector(0)->setFocus();
    ASSERT_EQ(w->focusWidget(), w->selector(0));
    // Return both moves focus to the next selector and leaves Tot at 2 with "60" still shown.
    QTest::keyClick(w->selector(0), Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->selector(1));
    EXPECT_EQ(word(Tot), 2);
}

TEST_F(OptionFeaturesWindowTest, CloseButtonClosesTheChildWindow) {
    testing::qtApp();
    QMdiArea area;
    // The area takes the window. QPointer is used because closing may delete the frame, and the
    // check accepts either a deleted frame or a hidden one.
    QPointer<QMdiSubWindow> frame = area.addSubWindow(new FrmOptFeatures(app));
    area.show();
    frame->show();
    testing::deliverQueuedEvents();
    auto* w = qobject_cast<FrmOptFeatures*>(frame->widget());
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    testing::deliverQueuedEvents();
    EXPECT_TRUE(frame.isNull() || !frame->isVisible());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

// Not a check: saves pictures of the window for the documentation when HB_SCREENSHOT_DIR is set.
TEST_F(OptionFeaturesWindowTest, Screenshots) {
    const char* dir = std::getenv("HB_SCREENSHOT_DIR");
    // Without the variable there is nowhere to save, so the test is skipped rather than failed.
    if (!dir) GTEST_SKIP() << "HB_SCREENSHOT_DIR not set";
    for (Lang lang : {Lang::English, Lang::Chinese}) {
        auto w = open(lang);
        testing::deliverQueuedEvents();  // the layout settles after the first show
        const QString name =
            lang == Lang::Chinese ? "option_features_zh.png" : "option_features_en.png";
        EXPECT_TRUE(w->grab().save(QString::fromUtf8(dir) + "/" + name));
    }
}

}  // namespace
}  // namespace hb
