// hb7210ctl export-csv: a data file's channels as CSV.
#include "cli/exchange_args.h"
#include "data/data_file.h"
#include "lang/messages.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "Writes the channels of FILE.dat as CSV (UTF-8 with a byte-order mark, CRLF line ends).\n"
    "  --format native  this program's layout (default): Group, Channel, RX, TX, Busy, Echo,\n"
    "                   HiCut, +10KHz, NB/ANL, RB, Scan, Decode, Encode\n"
    "  --format chirp   the generic CSV of CHIRP, one group (default: the group on show); the\n"
    "                   switch columns go into Comment, Mode is written as FM\n"
    "  --group G        only group G (A to F); all groups by default\n";

constexpr cmdline::Option kFormatOption{
    .name = "--format",
    .valueName = "native|chirp",
    .rule = {"native or chirp", [](std::string_view v) { return parseFormatArg(v).has_value(); }}};
constexpr cmdline::Option kOptions[] = {kOutputOption, kGroupOption, kFormatOption};

int run(CliSession& session, const cmdline::Parsed& args) {
    const int group = parseGroupArg(args.value(kGroupOption).value_or("all")).value_or(kAllGroups);
    const CsvLayout layout =
        parseFormatArg(args.value(kFormatOption).value_or("native")).value_or(CsvLayout::Native);
    const OpenResult opened = session.commands.openDataFile(args.operands.front());
    if (opened != OpenResult::Opened) return exitCodeOf(opened);
    const std::string text = exportChannelsCsv(session.app.doc.CurData, layout, group);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    const std::string output = *args.value(kOutputOption);
    FileFailure why;
    if (!replaceFileContents(output, bytes, &why)) {
        session.prompter.tellWithReason(msg::FileError.in(session.lang()),
                                        describeFailure(why, output, session.lang()));
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

const Verb kExportCsvVerb{
    .name = "export-csv",
    .summary = "write a data file's channels as CSV",
    .options = kOptions,
    .operands = {.name = "FILE.dat", .count = 1, .file = cmdline::FileUse::Read},
    .text = kText,
    .run = run,
};

}  // namespace hb
