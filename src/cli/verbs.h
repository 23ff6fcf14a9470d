#pragma once
// The verbs of hb7210ctl, one file each. Each takes the arguments after its name, answers
// --help on standard output and returns an exit code (cli_session.h).
#include <span>
#include <string>

#include "cli/cli_session.h"

namespace hb {

// new [--band 0|1] -o FILE: the start-up document of a band type, saved as FILE.
int runNew(CliSession& session, std::span<const std::string> args);
// check FILE: the checks of opening FILE; silent when it would open.
int runCheck(CliSession& session, std::span<const std::string> args);
// dump FILE: opens FILE and prints its record as JSON.
int runDump(CliSession& session, std::span<const std::string> args);

// export-csv FILE.dat -o OUT.csv [--group A-F|all] [--format native|chirp]: channels as CSV.
int runExportCsv(CliSession& session, std::span<const std::string> args);
// import-csv FILE.dat IN.csv -o OUT.dat [--group ...] [--replace|--merge] [--skip-bad].
int runImportCsv(CliSession& session, std::span<const std::string> args);
// load IN.json -o OUT.dat [--base FILE.dat]: a data file from the record's JSON text.
int runLoad(CliSession& session, std::span<const std::string> args);
// diff A.dat B.dat [--json] [--changes-only]: the differences field by field.
int runDiff(CliSession& session, std::span<const std::string> args);

// read [--port DEVICE] -o FILE [--yes] [--retries N]: reads a radio into a data file.
int runRead(CliSession& session, std::span<const std::string> args);
// write [--port DEVICE] FILE [--yes] [--retries N]: writes a data file to a radio.
int runWrite(CliSession& session, std::span<const std::string> args);
// info [--port DEVICE] [--retries N]: prints the radio-information fields.
int runInfo(CliSession& session, std::span<const std::string> args);
// print FILE -o OUT.pdf [--items ...] [--group ...] [--range ...] [--page ...]: a data file's
// printout as a PDF file.
int runPrint(CliSession& session, std::span<const std::string> args);
// ports: lists the serial ports.
int runPorts(CliSession& session, std::span<const std::string> args);
// The info verb's text: one "Label: value" line per field, labels in the language.
std::string radioInfoLines(const RadioInfo& info, const ModelIdentity& id, Lang lang);

// Writes "hb7210ctl: <problem>" and the verb's usage to the error stream; returns kExitUsage.
int usageError(CliSession& session, std::string_view problem, std::string_view usage);

}  // namespace hb
