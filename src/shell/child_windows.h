#pragma once
// How the main window makes its child windows: the channel table, the optional features and
// the local information.
namespace hb {

class MainWindow;

// Registers the factories of the editor windows with the main window.
void registerEditorWindows(MainWindow& window);

// Stores the value being edited in every open editor, as before a write to the radio.
void commitEditorEdits(MainWindow& window);

}  // namespace hb
