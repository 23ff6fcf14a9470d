#include <ostream>

#include "cli/verbs.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl check FILE\n"
    "Runs the checks the program makes when it opens FILE, in the same order. Prints nothing\n"
    "and exits with 0 when the file would open; otherwise prints the program's message and\n"
    "exits with 1. A file of a version that this software cannot handle is refused (the\n"
    "question about starting another version is answered No unless --ask is given).\n";

}  // namespace

int runCheck(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    if (args.size() != 1) return usageError(session, "check takes one FILE", kUsage);
    return exitCodeOf(session.commands.openDataFile(args[0]));
}

}  // namespace hb
