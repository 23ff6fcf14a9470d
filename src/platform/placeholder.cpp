// The Qt adapters live in this folder.
