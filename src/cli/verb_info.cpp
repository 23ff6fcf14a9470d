// hb7210ctl info: reads the radio-information block and prints its fields.
#include <ostream>

#include "cli/link_session.h"
#include "cli/verbs.h"
#include "lang/info_texts.h"

namespace hb {

namespace {

constexpr std::string_view kText =
    "Reads the radio's identity and service block and prints each field as \"Label: value\",\n"
    "with the labels in the chosen language. --port and --retries as for read.\n";

constexpr cmdline::Option kOptions[] = {cli::kPortOption, cli::kRetriesOption};

}  // namespace

std::string radioInfoLines(const RadioInfo& info, const ModelIdentity& id, Lang lang) {
    namespace l = info::label;
    const std::pair<const Text&, const std::string&> fields[] = {
        {l::RiAreaCode, info.RiAreaCode},     {l::RiSerialNo, info.RiSerialNo},
        {l::RiMakeDate, info.RiMakeDate},     {l::RiBatchCode, info.RiBatchCode},
        {l::RiUserCode, info.RiUserCode},     {l::RiRepairDate, info.RiRepairDate},
        {l::RiDealerCode, info.RiDealerCode}, {l::RiStockDate, info.RiStockDate},
        {l::RiSaleDate, info.RiSaleDate},     {l::RiSeller, info.RiSeller},
        {l::RiRepairNote, info.RiRepairNote}, {l::RiFirmVer, info.RiFirmVer},
        {l::RiRadioType, info.RiRadioType},   {l::Band, id.BandText},
    };
    std::string out;
    for (const auto& [label, value] : fields) {
        out += label.in(lang);
        out += ": ";
        out += value;
        out += '\n';
    }
    return out;
}

namespace {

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
