/*
 * Turns a failed radio link into an explanation for the user. troubleOf sorts a Failure into one
 * Trouble, and portTrouble uses the system's facts about the device when the port could not be
 * opened. doctorText then writes one or more filled-in lines for that Trouble in the chosen
 * language. It returns nothing for a Trouble of None.
 */
#include "link/doctor.h"

#include "data/exchange_words.h"
#include "lang/doctor_texts.h"

namespace hb {
namespace {

// The checks run from most basic to most specific. Without known facts, only a non-empty reason
// makes this PortOther.
Trouble portTrouble(const Failure& f) {
    const DeviceFacts& d = f.facts;
    if (!d.known) return f.reason.empty() ? Trouble::None : Trouble::PortOther;
    if (!d.exists) return Trouble::PortMissing;
    if (!d.mayOpen) {
        // When the group itself may not open the device, or no group is named, joining a group
        // cannot help.
        if (!d.groupMayOpen || d.group.empty()) return Trouble::PortNoAccess;
        // A user who is already in the group, but whose current login lacks it, only needs a new
        // login.
        return d.userInGroup && !d.loginHasGroup ? Trouble::PortGroupNotYetInLogin
                                                 : Trouble::PortNotInGroup;
    }
    if (!d.holders.empty()) return Trouble::PortBusy;
    return f.reason.empty() ? Trouble::None : Trouble::PortOther;
}

// Each holder is shown with its program name, or UnnamedProgram when it has none, and its pid, and
// the holders are separated by commas.
std::string holdersText(const std::vector<PortHolder>& holders, Lang lang) {
    std::string out;
    for (const PortHolder& h : holders) {
        if (!out.empty()) out += ", ";
        const std::string name = h.program.empty() ? doctor::UnnamedProgram.str(lang) : h.program;
        out += fillIn(doctor::Holder, lang, {name, std::to_string(h.pid)});
    }
    return out;
}

}  // namespace

Trouble troubleOf(const Failure& f) {
    switch (f.kind) {
        case FailureKind::PortNotOpened:
            return portTrouble(f);
        case FailureKind::NoAnswer:
        case FailureKind::WrongAnswer:
            // A write that stopped midway is reported first, whichever kind of answer ended it.
            if (f.stoppedMidWrite()) return Trouble::PartlyWritten;
            if (f.kind == FailureKind::WrongAnswer)
                return f.afterGoodBlocks() ? Trouble::LinkBrokeDown : Trouble::WrongAnswer;
            if (f.searched) return Trouble::NoRadioFound;
            // A non-negative address is where answers stopped, and StoppedAt shows it in hex.
            return f.address >= 0 ? Trouble::StoppedAnswering : Trouble::NoAnswer;
        case FailureKind::Refused:
        case FailureKind::Cancelled:
            // Refused and Cancelled map to None, so doctorText writes nothing for them.
            return Trouble::None;
    }
    return Trouble::None;
}

// For example, group "dialout" and user "u1" give "sudo usermod -aG dialout u1".
std::string addToGroupCommand(std::string_view group, std::string_view user) {
    return "sudo usermod -aG " + std::string(group) + " " + std::string(user);
}

std::string doctorText(const Failure& f, Lang lang, std::string_view writeBackup) {
    namespace d = doctor;
    const DeviceFacts& facts = f.facts;
    std::vector<std::string> lines;
    // line fills the Text's placeholders in order from args and appends the result as one line.
    const auto line = [&](const Text& text, std::initializer_list<std::string> args = {}) {
        lines.push_back(fillIn(text, lang, args));
    };
    const auto wrongBytes = [&] {
        // After some good blocks, the address and the first bytes are shown; otherwise it is the
        // bytes and the device.
        if (f.afterGoodBlocks())
            line(d::LinkBrokeDown, {hexAddress(f.address), hexBytes(f.firstBytes)});
        else
            line(d::WrongBytes, {hexBytes(f.firstBytes), f.device});
    };

    switch (troubleOf(f)) {
        case Trouble::None:
            // An empty string tells callers there is nothing to explain.
            return {};
        case Trouble::PortMissing:
            line(d::PortMissing, {f.device});
            if (!f.adapterNowAt.empty()) line(d::AdapterNowAt, {f.adapterNowAt});
            break;
        case Trouble::PortNotInGroup:
            line(d::NotInGroup, {facts.user, f.device, facts.group});
            // The command goes on a line of its own, indented by two spaces.
            lines.push_back("  " + addToGroupCommand(facts.group, facts.user));
            line(d::NewLoginNeeded);
            break;
        case Trouble::PortGroupNotYetInLogin:
            line(d::GroupNotYetInLogin, {facts.user, facts.group, f.device});
            break;
        case Trouble::PortNoAccess:
            line(d::NoAccess, {facts.user, f.device, facts.group});
            break;
        case Trouble::PortBusy:
            line(d::PortBusy, {f.device, holdersText(facts.holders, lang)});
            break;
        case Trouble::PortOther:
            line(d::SystemSays, {f.reason});
            break;
        case Trouble::NoAnswer:
            line(d::NoAnswer, {f.device});
            line(d::CheckCable);
            break;
        case Trouble::StoppedAnswering:
            line(d::StoppedAt, {hexAddress(f.address)});
            line(d::CheckCable);
            break;
        case Trouble::NoRadioFound:
            line(d::NoRadioFound);
            line(d::CheckCable);
            break;
        case Trouble::WrongAnswer:
        case Trouble::LinkBrokeDown:
            wrongBytes();
            break;
        case Trouble::PartlyWritten:
            line(d::PartlyWritten, {hexAddress(f.address)});
            // The backup line is added only when a backup path was given.
            if (!writeBackup.empty()) line(d::PartlyWrittenBackup, {std::string(writeBackup)});
            // A partial write ended by a wrong answer also shows the bytes; one ended by silence
            // shows only the address.
            if (f.kind == FailureKind::WrongAnswer) wrongBytes();
            break;
    }
    std::string out;
    // The lines are joined with '\n', with no newline after the last one.
    for (const std::string& l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

}  // namespace hb
