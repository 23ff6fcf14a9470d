// hb7210ctl read: reads a radio and saves the document as a data file.
#include <filesystem>
#include <ostream>

#include "cli/link_session.h"
#include "cli/verbs.h"
#include "data/data_file.h"
#include "platform/app_paths.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl read [--port DEVICE] -o FILE [--yes] [--retries N]\n"
    "Reads the radio's configuration and saves it as the data file FILE, replacing a file of\n"
    "that name. --port names the serial device (any path, a pseudo-terminal included); without\n"
    "it the port of the settings file is used and, when the radio does not answer there, every\n"
    "port and serial setting is searched. The confirmation is asked on the terminal unless\n"
    "--yes is given. When the connection is lost the read gives up, or starts again from the\n"
    "first block up to N times with --retries N.\n";

}  // namespace

int runRead(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    std::string error;
    const auto parsed = cli::parseLinkArgs({args.begin(), args.end()},
                                           {.output = true, .confirmation = true}, error);
    if (!parsed) return usageError(session, error, kUsage);

    cli::LinkRequest request = cli::linkRequest(*parsed);
    request.answers.holdReadCompleted = true;
    if (!cli::runTransfer(session, LinkMode::Read, request)) return kExitFailed;
    // The read made a new document; it is saved under the name given, or kept aside.
    session.app.doc.CurFileName = *parsed->output;
    const std::string dataFolder = userDataFolder();
    const auto recovery =
        dataFolder.empty() ? std::filesystem::path() : fsPath(dataFolder) / "recovery";
    return session.commands.saveAfterRead(recovery) ? kExitOk : kExitFailed;
}

}  // namespace hb
