#pragma once
// The connection doctor: from a failed transfer's failure value, what went wrong and what to
// do about it, in the interface language. The desktop program shows it as the details of the
// message box, the command line on the lines below the message; the message itself stays.
#include <string>
#include <string_view>

#include "lang/text.h"
#include "link/transfer_actions.h"

namespace hb {

enum class Trouble {
    None,  // nothing to add: a refused radio, a declined confirmation
    PortMissing,
    PortNotInGroup,          // joining the device's group gives access
    PortGroupNotYetInLogin,  // in the group, but not in this login yet
    PortNoAccess,            // the group would not help either
    PortBusy,
    PortOther,  // the port did not open for a reason the system alone tells
    NoAnswer,
    StoppedAnswering,  // the radio answered, then stopped midway
    NoRadioFound,      // the search found no radio either
    WrongAnswer,       // nonsense before any block came through: cable, settings, radio
    LinkBrokeDown,     // nonsense after blocks had come through: the line itself
    PartlyWritten,     // a write stopped after some blocks went in
};

Trouble troubleOf(const Failure& failure);

// The lines that say what went wrong and what to do, joined with "\n"; empty when there is
// nothing to add. writeBackup names the file that keeps what a write was sending, if one was
// kept.
std::string doctorText(const Failure& failure, Lang lang, std::string_view writeBackup = {});

// The command that adds a user to a group: "sudo usermod -aG dialout ann".
std::string addToGroupCommand(std::string_view group, std::string_view user);

}  // namespace hb
