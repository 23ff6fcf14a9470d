// hb7210ctl: the command line. Each verb lives in its own file; this table dispatches to them.
#include <QGuiApplication>
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "cli/verbs.h"
#include "platform/app_paths.h"
#include "platform/process_launcher.h"
#include "platform/system_services.h"

int main(int argc, char** argv) {
    // The program folder; the radio verbs run its event loop. Printing lays text out, which
    // needs a GUI application, on the offscreen platform: no verb shows a window. Other verbs
    // start without one (an argument "print" elsewhere only costs them a slower start).
    const bool printing =
        std::find(argv + 1, argv + argc, std::string_view("print")) != argv + argc;
    if (printing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application =
        printing ? std::make_unique<QGuiApplication>(argc, argv)
                 : std::make_unique<QCoreApplication>(argc, argv);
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
        {"print", "write a data file's printout as a PDF file", hb::runPrint},
    };
    hb::SystemClock clock;
    hb::QtProcessLauncher launcher;
    return hb::runCli(args, verbs, {std::cin, std::cout, std::cerr},
                      {clock, hb::systemLocale(), hb::runningProgramDir(), launcher});
}
