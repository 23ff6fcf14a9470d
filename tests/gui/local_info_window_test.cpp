// The local-information window: what reaches the record's message lines from the boxes.
#include "editors/local_info_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <string>

#include "gui/gui_steps.h"
#include "gui/qt_app.h"
#include "lang/info_texts.h"

namespace hb {
namespace {

using testing::qtApp;

// SetUp makes sure the Qt application exists before any widget is built. It clears both message
// lines of a fresh AppState, so each test starts with empty lines unless it sets them itself.
class LocalInfoWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        app.doc.CurData.MsgLine1.setWithNul("");
        app.doc.CurData.MsgLine2.setWithNul("");
    }

    // The window on screen and active, so that the boxes take and lose the focus as for a user.
    std::unique_ptr<LocalInfoWindow> open() {
        auto w = std::make_unique<LocalInfoWindow>(app);
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. On failure the window is still returned.
        EXPECT_TRUE(testing::showActive(w.get()));
        return w;
    }

    // Types into box 0, then gives the focus to box 1, which stores box 0.
    std::string typeIntoLine1(LocalInfoWindow& w, const QString& keys) {
        QLineEdit* box = w.lineBox(0);
        box->setFocus();
        QTest::keyClicks(box, keys);
        w.lineBox(1)->setFocus();
        return app.doc.CurData.MsgLine1.raw();
    }

    AppState app;
};

TEST_F(LocalInfoWindowTest, StoresTypedTextWithNulAndSpacesOrFullLengthWithout) {
    struct Case {
        QString typed;
        std::string stored;
    };
    // 32 characters, the full width of a message line. The cases below always add up to 32 bytes.
    const std::string full32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    // Text shorter than the line is stored with a NUL and space padding: "ABC" gives 3 + 1 + 28
    // bytes. Text of exactly 32 characters has no NUL. Leading and trailing spaces are kept: "  CQ
    // " gives 6 + 1 + 25.
    const Case cases[] = {
        {"ABC", std::string("ABC") + '\0' + std::string(28, ' ')},
        {"", std::string(1, '\0') + std::string(31, ' ')},
        {QString::fromStdString(full32), full32},
        // The box takes no more than the line holds.
        {QString::fromStdString(full32) + "6789", full32},
        {"  CQ  ", std::string("  CQ  ") + '\0' + std::string(25, ' ')},
    };
    for (const auto& c : cases) {
        // The line is filled with 'x' so a result cannot come from leftover bytes. The box then
        // shows those x's, which is why it is cleared before typing.
        app.doc.CurData.MsgLine1.fill('x');
        auto w = open();
        w->lineBox(0)->clear();
        EXPECT_EQ(typeIntoLine1(*w, c.typed), c.stored) << c.typed.toStdString();
    }
}

TEST_F(LocalInfoWindowTest, ChineseAndOtherNonAsciiCharactersCannotBeTyped) {
    auto w = open();
    QLineEdit* box = w->lineBox(0);
    box->setFocus();
    // An "A" is typed first, so an "A" left in the box shows that the later characters were
    // dropped rather than the box being empty.
    QTest::keyClicks(box, "A");
    for (const char* typed : {"中", "文", "é"})
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUtf8(typed),
                            Qt::NoModifier);
    // An input method's commit of Chinese text is refused as well.
    QInputMethodEvent ime;
    ime.setCommitString(QString::fromUtf8("汉字"));
    QApplication::sendEvent(box, &ime);
    EXPECT_EQ(box->text(), "A");
    w->lineBox(1)->setFocus();
    // Only the "A" reached the line: 1 + 1 + 30 bytes.
    EXPECT_EQ(app.doc.CurData.MsgLine1.raw(), std::string("A") + '\0' + std::string(30, ' '));
}

TEST_F(LocalInfoWindowTest, ClipboardKeysAndContextMenuDoNothing) {
    // With "PASTED" on the clipboard, a paste would show in the box and a copy would show as a
    // changed clipboard.
    QApplication::clipboard()->setText("PASTED");
    app.doc.CurData.MsgLine1.setWithNul("KEEP");
    auto w = open();
    QLineEdit* box = w->lineBox(0);
    box->setFocus();
    // Everything is selected so that a working cut would have emptied the box.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "KEEP");
    // The clipboard is set again so the copy check starts from known content.
    QApplication::clipboard()->setText("PASTED");
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "PASTED");
    EXPECT_EQ(box->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(w->lineBox(1)->contextMenuPolicy(), Qt::PreventContextMenu);
}

