#pragma once
// Closing an editor window from its own Close button.
class QWidget;

namespace hb {

// Closes the window, or the sub-window of the main window that holds it.
void closeEditorWindow(QWidget* window);

}  // namespace hb
