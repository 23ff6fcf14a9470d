/*
 * Renders the transfer engine's actions and failures as one-line English text for tests and
 * traces, and checks the rule that only the last action of a list waits. describe(Action) visits
 * each alternative with Overloaded and builds on fixed names for frames, questions, notices,
 * refusals, steps and modes, which fall back to "?" for values outside their switch. Failure also
 * answers whether a write lost the radio partway, measured against the first block of its mode's
 * transfer window.
 */
#include "link/transfer_actions.h"

#include <algorithm>
#include <cstdio>

#include "link/transfer_window.h"

namespace hb {

std::string hexAddress(int address) {
    char out[16];
    // %04X pads to at least four digits, e.g. 7520 gives "0x1D60". A larger address simply gets
    // more digits, and the 16-byte buffer holds any unsigned 32-bit value.
    std::snprintf(out, sizeof out, "0x%04X", static_cast<unsigned>(address));
    return out;
}

std::string hexBytes(Bytes bytes) {
    std::string out;
    for (const std::uint8_t b : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", b);
        // The separator goes before every byte but the first, and an empty input gives an empty
        // string.
        if (!out.empty()) out += ' ';
        out += two;
    }
    return out;
}

namespace {

int addressOf(const Frame& f) {
    // The address sits big-endian in bytes 1 and 2. frameName calls this only after a size check
    // has shown the frame is long enough.
    return (f[1] << 8) | f[2];
}

std::string frameName(const Frame& f) {
    // The fixed frames are matched by their whole value first, so they are named even where their
    // shape would also fit a read or write.
    if (f == programFrame()) return "PROGRAM";
    if (f == identifyFrame()) return "identify";
    if (f == ackFrame()) return "acknowledge";
    if (f == endFrame()) return "end";
    // A read request is exactly four bytes: kind, two address bytes and a count. A write carries
    // its data after these and is therefore longer. For example, a read with address bytes 0x00
    // 0x40 and count 64 gives "read 0x0040+64".
    if (f.size() == 4 && f[0] == frame::kRead)
        return "read " + hexAddress(addressOf(f)) + "+" + std::to_string(f[3]);
    if (f.size() > 4 && f[0] == frame::kWrite)
        return "write " + hexAddress(addressOf(f)) + "+" + std::to_string(f[3]);
    // Any other frame is shown as raw hexadecimal.
    return hexBytes(f);
}

std::string_view questionName(Question q) {
    switch (q) {
        case Question::ConfirmRead:
            return "ConfirmRead";
        case Question::ConfirmWrite:
            return "ConfirmWrite";
        case Question::RestartTransfer:
            return "RestartTransfer";
        case Question::RetryRadioInfo:
            return "RetryRadioInfo";
        case Question::StartMatchingVersion:
            return "StartMatchingVersion";
        // Count is not a question and falls through to "?".
        case Question::Count:
            break;
    }
    return "?";
}

std::string_view noticeName(Notice n) {
    switch (n) {
        case Notice::CannotOpenPort:
            return "CannotOpenPort";
        case Notice::ModelMismatch:
            return "ModelMismatch";
        case Notice::BandMismatch:
            return "BandMismatch";
        case Notice::ReadCompleted:
            return "ReadCompleted";
        case Notice::WriteCompleted:
            return "WriteCompleted";
        case Notice::Verified:
            return "Verified";
        case Notice::VerifyFailed:
            return "VerifyFailed";
        case Notice::BackupNotKept:
            return "BackupNotKept";
        case Notice::TraceLost:
            return "TraceLost";
    }
    return "?";
}

std::string_view refusalName(Refusal r) {
    switch (r) {
        case Refusal::None:
            return "none";
        case Refusal::Model:
            return "model";
        case Refusal::Version:
            return "version";
        case Refusal::Band:
            return "band";
    }
    return "?";
}

std::string settingsText(const SerialSettings& s) {
    return s.device + " " + std::to_string(s.handshaking) + " " + std::to_string(s.stopBits);
}

std::string withFailure(std::string text, const std::optional<Failure>& failure) {
    // The failure's text is appended only when a failure is present.
    if (failure) text += ": " + describe(*failure);
    return text;
}

}  // namespace

bool Failure::stoppedMidWrite() const {
    // Only a lost link counts here. A port that did not open, a refusal or a cancellation never
    // means a partly written radio.
    const bool lost = kind == FailureKind::NoAnswer || kind == FailureKind::WrongAnswer;
    // Unlike afterGoodBlocks, this requires the Block step itself, so a loss while awaiting
    // BlockAck is not counted.
    return lost && mode == LinkMode::Write && step == Step::Block && afterGoodBlocks();
}

bool Failure::afterGoodBlocks() const {
    const bool atBlock = step == Step::Block || step == Step::BlockAck;
    // A failure at the first block means no block had come through yet.
    return atBlock && address > transferWindowFor(mode).firstBlock();
}

std::string_view stepName(Step step) {
    switch (step) {
        case Step::None:
            return "None";
        case Step::Program:
            return "Program";
        case Step::Identify:
            return "Identify";
        case Step::IdentAck:
            return "IdentAck";
        case Step::Block:
            return "Block";
        case Step::BlockAck:
            return "BlockAck";
        case Step::End:
            return "End";
        case Step::Refused:
            return "Refused";
        case Step::Count:
            break;
    }
    return "?";
}

std::string_view modeName(LinkMode mode) {
    switch (mode) {
        case LinkMode::Idle:
            return "Idle";
        case LinkMode::Read:
            return "Read";
        case LinkMode::Write:
            return "Write";
        case LinkMode::RadioInfo:
            return "RadioInfo";
        case LinkMode::Search:
            return "Search";
    }
    return "?";
}

std::string describe(const Failure& f) {
    std::string at(stepName(f.step));
    // The address is shown only when set, i.e. not -1, giving for instance "Block 0x0040".
    if (f.address >= 0) at += " " + hexAddress(f.address);
    std::string text;
    switch (f.kind) {
        case FailureKind::PortNotOpened:
            text = "port not opened";
            // The system's reason is added in parentheses only when it is not empty.
            if (!f.reason.empty()) text += " (" + f.reason + ")";
            break;
        case FailureKind::NoAnswer:
            text = "no answer at " + at;
            break;
        case FailureKind::WrongAnswer:
            text = "wrong answer at " + at + " [" + hexBytes(f.firstBytes) + "]";
            break;
        case FailureKind::Refused:
            // Refused and Cancelled return at once and skip the device and search suffixes below.
            return "refused: " + std::string(refusalName(f.refusal));
        case FailureKind::Cancelled:
            return "cancelled";
    }
    // For example: "no answer at Block 0x0040 on COM1, nothing found by the search".
    if (!f.device.empty()) text += " on " + f.device;
    if (f.searched) text += ", nothing found by the search";
    return text;
}

std::string describe(const Action& action) {
    return std::visit(
        Overloaded{
            [](const act::OpenPort& a) { return "open " + settingsText(a.settings); },
            [](const act::ClosePort&) { return std::string("close"); },
            [](const act::ListPorts&) { return std::string("list ports"); },
            [](const act::Send& a) {
                return "send " + frameName(a.frame) + ", " + std::to_string(a.answerLength) +
                       " bytes within " + std::to_string(a.waitMs) + " ms";
            },
            [](const act::Ask& a) {
                return withFailure("ask " + std::string(questionName(a.question)), a.failure);
            },
            [](const act::Tell& a) {
                return withFailure("tell " + std::string(noticeName(a.notice)), a.failure);
            },
            [](const act::OpenProgress&) { return std::string("progress shown"); },
            [](const act::Progress& a) { return "progress " + std::to_string(a.percent) + "%"; },
            [](const act::Caption& a) {
                return std::string(a.searching ? "caption search" : "caption transfer");
            },
            [](const act::CloseProgress&) { return std::string("progress closed"); },
            [](const act::SaveSettings& a) { return "save " + settingsText(a.settings); },
            [](const act::UsePort& a) { return "use " + a.device; },
            [](const act::KeepBackup& a) { return "keep " + a.kind + " backup"; },
            [](const act::StartMatchingSoftware& a) { return "start " + a.dataVersion; },
            [](const act::WriteChecked& a) {
                if (!a.readBack) return std::string("write checked: not read back");
                return "write checked: " + std::to_string(a.differences.size()) + " differences";
            },
            [](const act::Finished& a) {
                return withFailure(
                    "finished " + std::string(modeName(a.mode)) + (a.ok() ? " ok" : " failed"),
                    a.failure);
            },
            [](const act::SeriesRadio& a) {
                std::string text = "radio " + std::to_string(a.number);
                // A radio that only answered has no result yet, so nothing more is added.
                if (!a.over) return text + " answered";
                // Traces always use English, whatever the user's language.
                text += " " + std::string(seriesResultWord(a.result, Lang::English));
                if (a.refusal != Refusal::None)
                    text += ": refused " + std::string(refusalName(a.refusal));
                if (a.failure) text += ": " + describe(*a.failure);
                // readBack defaults to true, so this appears only when a check could not read the
                // radio back.
                if (!a.readBack) text += ": not read back";
                if (a.difference) text += ": differs at " + a.difference->field;
                return text;
            },
            [](const act::SeriesEnded& a) {
                return "series over: " + seriesSummary(a.tally, Lang::English);
            },
        },
        action);
}

bool waits(const Action& action) {
    // These four are the kinds that expect a reply or an answer from the radio. Every other action
    // is carried out at once.
    return std::holds_alternative<act::Send>(action) || std::holds_alternative<act::Ask>(action) ||
           std::holds_alternative<act::OpenPort>(action) ||
           std::holds_alternative<act::ListPorts>(action);
}

bool onlyLastWaits(const Actions& actions) {
    // An empty list passes. Otherwise every action but the last is checked. The empty test comes
    // first, which keeps end() - 1 inside the list.
    return actions.empty() || std::none_of(actions.begin(), actions.end() - 1,
                                           [](const Action& a) { return waits(a); });
}

std::vector<std::string> describe(const Actions& actions) {
    std::vector<std::string> out;
    // One line per action, in the same order.
    out.reserve(actions.size());
    for (const Action& a : actions) out.push_back(describe(a));
    return out;
}

}  // namespace hb
