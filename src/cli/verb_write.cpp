// hb7210ctl write: opens a data file as the program does and writes it to a radio.
#include <ostream>

#include "cli/link_session.h"
#include "cli/verbs.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl write [--port DEVICE] FILE [--yes] [--retries N]\n"
    "Opens the data file FILE with the checks of the desktop program and writes its channels,\n"
    "options and message lines to the radio. A file of another data version is refused (the\n"
    "question to start another program version is answered No). --port, --yes and --retries\n"
    "as for read.\n";

}  // namespace

int runWrite(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    std::string error;
    const auto parsed = cli::parseLinkArgs({args.begin(), args.end()},
                                           {.confirmation = true, .positional = 1}, error);
    if (!parsed) return usageError(session, error, kUsage);

    // The file's checks show their own messages.
    const std::string& path = parsed->positional.front();
    if (session.commands.openDataFile(path) != OpenResult::Opened) return kExitFailed;
    session.app.doc.CurFileName = path;
    session.app.doc.IsNewDoc = false;
    return cli::runTransfer(session, LinkMode::Write, cli::linkRequest(*parsed)) ? kExitOk
                                                                                 : kExitFailed;
}

}  // namespace hb
