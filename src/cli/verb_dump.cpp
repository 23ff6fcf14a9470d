// hb7210ctl dump: a data file's record as JSON.
#include <ostream>

#include "cli/verbs.h"
#include "data/record_json.h"

namespace hb {
namespace {

constexpr std::string_view kText =
    "Opens FILE as the program would and prints the whole record as JSON on standard output,\n"
    "with the record's field names. Text fields are strings of all their bytes (NUL as \\u0000,\n"
    "bytes from 0x7F up as \\u00XX); every slot and list entry is listed, used or not. A file\n"
    "that does not open gives the program's message and exit status 1.\n";

int run(CliSession& session, const cmdline::Parsed& args) {
    const OpenResult result = session.commands.openDataFile(args.operands.front());
    // Only Opened goes on to print. Every other open result is passed on as its exit status, and
    // no JSON is written.
    if (result != OpenResult::Opened) return exitCodeOf(result);
    // After a successful open, the file's record is the document's CurData.
    session.io.out << recordToJson(session.app.doc.CurData);
    // The flush comes before the test so that a write that failed shows as status 1 rather than 0.
    session.io.out.flush();
    return session.io.out ? kExitOk : kExitFailed;
}

}  // namespace

const Verb kDumpVerb{
    .name = "dump",
    .summary = "print a data file's record as JSON",
    .operands = {.name = "FILE", .count = 1, .file = cmdline::FileUse::Read},
    .text = kText,
    .run = run,
};

}  // namespace hb
