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
    // One row per verb; each verb's file declares its name, options, usage text and run.
    const hb::Verb verbs[] = {hb::kNewVerb,   hb::kCheckVerb, hb::kDumpVerb, hb::kReadVerb,
                              hb::kWriteVerb, hb::kInfoVerb,  hb::kPortsVerb};
    hb::SystemClock clock;
    hb::QtProcessLauncher launcher;
    return hb::runCli(args, verbs, {std::cin, std::cout, std::cerr},
                      {clock, hb::systemLocale(), hb::runningProgramDir(), launcher});
}
