/*
 * Reads the local clock once, so a backup name's date and time fields come from one instant.
 */
#include "platform/backup_clock.h"

#include <QDateTime>

namespace hb {

BackupTime backupTimeNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

}  // namespace hb
