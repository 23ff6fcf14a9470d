// The connection doctor: every case of a port that will not open and of a radio that does not
// answer, driven through the serial seam and the system facts seam, as the user reads it below
// the unchanged message.
#include "link/doctor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "link_rig.h"

namespace hb {
namespace {

using testing::ByteVec;
using testing::LinkRig;

// The message texts the prompter must show unchanged: kCannotOpen when the port will not open,
// kCheckConnection for the connection prompt, and kCheckCable, the hint that several radio-side
// details end with.
const std::string kCannotOpen = "Cannot Open Communication Port.";
const std::string kCheckConnection = "Check Connection. Retry or Cancel?";
const std::string kCheckCable =
    "Check that the cable is fully plugged in at both ends, that the radio is switched on, and "
    "that it is in the right mode for programming.";

// Facts for a device that user ann may open through its group dialout. Fields not set here keep
// DeviceFacts' own defaults, and each case below starts from this and changes only what it tests.
DeviceFacts present() {
    DeviceFacts f;
    f.known = true;
    f.user = "ann";
    f.group = "dialout";
    f.groupMayOpen = true;
    return f;
}

// A device this user may not open.
DeviceFacts denied(bool groupHelps, bool listed, bool inLogin) {
    // The three flags pick the diagnosis in the cases below: (true, false, false) means the group
    // would help but ann is not listed in it, (true, true, false) means ann is listed but this
    // login does not have the group yet, and (false, false, false) means even the group may not
    // use the device.
    DeviceFacts f = present();
    f.mayOpen = false;
    f.groupMayOpen = groupHelps;
    f.userInGroup = listed;
    f.loginHasGroup = inLogin;
    return f;
}

// The block frames from `address` on go unanswered.
std::function<void(LinkRig&)> silentFrom(int address) {
    // The returned arranger installs a tamper that gets each sent frame and the radio's answer and
    // returns what the link delivers. A frame of at least four bytes starting with 'R' or 'W'
    // counts as a block frame, with bytes 1 and 2 holding a big-endian address. For
    // silentFrom(0x0800), a frame with 0x08, 0x00 there gets an empty answer, and so does every
    // later block, while earlier blocks pass.
    return [address](LinkRig& rig) {
        rig.link.tamper = [address](const ByteVec& f, ByteVec a) {
            // The size test comes first, so f[1] and f[2] are read only when they exist.
            const bool block = f.size() >= 4 && (f[0] == 'R' || f[0] == 'W');
            return block && ((f[1] << 8) | f[2]) >= address ? ByteVec{} : a;
        };
    };
}

// From `address` on, the answer to each block frame comes back spoilt by `spoil`.
std::function<void(LinkRig&)> spoiltFrom(int address, std::function<void(ByteVec&)> spoil) {
    // Uses the same address rule as silentFrom, but the answer is altered in place. An empty
    // answer is passed on as it is, because each spoiler indexes into it.
    return [address, spoil](LinkRig& rig) {
        rig.link.tamper = [address, spoil](const ByteVec& f, ByteVec a) {
            const bool block = f.size() >= 4 && (f[0] == 'R' || f[0] == 'W');
            if (block && ((f[1] << 8) | f[2]) >= address && !a.empty()) spoil(a);
            return a;
        };
    };
}
// Flips every bit of the last byte. The details below list only the leading bytes of the answer,
// so the flipped byte is not among them.
void badChecksum(ByteVec& answer) {
    answer.back() ^= 0xFF;
}
// Flips bit 4 of byte 1, the high address byte. For the block at 0x1F40 the answer's 1F becomes
// 0F, as the expected detail "57 0F 40 10" shows.
void wrongAddress(ByteVec& answer) {
    answer[1] ^= 0x10;
}
// Replaces the whole answer with the single byte 0x15, which the write case reports as "(15)".
void notAnAck(ByteVec& answer) {
    answer = {0x15};
}

// The port the settings name is not in the world of ports, so it does not open.
std::function<void(LinkRig&)> portFails(DeviceFacts facts) {
    // Also hands the facts seam the facts it will report for that device. portFails({}) gives
    // facts with nothing set, and that case ends in the plain system text.
    return [facts](LinkRig& rig) {
        rig.app.settings.PortDevice = "/dev/ttyUSB0";
        rig.facts.facts = facts;
    };
}

TEST(Doctor, EachTroubleIsToldBelowTheUnchangedMessage) {
    struct Case {
        const char* what;
        LinkMode mode;
        std::function<void(LinkRig&)> arrange;
        Trouble trouble;
        std::string message;
        std::string detail;
    };
    // Each case gives the mode, an arranger run on a fresh rig, and the Trouble, prompt text and
    // detail expected.
    const Case cases[] = {
        {"the device is missing and the adapter came back elsewhere", LinkMode::Read,
         [](LinkRig& rig) {
             // A missing device whose adapter, matched by serial number and vendor and product ids
             // against the port list, now has another name. The detail adds that new name.
             DeviceFacts gone = present();
             gone.exists = false;
             portFails(gone)(rig);
             rig.app.settings.Adapter = {"A50285BI", "0403:6001", ""};
             PortInfo back;
             back.name = "/dev/ttyUSB3";
             back.vendorId = 0x0403;
             back.productId = 0x6001;
             back.serialNumber = "A50285BI";
             rig.ports.details = {back};
             // As with a port named for the run: the adapter is not followed by itself.
             rig.portNamed = true;
         },
         Trouble::PortMissing, kCannotOpen,
         "The device /dev/ttyUSB0 does not exist: the cable is unplugged, or its adapter came "
         "back under another name.\nThe adapter remembered in the settings is now /dev/ttyUSB3."},
        {"the user is not in the device's group", LinkMode::Read,
         portFails(denied(true, false, false)), Trouble::PortNotInGroup, kCannotOpen,
         "This user (ann) may not open /dev/ttyUSB0. The device belongs to the group dialout; add "
         "the user to it with this command:\n  sudo usermod -aG dialout ann\nThe new group "
         "counts only from the next login: log out and in again."},
        {"the user joined the group after logging in", LinkMode::Write,
         portFails(denied(true, true, false)), Trouble::PortGroupNotYetInLogin, kCannotOpen,
         "This user (ann) is in the group dialout of /dev/ttyUSB0, but this login began before "
         "that: log out and in again."},
        {"the group may not use the device either", LinkMode::Read,
         portFails(denied(false, false, false)), Trouble::PortNoAccess, kCannotOpen,
         "This user (ann) may not open /dev/ttyUSB0, and its group dialout may not use it either: "
         "ask the computer's administrator for access."},
        {"another program holds the port", LinkMode::RadioInfo,
         [](LinkRig& rig) {
             DeviceFacts busy = present();
             // Holders are pairs of process id and name. A holder with an empty name is told as "a
             // program".
             busy.holders = {{4242, "minicom"}, {77, ""}};
             portFails(busy)(rig);
         },
         Trouble::PortBusy, kCannotOpen,
         "/dev/ttyUSB0 is in use by another program: minicom (process 4242), a program (process "
         "77). Close it and try again."},
        {"a system that tells nothing more", LinkMode::Read, portFails({}), Trouble::PortOther,
         kCannotOpen, "The system says: no such device"},
        {"the radio never answers", LinkMode::Read,
         [](LinkRig& rig) { rig.link.world["COM1"].radio = nullptr; }, Trouble::NoAnswer,
         kCheckConnection, "No byte came back from the radio on COM1.\n" + kCheckCable},
        {"noise instead of answers", LinkMode::Read,
         [](LinkRig& rig) {
             // With the radio removed, the responder answers every frame with the same three
             // bytes, which the detail echoes in hex.
             rig.link.world["COM1"].radio = nullptr;
             rig.link.world["COM1"].responder = [](const ByteVec&) {
                 return ByteVec{0x00, 0xF8, 0x80};
             };
         },
         Trouble::WrongAnswer, kCheckConnection,
         "Bytes came back that fit no answer of the radio: 00 F8 80. This points to a "
         "wrong cable, wrong serial settings, or another kind of radio on COM1."},
        {"a bad checksum on the first block points to the setup", LinkMode::Read,
         spoiltFrom(0x0000, badChecksum), Trouble::WrongAnswer, kCheckConnection,
         "Bytes came back that fit no answer of the radio: 57 00 00 40 FF FF FF FF FF FF FF FF "
         "FF FF FF FF. This points to a wrong cable, wrong serial settings, or another kind of "
         "radio on COM1."},
        {"a bad checksum after good blocks is the line breaking down", LinkMode::Read,
         spoiltFrom(0x0800, badChecksum), Trouble::LinkBrokeDown, kCheckConnection,
         "The link to the radio broke down at address 0x0800 after the blocks before it had come "
         "through: bytes came back that fit no answer of the radio (57 08 00 40 FF FF FF FF FF "
         "FF FF FF FF FF FF FF). This points to a loose cable or interference on the line."},
        {"a wrong address after good blocks is the line breaking down", LinkMode::RadioInfo,
         spoiltFrom(0x1F40, wrongAddress), Trouble::LinkBrokeDown, kCheckConnection,
         "The link to the radio broke down at address 0x1F40 after the blocks before it had come "
         "through: bytes came back that fit no answer of the radio (57 0F 40 10 FF FF FF FF FF "
         "FF FF FF FF FF FF FF). This points to a loose cable or interference on the line."},
        {"a write whose block is refused after good blocks", LinkMode::Write,
         spoiltFrom(0x0800, notAnAck), Trouble::PartlyWritten, kCheckConnection,
         "The radio stopped answering at address 0x0800 during the write: it now holds a partly "
         "written configuration. Writing again restores it.\nThe link to the radio broke down "
         "at address 0x0800 after the blocks before it had come through: bytes came back that "
         "fit no answer of the radio (15). This points to a loose cable or interference on the "
         "line."},
        {"a read that stops midway", LinkMode::Read, silentFrom(0x0800), Trouble::StoppedAnswering,
         kCheckConnection, "The radio stopped answering at address 0x0800.\n" + kCheckCable},
        {"a write that stops midway", LinkMode::Write, silentFrom(0x0800), Trouble::PartlyWritten,
         kCheckConnection,
         "The radio stopped answering at address 0x0800 during the write: it now holds a partly "
         "written configuration. Writing again restores it."},
        {"a write whose first block goes unanswered has written nothing", LinkMode::Write,
         silentFrom(0x0010), Trouble::StoppedAnswering, kCheckConnection,
         "The radio stopped answering at address 0x0010.\n" + kCheckCable},
        {"the search finds no radio either", LinkMode::Write,
         [](LinkRig& rig) {
             // portNamed false lets the engine search other ports and settings, so this failure is
             // told as no radio found anywhere rather than as silence on COM1.
             rig.link.world["COM1"].radio = nullptr;
             rig.portNamed = false;
         },
         Trouble::NoRadioFound, kCheckConnection,
         "No radio answered on any serial port with any serial setting.\n" + kCheckCable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRig rig;
        // With a named port no search runs, so each failure is told about COM1 itself. Only the
        // last case turns this off.
        rig.portNamed = true;
        std::optional<Failure> failure;
        rig.face.onFinished = [&](const act::Finished& f) { failure = f.failure; };
        // OK to the confirmation, Cancel to the connection prompt.
        rig.prompter.answers = {Answer::Ok, Answer::Cancel};
        // Radio information asks no confirmation, so its only box is the connection prompt,
        // answered Cancel.
        if (c.mode == LinkMode::RadioInfo) rig.prompter.answers = {Answer::Cancel};
        // Runs after the defaults, so a case can override the port, the answers or portNamed.
        c.arrange(rig);
        rig.run(c.mode);
        // Every case must end idle and with a failure. The asserts stop the case before the checks
        // below read a missing value.
        ASSERT_TRUE(rig.finishedIdle);
        ASSERT_TRUE(failure);
        EXPECT_EQ(troubleOf(*failure), c.trouble);
        ASSERT_FALSE(rig.prompter.shown.empty());
        // The message is the last box shown, compared with the untranslated text. The detail is
        // the last one handed to the prompter.
        EXPECT_EQ(rig.prompter.shown.back().text, c.message);
        ASSERT_FALSE(rig.prompter.details.empty());
        EXPECT_EQ(rig.prompter.details.back(), c.detail);
    }
}

// A working read must not consult the facts seam at all. A failing port asks about exactly its own
// device, and in Chinese both the message and the detail come out translated.
TEST(Doctor, TheFactsAreAskedOnlyWhenThePortFailsAndTheWordsFollowTheLanguage) {
    LinkRig rig;
    rig.run(LinkMode::Read);
    EXPECT_TRUE(rig.facts.asked.empty());

    LinkRig chinese;
    chinese.app.language.current = Lang::Chinese;
    DeviceFacts busy = present();
    busy.holders = {{4242, "minicom"}};
    portFails(busy)(chinese);
    chinese.run(LinkMode::Read);
    EXPECT_EQ(chinese.facts.asked, std::vector<std::string>{"/dev/ttyUSB0"});
    EXPECT_EQ(chinese.prompter.texts(), std::vector<std::string>{"无法打开通信端口。"});
    EXPECT_EQ(chinese.prompter.details,
              std::vector<std::string>{
                  "/dev/ttyUSB0 正被另一个程序使用：minicom（进程 4242）。请关闭该程序后重试。"});
}

// Drives the engine without a rig. With searchSettings off, the second unanswered PROGRAM ends in
// a question rather than a search. Bytes received before that timeout become the failure's first
// bytes: 1 + 20 arrive, and the first 16 are kept, starting with the 0x00 of the first piece and
// ending inside the run of 0xF8.
TEST(Doctor, NoiseArrivingInPiecesIsKeptUpToSixteenBytes) {
    TransferSetup setup = testing::engineSetup(LinkMode::Read);
    setup.searchSettings = false;
    TransferEngine engine;
    engine.start(setup);
    engine.onPortOpened(true);
    engine.answer(Question::ConfirmRead, Answer::Ok);
    engine.onTimeout();  // "PROGRAM" once more
    engine.onReceived(ByteVec{0x00});
    engine.onReceived(ByteVec(20, 0xF8));
    // The second timeout must yield exactly one action, an Ask that carries the failure.
    const Actions asked = engine.onTimeout();
    ASSERT_EQ(asked.size(), 1u);
    const auto& ask = std::get<act::Ask>(asked.front());
    ASSERT_TRUE(ask.failure);
    EXPECT_EQ(ask.failure->firstBytes.size(), 16u);
    EXPECT_EQ(ask.failure->firstBytes.front(), 0x00);
    EXPECT_EQ(ask.failure->firstBytes.back(), 0xF8);
}

// A refused model and a declined confirmation both end a write without a diagnosis. Every detail
// the prompter received, if any, must be empty.
TEST(Doctor, RefusalsAndDeclinedConfirmationsAddNothing) {
    for (const bool refused : {true, false}) {
        LinkRig rig;
        if (refused) rig.radio.modelCode = "W614";
        rig.prompter.answers = {refused ? Answer::Ok : Answer::Cancel};
        rig.run(LinkMode::Write);
        for (const std::string& detail : rig.prompter.details) EXPECT_EQ(detail, "");
    }
}

}  // namespace
}  // namespace hb
