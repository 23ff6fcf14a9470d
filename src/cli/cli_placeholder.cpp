// The verbs of hb7210ctl live in this folder, one file each.
