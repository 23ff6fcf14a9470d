#include "editors/close_window.h"

#include <QMdiSubWindow>

namespace hb {

void closeEditorWindow(QWidget* window) {
    // Inside the main window the frame around the editor is what closes.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

}  // namespace hb
