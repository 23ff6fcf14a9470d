// hb7210ctl export-csv: a data file's channels as CSV.
#include <ostream>

#include "cli/exchange_args.h"
#include "data/data_file.h"
#include "data/exchange_words.h"
#include "lang/exchange_texts.h"
#include "lang/messages.h"

namespace hb {

// Declared ahead so that run can name this verb in its usage error before the definition at the
// end of the file.
extern const Verb kExportCsvVerb;

namespace {

constexpr std::string_view kText =
    "Writes the channels of FILE.dat as CSV (UTF-8, CRLF line ends). A channel whose row an\n"
    "import would refuse (a frequency outside the band or off its 10 Hz raster) is named on\n"
    "the error stream, and then nothing is written.\n"
    "  --format native  this program's layout (default), with a byte-order mark: Group,\n"
    "                   Channel, RX, TX, Busy, Echo, HiCut, +10KHz, NB/ANL, RB, Scan, Decode,\n"
    "                   Encode\n"
    "  --format chirp   the generic CSV of CHIRP, as CHIRP writes it, one group (default: the\n"
    "                   group on show); the switch columns go into Comment, Mode is written as\n"
    "                   FM and Power as 50W\n"
    "  --group G        only group G (A to F); all groups by default\n";

// The rule reuses parseFormatArg, so the parser accepts exactly the values that run can later turn
// into a layout.
constexpr cmdline::Option kFormatOption{
    .name = "--format",
    .valueName = "native|chirp",
    .rule = {"native or chirp", [](std::string_view v) { return parseFormatArg(v).has_value(); }}};
constexpr cmdline::Option kOptions[] = {kOutputOption, kGroupOption, kFormatOption};

int run(CliSession& session, const cmdline::Parsed& args) {
    const auto groupArg = args.value(kGroupOption);
    // Without --group the text "all" is parsed, giving kAllGroups. The export then takes that
    // value as "every group", or for CHIRP as the group on show.
    const int group = parseGroupArg(groupArg.value_or("all")).value_or(kAllGroups);
    const CsvLayout layout =
        parseFormatArg(args.value(kFormatOption).value_or("native")).value_or(CsvLayout::Native);
    // Without --group the CHIRP layout takes the group on show; "all" cannot be kept.
    if (layout == CsvLayout::Chirp && groupArg && group == kAllGroups)
        return verbUsageError(session, kExportCsvVerb, exchange::ChirpOneGroup.in(session.lang()));
    const std::string& input = args.operands.front();
    const OpenResult opened = session.commands.openDataFile(input);
    if (opened != OpenResult::Opened) return exitCodeOf(opened);
    // The export is built from the opened record and the model identity. Rows an import would
    // refuse make it not ok instead of producing text.
    const CsvExport exported =
        exportChannelsCsv(session.app.doc.CurData, layout, group, session.app.id);
    if (!exported.ok()) {
        // Every refusal line is prefixed with the input file's name, one line per refused channel,
        // and nothing is written to the output.
        for (const std::string& line : csvExportRefusal(exported, session.lang()))
            session.io.err << input << ": " << line << '\n';
        return kExitFailed;
    }
    const std::string& text = exported.text;
    // Views the string's characters as bytes without copying. The span is valid only while
    // `exported` lives, which covers the write below.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    // The output file is touched only after the export succeeded, so a refused export leaves it as
    // it was.
    const std::string output = *args.value(kOutputOption);
    FileFailure why;
    // A failed write is told through the prompter, with the generic file-error text and the
    // described reason on the line below, and gives 1.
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
