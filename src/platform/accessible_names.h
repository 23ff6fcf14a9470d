#pragma once
// Names and descriptions that screen readers announce, taken from the interface's texts. A
// control keeps the text it was named from, so a window that changes language in place puts
// every name and description it gave into the new language with one call.
//
// Most controls need none of this: Qt names a button or check box by its caption and a field or
// drop-down list by the label whose buddy it is (on Linux a drop-down list's name is its value,
// and its label reaches screen readers through the labelled-by relation). These functions are for
// the controls that have no caption and no label of their own, and for descriptions.
#include <QString>

#include "lang/text.h"

class QApplication;
class QWidget;

namespace hb {

// The name a screen reader announces for the control: the text in lang without its access-key
// marks ("&Close" and "关闭(&C)" read "Close" and "关闭"). The control keeps a reference to the
// text, which must outlive it, as the texts of src/lang do.
void nameControl(QWidget& control, const Text& name, Lang lang);
// What a screen reader adds after the name, for a control whose name alone does not say enough.
void describeControl(QWidget& control, const Text& description, Lang lang);

// A name or description made at run time (a window's title, what the system says of a port); it
// does not follow a change of language.
void nameControl(QWidget& control, const QString& name);
void describeControl(QWidget& control, const QString& description);

// Gives the window and every control in it that was named or described from a text that text in
// lang.
void relabelControls(QWidget& window, Lang lang);

// On Linux before Qt 6.5 (which brought the selection interface) a screen reader finds no value
// in a drop-down list: Qt names the list by its shown entry and offers nothing to read that entry
// from once a label names the list. From this call on every drop-down list of the application
// carries its shown entry at the head of its description, so that a screen reader says it when
// the list takes the focus and again whenever the entry changes. Elsewhere it does nothing.
void announceListValues(QApplication& application);

// Tells screen readers `text` at once, as a notification inside `window` that shows nothing on
// screen: for what the program did beyond what the user is looking at. Each call is announced,
// the same text again included.
void announce(QWidget& window, const QString& text);
// The object that carries the announcements of `window`, once one was made; for tests.
QWidget* announcer(const QWidget& window);

// A caption as a name: without "&" access-key marks, and without a bracketed key such as "(&C)".
QString withoutAccessKey(const QString& caption);

}  // namespace hb
