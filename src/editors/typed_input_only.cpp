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

// Installed on the box it guards, and owned by it.
class TypedInputFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // The clipboard keys belong to nobody here, not even to a menu shortcut.
                if (!isClipboardKey(static_cast<QKeyEvent*>(event))) break;
                event->accept();
                return true;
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
