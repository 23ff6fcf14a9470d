// hb7210ctl info: reads the radio-information block and prints its fields.
#include <ostream>

#include "cli/link_session.h"
#include "cli/verbs.h"
#include "data/radio_info_fields.h"

namespace hb {

namespace {

constexpr std::string_view kText =
    "Reads the radio's identity and service block and prints each field as \"Label: value\",\n"
    "with the labels in the chosen language. --port, --retries and --trace as for read.\n";

constexpr cmdline::Option kOptions[] = {cli::kPortOption, cli::kRetriesOption, cli::kTraceOption};

}  // namespace

// Builds one "Label: value" line per field that radioInfoFields yields for the block and model,
// with labels in `lang`. No fields give an empty string. The function sits outside the anonymous
// namespace, so other files can link to it.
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

namespace {

// runTransfer in RadioInfo mode is expected to leave the block in session.app.radioInfo. When it
// fails the status is 1 and nothing is printed.
int run(CliSession& session, const cmdline::Parsed& args) {
    const cli::LinkArgs link = cli::linkArgsOf(args);
    if (!cli::runTransfer(session, LinkMode::RadioInfo, cli::linkRequest(link))) return kExitFailed;
    session.io.out << radioInfoLines(session.app.radioInfo, session.app.id, session.lang());
    return kExitOk;
}

}  // namespace

const Verb kInfoVerb{
    .name = "info",
    .summary = "print a radio's identity and service block",
    .options = kOptions,
    .text = kText,
    .run = run,
};

}  // namespace hb
