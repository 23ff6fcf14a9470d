// hb7210ctl read: reads a radio and saves the document as a data file.
#include <filesystem>
#include <ostream>

#include "cli/link_session.h"
#include "cli/verbs.h"
#include "data/data_file.h"
#include "platform/app_paths.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "Reads the radio's configuration and saves it as the data file FILE, replacing a file of\n"
    "that name. --port names the serial device (any path, a pseudo-terminal included); without\n"
    "it the port of the settings file is used and, when the radio does not answer there, every\n"
    "port and serial setting is searched. The confirmation is asked on the terminal unless\n"
    "--yes is given. When the connection is lost the read gives up, or starts again from the\n"
    "first block up to N times with --retries N. \"Read Data Completed.\" is said once FILE is\n"
    "saved; when it cannot be saved, the read is kept in a recovery file of the per-user data\n"
    "folder, which the message names. The read is also kept as a backup (see backups).\n"
    "--trace FILE writes every byte sent and received, with times, waits that ran out,\n"
    "retries and the transfer's mode and step, to FILE, for a bug report.\n";

constexpr cmdline::Option kOptions[] = {cli::kPortOption, kOutputOption, cli::kYesOption,
                                        cli::kRetriesOption, cli::kTraceOption};

int run(CliSession& session, const cmdline::Parsed& args) {
    // Port, --yes and --retries are taken from the parsed options into the transfer request.
    cli::LinkRequest request = cli::linkRequest(cli::linkArgsOf(args));
    // This must be set before the transfer. It leaves the "Read Data Completed." message, which
    // the help text places after FILE is saved, to the save step instead of the read.
    request.answers.holdReadCompleted = true;
    // A failed read returns 1 before the file name is changed or anything is saved.
    if (!cli::runTransfer(session, LinkMode::Read, request)) return kExitFailed;
    // The read made a new document; it is saved under the name given, or kept aside.
    session.app.doc.CurFileName = *args.value(kOutputOption);
    // When there is no per-user data folder, an empty path is passed as the recovery place.
    // Otherwise the place is the "recovery" folder inside it.
    const std::string dataFolder = userDataFolder();
    const auto recovery =
        dataFolder.empty() ? std::filesystem::path() : fsPath(dataFolder) / "recovery";
    // Only the result of saveAfterRead decides the status. That covers the save to FILE and, when
    // it fails, the recovery copy.
    return session.commands.saveAfterRead(recovery) ? kExitOk : kExitFailed;
}

}  // namespace

const Verb kReadVerb{
    .name = "read",
    .summary = "read a radio into a data file",
    .options = kOptions,
    .text = kText,
    .run = run,
};

}  // namespace hb
