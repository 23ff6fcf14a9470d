#include "editors/typed_input_only.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace hb {

namespace {

bool isClipboardKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
           key->matches(QKeySequence::Cut);
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, whatever the platform's own keys for them.
bool isUndoKey(const QKeyEvent* key) {
    const QKeyCombination pressed = key->keyCombination();
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           pressed == QKeyCombination(Qt::CTRL | Qt::Key_Z) ||
           pressed == QKeyCombination(Qt::CTRL | Qt::Key_Y) ||
           pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

// Installed on the box it guards, and owned by it.
class TypedInputFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride: {
                const auto* key = static_cast<QKeyEvent*>(event);
                // Undo and redo are the Edit menu's: they take back whole steps of the
                // document, the value being typed among them.
                if (isUndoKey(key)) return true;
                // The clipboard keys belong to nobody here, not even to a menu shortcut.
                if (!isClipboardKey(key)) break;
                event->accept();
                return true;
            }
            case QEvent::KeyPress:
                return isClipboardKey(static_cast<QKeyEvent*>(event));
            case QEvent::InputMethod:
                return !isAsciiText(static_cast<QInputMethodEvent*>(event)->commitString());
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: {
                // The middle button pastes the selection on X11.
                const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
                return button == Qt::RightButton || button == Qt::MiddleButton;
            }
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

bool isAsciiText(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 127) return false;
    return true;
}

void acceptTypedInputOnly(QLineEdit* box) {
    box->setContextMenuPolicy(Qt::PreventContextMenu);
    box->setAcceptDrops(false);
    box->setDragEnabled(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(new TypedInputFilter(box));
}

}  // namespace hb
