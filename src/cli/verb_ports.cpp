// hb7210ctl ports: lists the serial ports the system reports, one per line, with what the
// system knows of their adapters.
#include <ostream>

#include "cli/verbs.h"
#include "link/ports.h"
#include "platform/qt_port_lister.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "Lists the serial ports the system reports, one per line, as the port dialog offers them,\n"
    "each followed by what the system knows of its adapter: description, maker, USB\n"
    "vendor:product and serial number. --json prints them as a JSON array of objects with the\n"
    "members port, description, manufacturer, vendorId, productId (four hexadecimal digits),\n"
    "serialNumber and busPlace; a member the system does not know is null.\n";

constexpr cmdline::Option kJsonOption{.name = "--json"};
constexpr cmdline::Option kOptions[] = {kJsonOption};

int run(CliSession& session, const cmdline::Parsed& args) {
    QtPortLister lister;
    // Asks the system, through Qt, for the serial ports and what it knows of their adapters.
    const std::vector<PortInfo> ports = lister.adapters();
    // The loop below pairs entries[i] with ports[i]. This needs ListSerialPorts to return one
    // entry per name, in the order the names were given.
    const std::vector<std::string> entries = ListSerialPorts(portNames(ports));
    if (args.has(kJsonOption)) {
        // The JSON form takes both lists, the displayed entries and the adapter details, and the
        // listing then ends with status 0.
        session.io.out << portsToJson(entries, ports);
        return kExitOk;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        session.io.out << entries[i];
        // Each known detail follows the entry on the same line as two spaces, the label in the
        // session language, a space and the value.
        for (const PortDetail& d : portDetails(ports[i]))
            session.io.out << "  " << d.label->in(session.lang()) << ' ' << d.value;
        session.io.out << '\n';
    }
    return kExitOk;
}

}  // namespace

const Verb kPortsVerb{
    .name = "ports",
    .summary = "list the serial ports and their adapters",
    .options = kOptions,
    .text = kText,
    .run = run,
};

}  // namespace hb
