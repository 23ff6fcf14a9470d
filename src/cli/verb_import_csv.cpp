// hb7210ctl import-csv: channels from CSV into a data file.
#include <ostream>

#include "cli/exchange_args.h"
#include "data/exchange_words.h"
#include "lang/exchange_texts.h"
#include "lang/messages.h"

namespace hb {

// Declared ahead so that run can name this verb in its usage error before the definition below.
extern const Verb kImportCsvVerb;

namespace {

constexpr std::string_view kText =
    "Reads channels from IN.csv into the document of FILE.dat and saves it as the -o FILE. The\n"
    "layout, this program's or the CHIRP one, is taken from the header row. Every value goes\n"
    "through the checks of the channel table (band of FILE.dat, 10 Hz raster, list values,\n"
    "channel 1 to 60, one channel per number and group); each bad row is reported on the error\n"
    "stream with its line, column and reason.\n"
    "  --merge     a channel of the file replaces the one of its number or is added (default)\n"
    "  --replace   each group the file has channels for gets exactly those channels\n"
    "  --group G   only rows of group G; CHIRP rows go into G (default: the group on show)\n"
    "  --skip-bad  import the good rows and leave the bad ones out; without it a file with any\n"
    "              bad row changes nothing and the exit status is 1\n";

constexpr cmdline::Option kReplaceOption{.name = "--replace"};
constexpr cmdline::Option kMergeOption{.name = "--merge"};
constexpr cmdline::Option kSkipBadOption{.name = "--skip-bad"};
constexpr cmdline::Option kOptions[] = {kOutputOption, kGroupOption, kReplaceOption, kMergeOption,
                                        kSkipBadOption};

int run(CliSession& session, const cmdline::Parsed& args) {
    // Giving both options is refused before any file is opened. With neither option the mode is
    // Merge, since only --replace selects Replace.
    if (args.has(kReplaceOption) && args.has(kMergeOption))
        return verbUsageError(session, kImportCsvVerb, "--replace and --merge exclude each other");
    // Without --group "all" is parsed, so rows of every group are taken. CHIRP rows then go to the
    // group on show, as the help text says.
    const int group = parseGroupArg(args.value(kGroupOption).value_or("all")).value_or(kAllGroups);
    const ImportMode mode = args.has(kReplaceOption) ? ImportMode::Replace : ImportMode::Merge;
    const std::string& dataFile = args.operands[0];
    const std::string& csvFile = args.operands[1];

    const Lang lang = session.lang();
    // The data file is opened first. If it does not open, the CSV is never read and the open's
    // status is returned.
    const OpenResult opened = session.commands.openDataFile(dataFile);
    if (opened != OpenResult::Opened) return exitCodeOf(opened);
    const auto csv = readInputText(session, csvFile);
    if (!csv) return kExitFailed;

    AppState& app = session.app;
    // The import starts from the opened record and returns a new record in `result`. The document
    // itself stays unchanged until the result is found usable.
    const CsvImport result = importChannelsCsv(*csv, app.doc.CurData, app.id, group, mode);
    // All notes and then all problems are printed before the decision. A refused import therefore
    // still shows every bad row with its line and column.
    for (const CsvNote& note : result.notes)
        session.io.err << csvFile << ": " << csvNoteText(note, lang) << '\n';
    for (const CsvProblem& problem : result.problems)
        session.io.err << csvProblemLine(csvFile, problem, lang) << '\n';
    // With --skip-bad, bad rows do not block the import. Without it, for example, 3 bad rows print
    // 3 problems and then the "nothing imported" line filled with "3", and the status is 1. An
    // unreadable CSV skips that count line.
    if (!result.usable(args.has(kSkipBadOption))) {
        if (result.readable)
            session.io.err << fillIn(exchange::NothingImported, lang,
                                     {std::to_string(result.badRows)})
                           << '\n';
        return kExitFailed;
    }
    // The new record replaces the document, and the -o name becomes its file name, so the save
    // below writes there and not over FILE.dat.
    app.doc.CurData = result.record;
    app.doc.CurFileName = *args.value(kOutputOption);
    // A failed save gives 1 before the "imported" line, so that line is printed only once the file
    // is written.
    if (!session.commands.saveToCurFileName()) return kExitFailed;
    session.io.out << fillIn(exchange::Imported, lang, {std::to_string(result.goodRows)}) << '\n';
    return kExitOk;
}

}  // namespace

const Verb kImportCsvVerb{
    .name = "import-csv",
    .summary = "read channels from CSV into a data file",
    .options = kOptions,
    .operands = {.name = "FILE.dat IN.csv", .count = 2, .file = cmdline::FileUse::Read},
    .text = kText,
    .run = run,
};

}  // namespace hb
