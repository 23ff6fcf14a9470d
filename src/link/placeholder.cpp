// The radio link lives in this folder.
