// hb7210ctl ports: lists the serial ports the system reports, one per line.
#include <ostream>

#include "cli/verbs.h"
#include "link/ports.h"
#include "platform/qt_port_lister.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "Lists the serial ports the system reports, one per line, as the port dialog offers them.\n";

int run(CliSession& session, const cmdline::Parsed&) {
    QtPortLister lister;
    for (const std::string& entry : ListSerialPorts(lister.ports()))
        session.io.out << entry << '\n';
    return kExitOk;
}

}  // namespace

const Verb kPortsVerb{
    .name = "ports",
    .summary = "list the serial ports",
    .text = kText,
    .run = run,
};

}  // namespace hb
