// hb7210ctl new: the document the program starts with, saved as a data file.
#include "cli/verbs.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "Makes the document the program starts with for a band type (0: 28.000000 - 29.700000 MHz,\n"
    "1: 24.715000 - 30.105000 MHz; default 0): the built-in defaults, replaced by the\n"
    "new-document template of the program folder's Init folder when there is one. Saves it as\n"
    "FILE, replacing a file of that name.\n";

// The rule accepts exactly "0" or "1". Anything else, such as "01", is refused by the parser.
constexpr cmdline::Option kBandOption{
    .name = "--band", .valueName = "0|1", .rule = {"0 or 1", [](std::string_view v) {
                                                       return v == "0" || v == "1";
                                                   }}};
constexpr cmdline::Option kOptions[] = {kBandOption, kOutputOption};

int run(CliSession& session, const cmdline::Parsed& args) {
    // An absent --band is an empty optional, which never equals "1". Both that case and "0"
    // therefore give band 0.
    session.prepareForBand(args.value(kBandOption) == "1" ? 1 : 0);
    // The document prepared for the band is saved under the -o name with the ordinary save,
    // replacing a file of that name.
    session.app.doc.CurFileName = *args.value(kOutputOption);
    return session.commands.saveToCurFileName() ? kExitOk : kExitFailed;
}

}  // namespace

const Verb kNewVerb{
    .name = "new",
    .summary = "make a new data file with the start-up defaults",
    .options = kOptions,
    .text = kText,
    .run = run,
};

}  // namespace hb
