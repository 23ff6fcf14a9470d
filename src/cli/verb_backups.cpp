// hb7210ctl backups: lists the automatic backups of reads and writes, newest first.
#include <ostream>

#include "cli/verbs.h"
#include "data/backups.h"
#include "data/data_file.h"
#include "platform/app_paths.h"
#include "platform/backup_clock.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "Lists the automatic backups, newest first, one path per line. Every successful read keeps\n"
    "what it read, and every write keeps what it is about to send, as a data file in the\n"
    "backups folder of the per-user data folder, named by date, time, read or write, the\n"
    "radio's model and, when known, its serial number; the newest 100 are kept. A backup opens\n"
    "and writes like any data file. A backups folder that cannot be read, or is not a folder,\n"
    "is reported with exit status 1.\n";

// Builds a BackupShelf over the per-user backups folder, with the current-time clock, and lists
// it. Each path goes to standard output, and a listing that fails goes to the error stream
// instead.
int run(CliSession& session, const cmdline::Parsed&) {
    const BackupShelf shelf(fsPath(backupsFolder()), backupTimeNow);
    FileFailure why;
    // `listed` gives no list at all on failure and fills `why`. A list that is present but empty
    // means a readable folder with no backups: nothing is printed and the status is still 0.
    const auto backups = shelf.listed(&why);
    if (!backups) {
        // An empty list would pass for "no backups".
        session.io.err << describeFailure(why, utf8Of(shelf.folder()), session.lang()) << '\n';
        return kExitFailed;
    }
    for (const auto& path : *backups) session.io.out << utf8Of(path) << '\n';
    return kExitOk;
}

}  // namespace

const Verb kBackupsVerb{
    .name = "backups",
    .summary = "list the automatic backups of reads and writes",
    .text = kText,
    .run = run,
};

}  // namespace hb
