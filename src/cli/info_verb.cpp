// hb7210ctl info: reads the radio-information block and prints its fields.
#include <cstdio>

#include "cli/link_verbs.h"
#include "cli/verb_support.h"
#include "lang/info_texts.h"

namespace hb::cli {

// Builds the text from a fixed table that pairs each localized label with a string, so the output
// follows the table's order: the thirteen radio-information fields, then the band. The band comes
// from the model identity, not from the radio block.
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

int infoVerb(AppState& app, Prompter& terminal, const std::vector<std::string>& args) {
    constexpr std::string_view kUsage = "info [--port DEVICE] [--retries N]";
    std::string error;
    // No extra options are allowed, so only the link options are accepted; a parse error exits
    // with the usage text.
    const auto parsed = parseLinkArgs(args, {}, error);
    if (!parsed) return usageError("info", kUsage, error);

    // The radio-information transfer fills app.radioInfo. The fields are printed only after it
    // succeeds; otherwise the failure code is returned, and the reason has already been shown.
    if (!runTransfer(app, terminal, LinkMode::RadioInfo, linkRequest(app, *parsed)))
        return kExitFailed;
    std::fputs(radioInfoLines(app.radioInfo, app.id, app.lang()).c_str(), stdout);
    return kExitOk;
}

}  // namespace hb::cli
