// hb7210ctl: the command line. Each verb lives in its own file; the verb table dispatches to
// them.
#include <QGuiApplication>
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
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::span<const hb::Verb> verbs = hb::allVerbs();
    // The radio verbs run the application's event loop. Laying text out needs a GUI
    // application: on the offscreen platform, as no verb shows a window; the other verbs start
    // faster without one.
    const hb::Verb* verb = hb::chosenVerb(args, verbs);
    const bool laysOutText = verb && verb->laysOutText;
    if (laysOutText && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application =
        laysOutText ? std::make_unique<QGuiApplication>(argc, argv)
                    : std::make_unique<QCoreApplication>(argc, argv);
    hb::SystemClock clock;
    hb::QtProcessLauncher launcher;
    return hb::runCli(args, verbs, {std::cin, std::cout, std::cerr},
                      {clock, hb::systemLocale(), hb::runningProgramDir(), launcher});
}
