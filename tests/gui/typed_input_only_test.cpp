// The guard of the editors' text boxes: which events still reach a guarded box.
#include "editors/typed_input_only.h"

#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>
#include <memory>

#include "gui/qt_app.h"

namespace hb {
namespace {

// Notes every event that gets past the filters to the box itself.
class ProbeBox : public QLineEdit {
  public:
    // Counts every event that gets past the filters to QLineEdit::event. Each case resets it to
    // zero first, so any count above zero means the event reached the box.
    int reached = 0;

  protected:
    bool event(QEvent* e) override {
        ++reached;
        return QLineEdit::event(e);
    }
};

using MakeEvent = std::function<std::unique_ptr<QEvent>()>;

// Each case holds a factory rather than an event, so its event is built only when the case runs
// and is freed after it is sent.
MakeEvent keyPress(int k, Qt::KeyboardModifiers mods, const QString& text = {}) {
    return [=] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, k, mods, text); };
}

MakeEvent mousePress(Qt::MouseButton button) {
    return [=] {
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                             button, button, Qt::NoModifier);
    };
}

MakeEvent inputMethodCommit(const QString& text) {
    return [=] {
        auto e = std::make_unique<QInputMethodEvent>();
        e->setCommitString(text);
        return e;
    };
}

// Once the guard is set, the box has no context menu, no drops, no dragging and no input method.
// Of the events sent, clipboard keys and middle or right clicks are stopped. Typed keys, left
// clicks and committed input-method text made only of ASCII still pass.
TEST(TypedInputOnly, OnlyTypedKeysAndLeftClicksReachTheBox) {
    testing::qtApp();
    ProbeBox box;
    acceptTypedInputOnly(&box);
    EXPECT_EQ(box.contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_FALSE(box.acceptDrops());
    EXPECT_FALSE(box.dragEnabled());
    EXPECT_FALSE(box.testAttribute(Qt::WA_InputMethodEnabled));

    struct Case {
        const char* what;
        MakeEvent make;
        bool reaches;
    };
    const Case cases[] = {
        {"Ctrl+V", keyPress(Qt::Key_V, Qt::ControlModifier), false},
        {"Ctrl+C", keyPress(Qt::Key_C, Qt::ControlModifier), false},
        {"Ctrl+X", keyPress(Qt::Key_X, Qt::ControlModifier), false},
        {"Shift+Insert", keyPress(Qt::Key_Insert, Qt::ShiftModifier), false},
        {"A", keyPress(Qt::Key_A, Qt::NoModifier, "A"), true},
        {"middle button", mousePress(Qt::MiddleButton), false},
        {"right button", mousePress(Qt::RightButton), false},
        {"left button", mousePress(Qt::LeftButton), true},
        {"input method, Chinese", inputMethodCommit(QString::fromUtf8("汉字")), false},
        {"input method, ASCII", inputMethodCommit("ab"), true},
    };
    for (const Case& c : cases) {
        box.reached = 0;
        const std::unique_ptr<QEvent> e = c.make();
        QCoreApplication::sendEvent(&box, e.get());
        EXPECT_EQ(box.reached > 0, c.reaches) << c.what;
    }

    // A clipboard key is claimed before any menu shortcut could take it.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_V, Qt::ControlModifier);
    // Ignored first, so an accepted state afterwards can only come from the guard. A count of zero
    // shows the guard took it before the box saw it.
    override.ignore();
    box.reached = 0;
    QCoreApplication::sendEvent(&box, &override);
    EXPECT_TRUE(override.isAccepted());
    EXPECT_EQ(box.reached, 0);
}

}  // namespace
}  // namespace hb
