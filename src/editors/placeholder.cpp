// The editor windows live in this folder.
