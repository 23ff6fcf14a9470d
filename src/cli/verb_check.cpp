// hb7210ctl check: the checks of opening a data file, and nothing else.
#include "cli/verbs.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "Runs the checks the program makes when it opens FILE, in the same order. Prints nothing\n"
    "and exits with 0 when the file would open; otherwise prints the program's message and\n"
    "exits with 1. A file of a version that this software cannot handle is refused (the\n"
    "question about starting another version is answered No unless --ask is given).\n";

// The verb's whole work is the document's open command, so check and the program agree on what
// opens. The single declared operand is the file, and the open's result is turned straight into
// the exit status.
int run(CliSession& session, const cmdline::Parsed& args) {
    return exitCodeOf(session.commands.openDataFile(args.operands.front()));
}

}  // namespace

const Verb kCheckVerb{
    .name = "check",
    .summary = "check whether a data file would open",
    .operands = {.name = "FILE", .count = 1, .file = cmdline::FileUse::Read},
    .text = kText,
    .run = run,
};

}  // namespace hb
