#pragma once
// The local time the automatic backups are named by.
#include "data/backups.h"

namespace hb {

BackupTime backupTimeNow();

}  // namespace hb
