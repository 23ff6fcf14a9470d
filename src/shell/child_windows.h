#pragma once
// How the main window makes its child windows: the channel table, the optional features and
// the local information.
#include "data/edit_step.h"

namespace hb {

class MainWindow;

// Registers the factories of the editor windows with the main window.
void registerEditorWindows(MainWindow& window);

// Stores the value being edited in every open editor, as before a write to the radio.
void commitEditorEdits(MainWindow& window);

// After a step was undone or redone: every open editor shows the record as it now is and drops
// what it was showing, before the focus moves and could store that.
void reloadEditors(MainWindow& window);

// Brings the value a step changed into view: the window that shows it opens or comes to the
// front, at the cell, control or line.
void showEditPlace(MainWindow& window, const EditPlace& place);

}  // namespace hb
