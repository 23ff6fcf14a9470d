// hb7210ctl: the command line. Each verb lives in its own file; this table dispatches to them.
#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "cli/verbs.h"
#include "platform/app_paths.h"
#include "platform/process_launcher.h"
#include "platform/system_services.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc,
                                 argv);  // the program folder; the radio verbs run its event loop
    const std::vector<std::string> args(argv + 1, argv + argc);
    const hb::Verb verbs[] = {
        {"new", "make a new data file with the start-up defaults", hb::runNew},
        {"check", "check whether a data file would open", hb::runCheck},
        {"dump", "print a data file's record as JSON", hb::runDump},
        {"load", "make a data file from the record's JSON text", hb::runLoad},
        {"diff", "list the differences between two data files", hb::runDiff},
        {"export-csv", "write a data file's channels as CSV", hb::runExportCsv},
        {"import-csv", "read channels from CSV into a data file", hb::runImportCsv},
        {"read", "read a radio into a data file", hb::runRead},
        {"write", "write a data file to a radio", hb::runWrite},
        {"info", "print a radio's identity and service block", hb::runInfo},
        {"ports", "list the serial ports", hb::runPorts},
    };
    hb::SystemClock clock;
    hb::QtProcessLauncher launcher;
    return hb::runCli(args, verbs, {std::cin, std::cout, std::cerr},
                      {clock, hb::systemLocale(), hb::runningProgramDir(), launcher});
}
