#include <ostream>

#include "cli/verbs.h"
#include "data/exchange_words.h"
#include "data/record_load.h"
#include "data/text_file.h"
#include "lang/exchange_texts.h"
#include "lang/messages.h"

namespace hb {

namespace {

constexpr std::string_view kUsage =
    "usage: hb7210ctl load IN.json -o OUT.dat [--base FILE.dat]\n"
    "The inverse of dump: makes a data file from the record's JSON text. Only the fields the\n"
    "text names change, over FILE.dat or, without --base, over the start-up document; null\n"
    "keeps a value, and arrays may stop early. Text fields are strings of single-byte\n"
    "characters (\\u0000 to \\u00ff), padded with spaces to their length. Unknown names, values\n"
    "of the wrong kind and values that do not fit are reported with their JSON Pointer, and\n"
    "nothing is written. The file is saved as every save does (version V700, model block from\n"
    "the model type and band), so dump then load gives back the same bytes.\n";

}  // namespace

int runLoad(CliSession& session, std::span<const std::string> args) {
    if (wantsHelp(args)) {
        session.io.out << kUsage;
        return kExitOk;
    }
    std::optional<std::string> input, output, base;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "-o" || a == "--base") && i + 1 >= args.size())
            return usageError(session, a + " needs a value", kUsage);
        if (a == "-o")
            output = args[++i];
        else if (a == "--base")
            base = args[++i];
        else if (!input && !a.starts_with("-"))
            input = a;
        else
            return usageError(session, "unexpected argument \"" + a + "\"", kUsage);
    }
    if (!input) return usageError(session, "IN.json is missing", kUsage);
    if (!output || output->empty()) return usageError(session, "-o OUT.dat is missing", kUsage);

    const Lang lang = session.lang();
    if (base) {
        const OpenResult opened = session.commands.openDataFile(*base);
        if (opened != OpenResult::Opened) return exitCodeOf(opened);
    }
    const TextFile json = readTextFile(*input);
    if (json.status != TextFile::Status::Read) {
        const Text& why =
            json.status == TextFile::Status::TooLarge ? exchange::TooLarge : msg::FileError;
        session.io.err << *input << ": " << why.in(lang) << '\n';
        return kExitFailed;
    }
    AppState& app = session.app;
    const LoadResult loaded = loadRecordJson(json.text, app.doc.CurData);
    for (const LoadError& error : loaded.errors)
        session.io.err << *input << ": " << loadErrorText(error, lang) << '\n';
    if (!loaded.ok()) return kExitFailed;

    // The loaded record is the document, with the model type and band it names.
    app.doc.FileData = loaded.record;
    restore(app);
    app.doc.CurFileName = *output;
    return session.commands.saveToCurFileName() ? kExitOk : kExitFailed;
}

}  // namespace hb
