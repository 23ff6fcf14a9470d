#pragma once
// The verbs of hb7210ctl, one file each: each file defines its row of the verb table (name,
// summary, options, usage text and what runs it), and verb_table.cpp lists the rows.
#include <span>
#include <string>

#include "cli/cli_session.h"
#include "cmdline/parser.h"

namespace hb {

// new [--band 0|1] -o FILE: the start-up document of a band type, saved as FILE.
extern const Verb kNewVerb;
// check FILE: the checks of opening FILE; silent when it would open.
extern const Verb kCheckVerb;
// dump FILE: opens FILE and prints its record as JSON.
extern const Verb kDumpVerb;
// load IN.json -o OUT.dat [--base FILE.dat]: a data file from the record's JSON text.
extern const Verb kLoadVerb;
// diff A.dat B.dat [--json] [--changes-only]: the differences field by field.
extern const Verb kDiffVerb;
// export-csv FILE.dat -o OUT.csv [--group A-F|all] [--format native|chirp]: channels as CSV.
extern const Verb kExportCsvVerb;
// import-csv FILE.dat IN.csv -o OUT.dat [--group ...] [--replace|--merge] [--skip-bad].
extern const Verb kImportCsvVerb;
// read [--port DEVICE] -o FILE [--yes] [--retries N]: reads a radio into a data file.
extern const Verb kReadVerb;
// write [--port DEVICE] [--yes] [--retries N] FILE: writes a data file to a radio.
extern const Verb kWriteVerb;
// info [--port DEVICE] [--retries N]: prints the radio-information fields.
extern const Verb kInfoVerb;
// print FILE -o OUT.pdf [--items ...] [--group ...] [--range ...] [--page ...]: a data file's
// printout as a PDF file.
extern const Verb kPrintVerb;
// ports: lists the serial ports.
extern const Verb kPortsVerb;
// backups: lists the automatic backups, newest first.
extern const Verb kBackupsVerb;

// Every verb, in the order of the overview.
std::span<const Verb> allVerbs();

// -o FILE, the file a verb writes.
inline constexpr cmdline::Option kOutputOption{.name = "-o",
                                               .valueName = "FILE",
                                               .alias = "--output",
                                               .required = true,
                                               .rule = {"a file name", cmdline::notEmpty},
                                               .file = cmdline::FileUse::Written};

// The info verb's text: one "Label: value" line per field, labels in the language.
std::string radioInfoLines(const RadioInfo& info, const ModelIdentity& id, Lang lang);

}  // namespace hb
