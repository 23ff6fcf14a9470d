#include <ostream>

#include "cli/exchange_args.h"
#include "cli/verbs.h"
#include "data/channel_csv.h"
#include "data/exchange_words.h"
#include "data/text_file.h"
#include "lang/exchange_texts.h"
#include "lang/messages.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl import-csv FILE.dat IN.csv -o OUT.dat [--group A-F|all]\n"
    "                            [--replace|--merge] [--skip-bad]\n"
    "Reads channels from IN.csv into the document of FILE.dat and saves it as OUT.dat. The\n"
    "layout, this program's or the CHIRP one, is taken from the header row. Every value goes\n"
    "through the checks of the channel table (band of FILE.dat, 10 Hz raster, list values,\n"
    "channel 1 to 60, one channel per number and group); each bad row is reported on the error\n"
    "stream with its line, column and reason.\n"
    "  --merge     a channel of the file replaces the one of its number or is added (default)\n"
    "  --replace   each group the file has channels for gets exactly those channels\n"
    "  --group G   only rows of group G; CHIRP rows go into G (default: the group on show)\n"
    "  --skip-bad  import the good rows and leave the bad ones out; without it a file with any\n"
    "              bad row changes nothing and the exit status is 1\n";

}  // namespace

int runImportCsv(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    std::vector<std::string> files;
    std::optional<std::string> output;
    int group = kAllGroups;
    std::optional<ImportMode> mode;
    bool skipBad = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "-o" || a == "--group") && i + 1 >= args.size())
            return usageError(session, a + " needs a value", kUsage);
        if (a == "-o") {
            output = args[++i];
        } else if (a == "--group") {
            const auto g = parseGroupArg(args[++i]);
            if (!g) return usageError(session, "--group takes A to F or all", kUsage);
            group = *g;
        } else if (a == "--replace" || a == "--merge") {
            const ImportMode m = a == "--replace" ? ImportMode::Replace : ImportMode::Merge;
            if (mode && *mode != m)
                return usageError(session, "--replace and --merge exclude each other", kUsage);
            mode = m;
        } else if (a == "--skip-bad") {
            skipBad = true;
        } else if (files.size() < 2 && !a.starts_with("-")) {
            files.push_back(a);
        } else {
            return usageError(session, "unexpected argument \"" + a + "\"", kUsage);
        }
    }
    if (files.size() != 2) return usageError(session, "FILE.dat and IN.csv are needed", kUsage);
    if (!output || output->empty()) return usageError(session, "-o OUT.dat is missing", kUsage);

    const Lang lang = session.lang();
    const OpenResult opened = session.commands.openDataFile(files[0]);
    if (opened != OpenResult::Opened) return exitCodeOf(opened);
    const TextFile csv = readTextFile(files[1]);
    if (csv.status != TextFile::Status::Read) {
        const Text& why =
            csv.status == TextFile::Status::TooLarge ? exchange::TooLarge : msg::FileError;
        session.io.err << files[1] << ": " << why.in(lang) << '\n';
        return kExitFailed;
    }

    AppState& app = session.app;
    const CsvImport result = importChannelsCsv(csv.text, app.doc.CurData, app.id, group,
                                               mode.value_or(ImportMode::Merge));
    for (const CsvNote& note : result.notes)
        session.io.err << files[1] << ": " << csvNoteText(note, lang) << '\n';
    for (const CsvProblem& problem : result.problems)
        session.io.err << csvProblemLine(files[1], problem, lang) << '\n';
    if (!result.usable(skipBad)) {
        if (result.readable)
            session.io.err << fillIn(exchange::NothingImported, lang,
                                     {std::to_string(result.badRows)})
                           << '\n';
        return kExitFailed;
    }
    app.doc.CurData = result.record;
    app.doc.CurFileName = *output;
    if (!session.commands.saveToCurFileName()) return kExitFailed;
    session.io.out << fillIn(exchange::Imported, lang, {std::to_string(result.goodRows)}) << '\n';
    return kExitOk;
}

}  // namespace hb
