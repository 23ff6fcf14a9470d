#pragma once
// The demonstration radio: hb7210-sim, from the program folder, on a pseudo-terminal in a
// temporary folder, loaded with a sample configuration and radio-information block. A newcomer
// reads, writes and shows the radio information without a radio; what is written stays in the
// simulated radio until the program ends.
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "data/app_state.h"
#include "data/defaults.h"
#include "data/model.h"
#include "data/prompter.h"
#include "link/radio_image.h"

namespace hb {

// The memory the demonstration radio starts with: a few channels in every group, the message
// lines, the identification of the model in force and a filled radio-information area.
RadioImage demoRadioMemory(const ModelIdentity& id, Date today);

class DemoRadio {
  public:
    // The simulated radio's program beside the desktop program.
    static constexpr const char* kSimulatorName = "hb7210-sim";

    // Starts the simulated radio for the model and band in force. Null, with the reason in
    // error, when it cannot be started.
    static std::unique_ptr<DemoRadio> start(const std::string& programDir, const ModelIdentity& id,
                                            Date today, std::string& error);
    // Ends the simulated radio and removes its folder.
    ~DemoRadio();
    DemoRadio(const DemoRadio&) = delete;
    DemoRadio& operator=(const DemoRadio&) = delete;

    // The serial device to open: a link to the pseudo-terminal.
    const std::string& device() const { return device_; }

  private:
    DemoRadio() = default;

    QTemporaryDir dir_;
    QProcess process_;
    std::string device_;
};

// --demo: starts the demonstration radio for the model in force and points the port settings
// in memory at it (the settings file is not touched). When it cannot start, says why in a
// message box and returns null; the program then runs with the stored port. The caller keeps
// the radio for the whole run and should switch the serial-settings search off.
std::unique_ptr<DemoRadio> startDemoRadio(AppState& app, Prompter& prompter, Date today);

}  // namespace hb
