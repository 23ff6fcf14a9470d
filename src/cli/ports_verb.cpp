// hb7210ctl ports: lists the serial ports the system reports, one per line.
#include <cstdio>

#include "cli/link_verbs.h"
#include "cli/verb_support.h"
#include "link/ports.h"
#include "platform/qt_port_lister.h"

namespace hb::cli {

int portsVerb(AppState&, Prompter&, const std::vector<std::string>& args) {
    if (!args.empty()) return usageError("ports", "ports", "unexpected argument: " + args.front());
    QtPortLister lister;
    for (const std::string& entry : ListSerialPorts(lister.ports()))
        std::printf("%s\n", entry.c_str());
    return kExitOk;
}

}  // namespace hb::cli
