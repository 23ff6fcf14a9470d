#pragma once
// Handing a data file or radio of another data version to the installed software version that
// can handle it: start that program and end this one.
#include <functional>
#include <string>
#include <string_view>

#include "data/app_state.h"
#include "data/prompter.h"

namespace hb {

class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // Starts the program directly (never through a shell) with no arguments; false on failure.
    virtual bool startDetached(const std::string& program) = 0;
    // Ends this process at once with exit code 0, without any closing steps.
    virtual void exitNow() = 0;
};

// The path of the executable of a software version below the installation root, or empty when
// the version text is not of the valid form (so no outside text can reach another folder).
std::string siblingProgramPath(const AppState& app, std::string_view softwareVersion,
                               std::string_view executableName);

// After the user answered Yes to the incompatible-version question: finds the software for
// the data version, closes the serial port through closePort, starts it and ends this process.
// Shows "Fail to start the software. This version does not exist." when no pair lists the
// version and "file error." when starting fails; in both cases this program keeps running.
void startMatchingSoftware(const AppState& app, Prompter& prompter, ProcessLauncher& launcher,
                           std::string_view dataVersion, std::string_view executableName,
                           const std::function<void()>& closePort);

}  // namespace hb
