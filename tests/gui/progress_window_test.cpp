// The progress window: its texts, the percentage, and that only the finish closes it.
#include "shell/progress_window.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "gui/qt_app.h"

namespace hb {
namespace {

using testing::qtApp;

TEST(ProgressWindowTest, CaptionAndLabelsByTransferAndLanguage) {
    qtApp();
    struct Case {
        Lang lang;
        bool reading;
        const char* caption;
        const char* label;
    };
    const Case cases[] = {
        {Lang::English, true, "Read data from radio", "Completion percentage:"},
        {Lang::English, false, "Write data to radio", "Completion percentage:"},
        {Lang::Chinese, true, "从对讲机读取数据", "完成进度:"},
        {Lang::Chinese, false, "向对讲机写入数据", "完成进度:"},
    };
    for (const auto& c : cases) {
        // The flag picks the read or the write caption; the percentage label is the same for both.
        ProgressWindow w(c.lang, c.reading);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w.caption(), c.caption);
        EXPECT_EQ(w.completionLabel()->text(), QString::fromUtf8(c.label));
        // A new window starts at 0, in its text and in its value.
        EXPECT_EQ(w.percentText(), "0%");
        EXPECT_EQ(w.progress(), 0);
    }
}

// Widget geometry is only meaningful after show() and a round of event processing.
TEST(ProgressWindowTest, LabelStandsJustLeftOfThePercentage) {
    qtApp();
    ProgressWindow w(Lang::English, true);
    w.show();
    QApplication::processEvents();
    const QRect label = w.completionLabel()->geometry();
    const QRect percent = w.percentLabel()->geometry();
    EXPECT_LT(label.right(), percent.left());
    // The label sits left of the percentage with a gap of at most 6 pixels, on the same vertical
    // centre, and the bar lies below it.
    EXPECT_LE(percent.left() - label.right(), 6);
    EXPECT_EQ(label.center().y(), percent.center().y());
    EXPECT_GT(w.bar()->geometry().top(), label.bottom());
    // finish() is called because a close request alone would be refused.
    w.finish();
}

TEST(ProgressWindowTest, PercentageFollowsTheTransferWithinRange) {
    qtApp();
    ProgressWindow w(Lang::English, false);
    // Values outside 0 to 100 are clamped: 130 shows 100% and -5 shows 0%, and the bar's value
    // matches the clamped number.
    const std::pair<int, const char*> steps[] = {{1, "1%"}, {57, "57%"},   {100, "100%"},
                                                 {0, "0%"}, {130, "100%"}, {-5, "0%"}};
    for (const auto& [value, text] : steps) {
        w.setProgress(value);
        EXPECT_EQ(w.percentText(), text);
        EXPECT_EQ(w.bar()->value(), std::clamp(value, 0, 100));
    }
    // The caption can be replaced during a run, for instance during a search.
    w.setCaption("Search for communication setting,please wait for a few minutes...");
    EXPECT_EQ(w.caption(), "Search for communication setting,please wait for a few minutes...");
}

TEST(ProgressWindowTest, OnlyTheFinishClosesIt) {
    qtApp();
    ProgressWindow w(Lang::English, true);
    w.show();
    // Escape and the close request are refused while the transfer runs.
    QTest::keyClick(&w, Qt::Key_Escape);
    // close() is refused just like Escape.
    w.close();
    EXPECT_TRUE(w.isVisible());
    w.finish();
    EXPECT_FALSE(w.isVisible());
    // finish() both hides the window and accepts it.
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace hb
