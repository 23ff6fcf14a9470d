#include <ostream>

#include "cli/verbs.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl new [--band 0|1] -o FILE\n"
    "Makes the document the program starts with for a band type (0: 28.000000 - 29.700000 MHz,\n"
    "1: 24.715000 - 30.105000 MHz; default 0): the built-in defaults, replaced by the\n"
    "new-document template of the program folder's Init folder when there is one. Saves it as\n"
    "FILE, replacing a file of that name.\n";

}  // namespace

int usageError(CliSession& session, std::string_view problem, std::string_view usage) {
    session.io.err << "hb7210ctl: " << problem << '\n' << usage;
    return kExitUsage;
}

int runNew(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    int band = 0;
    std::optional<std::string> output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--band" || a == "-o") && i + 1 >= args.size())
            return usageError(session, a + " needs a value", kUsage);
        if (a == "--band") {
            const std::string& v = args[++i];
            if (v != "0" && v != "1") return usageError(session, "--band takes 0 or 1", kUsage);
            band = v == "1" ? 1 : 0;
        } else if (a == "-o") {
            output = args[++i];
        } else {
            return usageError(session, "unexpected argument \"" + a + "\"", kUsage);
        }
    }
    if (!output || output->empty()) return usageError(session, "-o FILE is missing", kUsage);

    session.prepareForBand(band);
    session.app.doc.CurFileName = *output;
    return session.commands.saveToCurFileName() ? kExitOk : kExitFailed;
}

}  // namespace hb
