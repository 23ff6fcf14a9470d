#pragma once
// Text boxes that take only what is typed on the keyboard, key by key, so that each window's
// key filter sees every character that reaches the box.
class QLineEdit;
class QString;

namespace hb {

// From now on the box refuses the clipboard keys (even as a menu's shortcut), has no context
// menu (a right click does nothing), pastes nothing with the middle button, takes no drops and
// no input method, and drops an input method's text beyond ASCII should one still arrive. Its
// undo and redo keys go to the window's Undo and Redo.
void acceptTypedInputOnly(QLineEdit* box);

// True when every character of the text is ASCII.
bool isAsciiText(const QString& text);

}  // namespace hb
