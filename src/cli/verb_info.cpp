// hb7210ctl info: reads the radio-information block and prints its fields.
#include <ostream>

#include "cli/link_session.h"
#include "cli/verbs.h"
#include "data/radio_info_fields.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl info [--port DEVICE] [--retries N]\n"
    "Reads the radio's identity and service block and prints each field as \"Label: value\",\n"
    "with the labels in the chosen language. --port and --retries as for read.\n";

}  // namespace

std::string radioInfoLines(const RadioInfo& info, const ModelIdentity& id, Lang lang) {
    std::string out;
    for (const RadioInfoField& field : radioInfoFields(info, id)) {
        out += field.label->in(lang);
        out += ": ";
        out += field.value;
        out += '\n';
    }
    return out;
}

int runInfo(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    std::string error;
    const auto parsed = cli::parseLinkArgs({args.begin(), args.end()}, {}, error);
    if (!parsed) return usageError(session, error, kUsage);

    if (!cli::runTransfer(session, LinkMode::RadioInfo, cli::linkRequest(*parsed)))
        return kExitFailed;
    session.io.out << radioInfoLines(session.app.radioInfo, session.app.id, session.lang());
    return kExitOk;
}

}  // namespace hb