TEST_F(LocalInfoWindowTest, EnterMovesToTheNextBoxAndStores) {
    auto w = open();
    w->lineBox(0)->setFocus();
    QTest::keyClicks(w->lineBox(0), "HI");
    QTest::keyClick(w->lineBox(0), Qt::Key_Return);
    EXPECT_TRUE(w->lineBox(1)->hasFocus());
    // code() compares the text alone, without the NUL and padding that raw() shows.
    EXPECT_EQ(app.doc.CurData.MsgLine1.code(), "HI");
}

TEST_F(LocalInfoWindowTest, ShowsTheLineUpToItsNulWithSpacesKept) {
    // A line of spaces has no NUL, so the box shows all 32 spaces untrimmed.
    app.doc.CurData.MsgLine1.fill(' ');
    app.doc.CurData.MsgLine2.setWithNul("CQ DX");
    auto w = open();
    EXPECT_EQ(w->lineBox(0)->text(), QString(32, ' '));
    EXPECT_EQ(w->lineBox(1)->text(), "CQ DX");
    EXPECT_EQ(w->windowTitle(), "Local Information");
    // Leaving a line of 32 spaces stores it as it was.
    w->lineBox(0)->setFocus();
    w->lineBox(1)->setFocus();
    EXPECT_EQ(app.doc.CurData.MsgLine1.raw(), std::string(32, ' '));
}

TEST_F(LocalInfoWindowTest, CommitStoresTheBoxBeingEdited) {
    auto w = open();
    w->lineBox(1)->setFocus();
    QTest::keyClicks(w->lineBox(1), "TYPED");
    // commitEdits stores the box being edited without any change of focus.
    w->commitEdits();
    EXPECT_EQ(app.doc.CurData.MsgLine2.raw(), std::string("TYPED") + '\0' + std::string(26, ' '));
}

TEST_F(LocalInfoWindowTest, CloseButtonClosesItsSubWindowAndKeepsWhatWasTyped) {
    QMdiArea area;
    // addSubWindow gives ownership to the area. WA_DeleteOnClose makes closing delete the
    // sub-window, which the QPointer below watches.
    auto* w = new LocalInfoWindow(app);
    QMdiSubWindow* sub = area.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(testing::showActive(&area));
    area.setActiveSubWindow(sub);
    w->lineBox(1)->setFocus();
    QTest::keyClicks(w->lineBox(1), "73");
    QPointer<QMdiSubWindow> alive(sub);
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    // Qt deletes a widget closed with WA_DeleteOnClose later through the event loop, so queued
    // events must run before the QPointer is checked.
    testing::deliverQueuedEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_EQ(app.doc.CurData.MsgLine2.code(), "73");
}

TEST_F(LocalInfoWindowTest, OpensWithTheFocusOnLine1SoTypingGoesThere) {
    // As the main window opens it: a sub-window of the MDI area, made active.
    QMdiArea area;
    auto* w = new LocalInfoWindow(app);
    QMdiSubWindow* sub = area.addSubWindow(w);
    ASSERT_TRUE(testing::showActive(&area));
    sub->show();
    area.setActiveSubWindow(sub);
    // Activation sets the focus through queued events, which have to run before the focus widget
    // is read.
    testing::deliverQueuedEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->lineBox(0));

    // A space goes into the line; the window stays open.
    QTest::keyClicks(QApplication::focusWidget(), "CQ DX");
    EXPECT_EQ(w->lineBox(0)->text(), "CQ DX");
    EXPECT_TRUE(sub->isVisible());
}

TEST_F(LocalInfoWindowTest, ChineseCaptionAndButtons) {
    app.language.current = Lang::Chinese;
    LocalInfoWindow w(app);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("本机信息"));
    EXPECT_EQ(w.closeButton()->text(), QString::fromUtf8("关闭(&C)"));
    EXPECT_EQ(w.helpButton()->text(), QString::fromUtf8("帮助(&H)"));
    EXPECT_FALSE(w.helpButton()->isEnabled());  // captioned, but there is no help to give
}

}  // namespace
}  // namespace hb
