// hb7210ctl write: opens a data file as the program does and writes it to a radio.
#include "cli/link_session.h"
#include "cli/verbs.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "Opens the data file FILE with the checks of the desktop program and writes its channels,\n"
    "options and message lines to the radio. A file of another data version is refused (the\n"
    "question to start another program version is answered No). --port, --yes, --retries and\n"
    "--trace as for read. What is about to be written is kept as a backup first. --verify reads\n"
    "the radio back after a successful write and compares what it holds with what was sent; a\n"
    "difference (told by field, with the bytes sent and found) or a read-back that fails makes\n"
    "the write fail.\n";

constexpr cmdline::Option kVerifyOption{.name = "--verify"};
constexpr cmdline::Option kOptions[] = {cli::kPortOption, cli::kYesOption, cli::kRetriesOption,
                                        kVerifyOption, cli::kTraceOption};

int run(CliSession& session, const cmdline::Parsed& args) {
    const cli::LinkArgs link = cli::linkArgsOf(args);
    // The file's checks show their own messages.
    const std::string& path = args.operands.front();
    if (session.commands.openDataFile(path) != OpenResult::Opened) return kExitFailed;
    session.app.doc.CurFileName = path;
    session.app.doc.IsNewDoc = false;
    cli::LinkRequest request = cli::linkRequest(link);
    request.checkWrite = args.has(kVerifyOption);
    return cli::runTransfer(session, LinkMode::Write, request) ? kExitOk : kExitFailed;
}

}  // namespace

const Verb kWriteVerb{
    .name = "write",
    .summary = "write a data file to a radio",
    .options = kOptions,
    .operands = {.name = "FILE", .count = 1, .file = cmdline::FileUse::Read},
    .text = kText,
    .run = run,
};

}  // namespace hb
