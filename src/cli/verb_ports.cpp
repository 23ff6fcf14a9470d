// hb7210ctl ports: lists the serial ports the system reports, one per line.
#include <ostream>

#include "cli/verbs.h"
#include "link/ports.h"
#include "platform/qt_port_lister.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl ports\n"
    "Lists the serial ports the system reports, one per line, as the port dialog offers them.\n";

}  // namespace

int runPorts(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    if (!args.empty())
        return usageError(session, "unexpected argument \"" + args[0] + "\"", kUsage);
    QtPortLister lister;
    for (const std::string& entry : ListSerialPorts(lister.ports()))
        session.io.out << entry << '\n';
    return kExitOk;
}

}  // namespace hb
