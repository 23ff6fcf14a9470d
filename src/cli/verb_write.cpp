// hb7210ctl write: opens a data file as the program does and writes it to a radio.
#include "cli/link_session.h"
#include "cli/verbs.h"
#include "data/exchange_words.h"
#include "lang/series_texts.h"

namespace hb {
namespace {

// The verb's own text, printed after the synopsis. The series behaviour it describes is handled by
// cli::runSeries, and run only passes the options to it. If the options change, this text should
// change with them.
constexpr std::string_view kText =
    "Opens the data file FILE with the checks of the desktop program and writes its channels,\n"
    "options and message lines to the radio. A file of another data version is refused (the\n"
    "question to start another program version is answered No). --port, --yes, --retries and\n"
    "--trace as for read. What is about to be written is kept as a backup first. --verify reads\n"
    "the radio back after a successful write and compares what it holds with what was sent; a\n"
    "difference (told as diff tells it, with its address) or a read-back that fails makes\n"
    "the write fail.\n"
    "\n"
    "--repeat writes FILE to radio after radio on the same cable: the command waits until a\n"
    "radio answers, refuses one of another model or band, writes (and with --verify checks)\n"
    "it, says \"Radio N done: connect the next one\" and waits until that radio stops\n"
    "answering and the next one answers. --info reads each radio's information first, so that\n"
    "its serial number names the backup and the log line (a radio of another band is read\n"
    "before it is refused). --log appends one line per radio to LOG.csv. The confirmation is\n"
    "asked once for the series. It stops after --count radios or at Ctrl+C (the radio being\n"
    "written is finished first; a second Ctrl+C stops at once), and ends with the number of\n"
    "radios done, refused and failed; the status is 0 only when every radio was done. --count,\n"
    "--log and --info are refused without --repeat. The desktop program does the same under\n"
    "Program > Program Several Radios.\n";

constexpr cmdline::Option kVerifyOption{.name = "--verify"};
constexpr cmdline::Option kRepeatOption{.name = "--repeat"};
// The rule lets parse refuse "0", "100001" or a value that is not a decimal number before run is
// called. So the std::stoi below only ever sees a number from 1 to 100000.
constexpr cmdline::Option kCountOption{
    .name = "--count",
    .valueName = "N",
    .rule = {"a whole number from 1 to 100000", cmdline::wholeNumberIn<1, 100000>}};
// Marked Written, so fileClash puts its value among the outputs and FILE among the inputs (FILE's
// operand is marked Read). As a result, "--log a.dat a.dat" can be found as a clash.
constexpr cmdline::Option kLogOption{.name = "--log",
                                     .valueName = "LOG.csv",
                                     .rule = {"a file name", cmdline::notEmpty},
                                     .file = cmdline::FileUse::Written};
constexpr cmdline::Option kInfoOption{.name = "--info"};
// The table order is the order of the options in the synopsis that madeSynopsis builds.
constexpr cmdline::Option kOptions[] = {
    cli::kPortOption, cli::kYesOption,  cli::kRetriesOption, kVerifyOption, cli::kTraceOption,
    kRepeatOption,    kCountOption,     kLogOption,          kInfoOption};

// front() needs the single FILE operand asked for by the verb's operands entry (count 1, not
// optional).
int run(CliSession& session, const cmdline::Parsed& args) {
    // The options of a series mean nothing to a single write: refused rather than left unused.
    if (!args.has(kRepeatOption))
        for (const cmdline::Option* option : {&kCountOption, &kLogOption, &kInfoOption})
            if (args.has(*option))
                return verbUsageError(
                    session, kWriteVerb,
                    fillIn(series::OnlyWithRepeat, session.lang(), {std::string(option->name)}));
    const cli::LinkArgs link = cli::linkArgsOf(args);
    // The file's checks show their own messages.
    const std::string& path = args.operands.front();
    // On failure, no message is printed here and the status is kExitFailed.
    if (session.commands.openDataFile(path) != OpenResult::Opened) return kExitFailed;
    // The session's document is marked as opened from path, not as new, before the transfer uses
    // it.
    session.app.doc.CurFileName = path;
    session.app.doc.IsNewDoc = false;
    cli::LinkRequest request = cli::linkRequest(link);
    // With --verify, the read-back comparison is requested from the transfer or the series through
    // the same request.
    request.checkWrite = args.has(kVerifyOption);
    if (args.has(kRepeatOption)) {
        cli::SeriesOptions series;
        // Without --count, series.count keeps its default.
        if (const auto count = args.value(kCountOption)) series.count = std::stoi(*count);
        series.log = args.value(kLogOption);
        series.readInfo = args.has(kInfoOption);
        return cli::runSeries(session, request, series) ? kExitOk : kExitFailed;
    }
    // Without --repeat, the file is written once and the exit status follows that one transfer.
    return cli::runTransfer(session, LinkMode::Write, request) ? kExitOk : kExitFailed;
}

}  // namespace

// This is the verb's row: it ties the name "write" to its option table, its one FILE operand and
// run.
const Verb kWriteVerb{
    .name = "write",
    .summary = "write a data file to a radio",
    .options = kOptions,
    .operands = {.name = "FILE", .count = 1, .file = cmdline::FileUse::Read},
    .text = kText,
    .run = run,
};

}  // namespace hb
