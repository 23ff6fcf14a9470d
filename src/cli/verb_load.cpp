// hb7210ctl load: a data file from the record's JSON text, the inverse of dump.
#include <ostream>

#include "cli/exchange_args.h"
#include "data/exchange_words.h"
#include "data/record_load.h"
#include "lang/exchange_texts.h"
#include "lang/messages.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "The inverse of dump: makes a data file from the record's JSON text. Only the fields the\n"
    "text names change, over FILE.dat or, without --base, over the start-up document; null\n"
    "keeps a value, and arrays may stop early. Text fields are strings of single-byte\n"
    "characters (\\u0000 to \\u00ff), padded with spaces to their length. Unknown names, values\n"
    "of the wrong kind, values that do not fit and values the record cannot mean (a count,\n"
    "index or switch outside its values, a channel without a number of its own or with a\n"
    "frequency outside the band) are reported with their JSON Pointer, and nothing is\n"
    "written. IN.json may be up to 512 KiB. The file is saved as every save does (version V700,\n"
    "model block from the model type and band), so dump then load gives back the same bytes.\n";

// --base names a data file that is checked like the read operands, and its value must not be
// empty.
constexpr cmdline::Option kBaseOption{.name = "--base",
                                      .valueName = "FILE.dat",
                                      .rule = {"a file name", cmdline::notEmpty},
                                      .file = cmdline::FileUse::Read};
constexpr cmdline::Option kOptions[] = {kOutputOption, kBaseOption};

int run(CliSession& session, const cmdline::Parsed& args) {
    const std::string& input = args.operands.front();
    const Lang lang = session.lang();
    // With --base, that file is opened into the document first. Without it, the document stays the
    // start-up one, and the JSON edits only the fields it names on top of it.
    if (const auto base = args.value(kBaseOption)) {
        const OpenResult opened = session.commands.openDataFile(*base);
        if (opened != OpenResult::Opened) return exitCodeOf(opened);
    }
    // The input is read with the kMaxRecordTextBytes cap, the 512 KiB the help text gives. Failing
    // to read it gives 1.
    const auto json = readInputText(session, input, kMaxRecordTextBytes);
    if (!json) return kExitFailed;
    AppState& app = session.app;
    // The loader starts from the current record, so fields the JSON leaves out or sets to null
    // keep the base's values.
    const LoadResult loaded = loadRecordJson(*json, app.doc.CurData);
    for (const LoadError& error : loaded.errors)
        session.io.err << input << ": " << loadErrorText(error, lang) << '\n';
    // Every error has been listed by this point. On any error nothing is saved and the status is
    // 1.
    if (!loaded.ok()) return kExitFailed;

    // The loaded record is the document, with the model type and band it names.
    app.doc.FileData = loaded.record;
    restore(app);
    // The -o name becomes the document's file name, and the ordinary save writes it, which is what
    // makes dump then load give back the same bytes.
    app.doc.CurFileName = *args.value(kOutputOption);
    return session.commands.saveToCurFileName() ? kExitOk : kExitFailed;
}

}  // namespace

const Verb kLoadVerb{
    .name = "load",
    .summary = "make a data file from the record's JSON text",
    .options = kOptions,
    .operands = {.name = "IN.json", .count = 1, .file = cmdline::FileUse::Read},
    .text = kText,
    .run = run,
};

}  // namespace hb
