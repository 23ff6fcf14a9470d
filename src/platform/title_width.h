#pragma once
// Room for a window's title. A window manager cuts a title that is wider than the window
// ("Commu...ion Port"); a dialog or message box whose size is fixed by its layout cannot be
// widened by the user, so it is made wide enough from the start.
#include <QWidget>

class QLayout;

namespace hb {

// The width at which the title shows whole in a title bar: the text in the system's title font,
// bold as most window managers draw it, with room for the window icon and three buttons.
int titleBarWidth(const QWidget& window);

// Makes a window sized by its layout at least titleBarWidth wide. Call it after the layout is
// built and the title set (for a message box: after its texts, just before it is shown).
void keepTitleWhole(QWidget& window);

// Keeps a layout at least `width` wide, its margins not counted: a strut across all of it.
void widenLayout(QLayout& layout, int width);

}  // namespace hb
