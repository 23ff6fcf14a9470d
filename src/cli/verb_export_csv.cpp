#include <ostream>

#include "cli/exchange_args.h"
#include "cli/verbs.h"
#include "data/channel_csv.h"
#include "data/data_file.h"
#include "lang/messages.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl export-csv FILE.dat -o OUT.csv [--group A-F|all] [--format native|chirp]\n"
    "Writes the channels of FILE.dat as CSV (UTF-8 with a byte-order mark, CRLF line ends).\n"
    "  --format native  this program's layout (default): Group, Channel, RX, TX, Busy, Echo,\n"
    "                   HiCut, +10KHz, NB/ANL, RB, Scan, Decode, Encode\n"
    "  --format chirp   the generic CSV of CHIRP, one group (default: the group on show); the\n"
    "                   switch columns go into Comment, Mode is written as FM\n"
    "  --group G        only group G (A to F); all groups by default\n";

}  // namespace

int runExportCsv(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    std::optional<std::string> input, output;
    int group = kAllGroups;
    CsvLayout layout = CsvLayout::Native;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "-o" || a == "--group" || a == "--format";
        if (takesValue && i + 1 >= args.size())
            return usageError(session, a + " needs a value", kUsage);
        if (a == "-o") {
            output = args[++i];
        } else if (a == "--group") {
            const auto g = parseGroupArg(args[++i]);
            if (!g) return usageError(session, "--group takes A to F or all", kUsage);
            group = *g;
        } else if (a == "--format") {
            const auto f = parseFormatArg(args[++i]);
            if (!f) return usageError(session, "--format takes native or chirp", kUsage);
            layout = *f;
        } else if (!input && !a.starts_with("-")) {
            input = a;
        } else {
            return usageError(session, "unexpected argument \"" + a + "\"", kUsage);
        }
    }
    if (!input) return usageError(session, "FILE.dat is missing", kUsage);
    if (!output || output->empty()) return usageError(session, "-o OUT.csv is missing", kUsage);

    const OpenResult opened = session.commands.openDataFile(*input);
    if (opened != OpenResult::Opened) return exitCodeOf(opened);
    const std::string text = exportChannelsCsv(session.app.doc.CurData, layout, group);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    if (!replaceFileContents(*output, bytes)) {
        session.prompter.tell(msg::FileError.in(session.lang()));
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace hb
