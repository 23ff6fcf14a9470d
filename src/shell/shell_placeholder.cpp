// The main window and its dialogs live in this folder.
