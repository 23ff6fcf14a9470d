/*
 * Drives the transfer engine through a LinkRig whose FakeLink simulates serial ports, to check the
 * search that runs when the stored port does not answer. Each test sets out which ports exist,
 * which of them open and which hold a radio, runs a read or a write, then checks what the fake
 * recorded: open attempts and sent frames, plus the saved settings, the log, the prompts and the
 * timer. The helpers reduce every recorded line setting to a (device, handshaking, stop bits)
 * tuple, so attempts and frames can be grouped per combination. searchOpens drops the first
 * recorded open, which is the engine's own open of the stored port.
 */
#include "link/port_search.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "lang/link_texts.h"
#include "link_rig.h"

namespace hb {
namespace {

using testing::ByteVec;
using testing::FakeLink;
using testing::LinkRig;

using Combo = std::tuple<std::string, int, int>;

// Keeps only the three values the search varies, so std::tuple equality compares attempts and
// frames per combination.
Combo combo(const SerialSettings& s) {
    return {s.device, s.handshaking, s.stopBits};
}

// Builds the search order for one port: stop bits in the outer loop (1, 2) and handshaking in the
// inner loop (0 to 3). The eight combinations run (0,1), (1,1), (2,1), (3,1), (0,2) and on to
// (3,2). count cuts the list short: count 7 stops at handshaking 2, stop bits 2.
std::vector<Combo> allCombos(const std::string& port, int count = 8) {
    std::vector<Combo> out;
    for (int sb = 1; sb <= 2; ++sb)
        for (int hs = 0; hs <= 3; ++hs)
            if (static_cast<int>(out.size()) < count) out.emplace_back(port, hs, sb);
    return out;
}

// The ports opened by the search, after the engine's own opening of the stored port.
std::vector<Combo> searchOpens(const FakeLink& link) {
    std::vector<Combo> out;
    // Index 0 is skipped, so an attempt list with zero or one entry gives an empty result.
    for (std::size_t i = 1; i < link.openAttempts.size(); ++i)
        out.push_back(combo(link.openAttempts[i]));
    return out;
}

// Frames sent on one combination.
std::vector<ByteVec> framesOn(const FakeLink& link, const Combo& c) {
    std::vector<ByteVec> out;
    // A frame is matched by the line setting in force when it was sent, so frames on the same port
    // under other settings are not counted.
    for (const auto& s : link.sent)
        if (combo(s.line) == c) out.push_back(s.bytes);
    return out;
}

// A rig with COM1..COMn listed, none of them holding a radio; stored settings COM1, 0, 1.
void emptyWorld(LinkRig& rig, int ports) {
    // Both the simulated world and the listed names are cleared first, so nothing the rig set up
    // before remains. Each port then gets a default FakeLink::Port.
    rig.link.world.clear();
    rig.ports.names.clear();
    for (int i = 1; i <= ports; ++i) {
        const std::string name = "COM" + std::to_string(i);
        rig.link.world[name] = FakeLink::Port();
        rig.ports.names.push_back(name);
    }
}

// The radio answers on COM3 only at handshaking 2 and stop bits 2, the seventh combination there.
// So the expected opens are all eight of COM1, all eight of COM2 and seven of COM3: 23 in all.
TEST(PortSearch, TriesEveryCombinationInOrderUntilTheRadioAnswers) {
    LinkRig rig;
    emptyWorld(rig, 3);
    // The image holds one channel. Group 0 channel 1 has its slot at 0x0010 and its present bit at
    // 0x1D00, and the digit bytes 0x28 0x50 0x00 read back below as "28500000".
    ClearRadioImage(rig.radio.memory);
    rig.radio.memory[0x0010] = 0x28;
    rig.radio.memory[0x0011] = 0x50;
    rig.radio.memory[0x0012] = 0x00;
    rig.radio.memory[0x0013] = 0x00;  // no fine offset
    rig.radio.memory[0x0014] = 0x00;
    rig.radio.memory[0x1D00] = 0x01;
    rig.link.world["COM3"] = FakeLink::Port(true, &rig.radio, 2, 2);

    rig.run(LinkMode::Read);
    EXPECT_TRUE(rig.finishedIdle);

    std::vector<Combo> expected = allCombos("COM1");
    for (const Combo& c : allCombos("COM2")) expected.push_back(c);
    for (const Combo& c : allCombos("COM3", 7)) expected.push_back(c);
    EXPECT_EQ(searchOpens(rig.link), expected);
    // Three PROGRAMs on every silent combination; the first one is also the stored setting,
    // where the transfer itself sent two.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
        EXPECT_EQ(framesOn(rig.link, expected[i]),
                  std::vector<ByteVec>(i == 0 ? 5 : 3, programFrame()));

    // On the combination that works: handshake, then straight on to the first block.
    const std::vector<ByteVec> found = framesOn(rig.link, expected.back());
    // Four frames must exist before the slice, or begin() + 4 would run past the end.
    ASSERT_GE(found.size(), 4u);
    EXPECT_EQ(
        std::vector<ByteVec>(found.begin(), found.begin() + 4),
        (std::vector<ByteVec>{programFrame(), identifyFrame(), ackFrame(), readBlockFrame(0, 64)}));
    // There is exactly one PROGRAM on the working combination: the search's handshake carries
    // straight into the read without a second PROGRAM.
    EXPECT_EQ(std::count(found.begin(), found.end(), programFrame()), 1);

    // The found combination is saved before the transfer finishes, as the order of the log entries
    // shows.
    EXPECT_EQ(rig.app.settings.ComPort, 3);
    EXPECT_EQ(rig.app.settings.Handshaking, 2);
    EXPECT_EQ(rig.app.settings.StopBit, 2);
    EXPECT_EQ(rig.log,
              (std::vector<std::string>{"save COM3 2 2", "finishing Read ok", "finished Read ok"}));
    // The progress caption switches from the search text to the read text once the radio is found.
    EXPECT_EQ(rig.progress.captions, (std::vector<std::string>{std::string(port::SearchCaption.en),
                                                               "Read data from radio"}));
    EXPECT_EQ(rig.app.doc.CurData.BandChCount[0], 1);
    EXPECT_EQ(rig.app.doc.CurData.Ch[0][0].RxFre.code(), "28500000");
    EXPECT_EQ(rig.prompter.texts().back(), "Read Data Completed.");
}

// Two ports without a radio give 2 × 8 = 16 search opens. Handshaking is set to the non-default 1
// so that any trial combination leaking into the settings would show.
TEST(PortSearch, NoRadioAnywhereEndsInTheConnectionPromptWithTheSettingsUnchanged) {
    LinkRig rig;
    emptyWorld(rig, 2);
    rig.app.settings.Handshaking = 1;
    const Settings before = rig.app.settings;
    rig.prompter.answers = {Answer::Ok, Answer::Cancel};
    rig.run(LinkMode::Write);
    EXPECT_TRUE(rig.finishedIdle);
    EXPECT_EQ(searchOpens(rig.link).size(), 16u);
    EXPECT_EQ(rig.prompter.texts().back(), "Check Connection. Retry or Cancel?");
    EXPECT_EQ(rig.app.settings.ComPort, before.ComPort);
    EXPECT_EQ(rig.app.settings.PortDevice, before.PortDevice);
    EXPECT_EQ(rig.app.settings.Handshaking, 1);
    EXPECT_EQ(rig.app.settings.StopBit, before.StopBit);
    EXPECT_EQ(rig.log,
              (std::vector<std::string>{"finishing Write failed", "finished Write failed"}));
    // About 0.9 s per combination, plus the two waits before the search.
    EXPECT_EQ(rig.timer.now, 300 * (2 + 16 * 3));
}

// The RestartTransfer question is where the radio gets attached to COM1. The rerun then opens the
// stored COM1, 0, 1, not the last searched combination, which was COM2 with handshaking 3 and stop
// bits 2.
TEST(PortSearch, OkAfterAFruitlessSearchReopensTheStoredPort) {
    LinkRig rig;
    emptyWorld(rig, 2);
    // The radio is plugged in while the connection prompt is up.
    rig.face.onAsk = [&](Question q) {
        if (q == Question::RestartTransfer) rig.link.world["COM1"].radio = &rig.radio;
    };
    rig.run(LinkMode::Read);
    EXPECT_TRUE(rig.finishedIdle);
    EXPECT_EQ(rig.engine.lastResult(), true);
    EXPECT_EQ(combo(rig.link.openAttempts.back()), (Combo{"COM1", 0, 1}));
}

// A radio that answers with another model code does not fail the search; it is kept as the
// fallback. The fallback is saved, and the transfer rerun on it refuses with the model message.
TEST(PortSearch, ARadioOfAnotherModelIsTheFallbackAndGetsTheModelMessage) {
    LinkRig rig;
    emptyWorld(rig, 3);
    rig.radio.modelCode = "W614";
    rig.link.world["COM2"] = FakeLink::Port(true, &rig.radio);
    rig.run(LinkMode::Read);
    EXPECT_TRUE(rig.finishedIdle);
    EXPECT_EQ(rig.engine.search().fallback(), (SearchCombination{"COM2", 0, 1}));
    EXPECT_EQ(rig.app.settings.ComPort, 2);
    EXPECT_EQ(rig.app.settings.Handshaking, 0);
    EXPECT_EQ(rig.app.settings.StopBit, 1);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"save COM2 0 1", "finishing Read failed",
                                                 "finished Read failed"}));
    EXPECT_EQ(rig.prompter.texts().back(), "Model type is wrong.\r\nPC:HB7210\r\nRadio:W614");
    // The restarted transfer: handshake and end frame on the fallback port.
    const auto& last = rig.link.sent;
    // Guards the subtraction below, which would wrap around as std::size_t if there were fewer
    // than four frames.
    ASSERT_GE(last.size(), 4u);
    std::vector<ByteVec> tail;
    for (std::size_t i = last.size() - 4; i < last.size(); ++i) tail.push_back(last[i].bytes);
    EXPECT_EQ(tail,
              (std::vector<ByteVec>{programFrame(), identifyFrame(), ackFrame(), endFrame()}));
    EXPECT_EQ(combo(last.back().line), (Combo{"COM2", 0, 1}));
}

// Ports are searched in listed order, not sorted by name. A port that fails to open is tried once
// at (0,1) and then left. This holds for COM5, which the world does not hold, and for COM4 even
// though it has a radio.
TEST(PortSearch, PortsThatDoNotOpenAreSkipped) {
    LinkRig rig;
    rig.link.world["COM1"].radio = nullptr;
    rig.link.world["COM2"] = FakeLink::Port(false);
    rig.link.world["COM4"] = FakeLink::Port(false, &rig.radio);
    rig.link.world["COM3"] = FakeLink::Port(true, &rig.radio);
    rig.ports.names = {"COM2", "COM4", "COM5", "COM3"};
    rig.run(LinkMode::Read);
    EXPECT_EQ(searchOpens(rig.link),
              (std::vector<Combo>{{"COM2", 0, 1}, {"COM4", 0, 1}, {"COM5", 0, 1}, {"COM3", 0, 1}}));
    EXPECT_EQ(rig.engine.lastResult(), true);
    EXPECT_EQ(rig.app.settings.ComPort, 3);
}

TEST(PortSearch, AnEmptyPortListOrOnlyClosedPortsEndAtOnce) {
    // Covers an empty port list and a list whose one port never opens. In both cases the timer
    // expires only twice, for the two waits before the search, so the search adds no waits before
    // the connection prompt.
    for (bool opens : {false, true}) {
        LinkRig rig;
        rig.link.world["COM1"].radio = nullptr;
        if (opens) {
            rig.ports.names.clear();
        } else {
            rig.link.world["COM7"] = FakeLink::Port(false);
            rig.ports.names = {"COM7"};
        }
        rig.prompter.answers = {Answer::Ok, Answer::Cancel};
        rig.run(LinkMode::Read);
        EXPECT_TRUE(rig.finishedIdle);
        EXPECT_EQ(rig.timer.expired, 2);
        EXPECT_EQ(rig.prompter.texts().back(), "Check Connection. Retry or Cancel?");
    }
}

// Because COM1 acknowledges everything, PROGRAM succeeds there, but the acknowledge returned for
// IDENTIFY is not taken as an identification. Each combination therefore gets one PROGRAM, not the
// three a silent combination gets.
TEST(PortSearch, EachStepTakesOnlyTheAnswerItWaitsFor) {
    LinkRig rig;
    emptyWorld(rig, 2);
    // A device on COM1 that acknowledges everything, and the radio on COM2.
    rig.link.world["COM1"].responder = [](const ByteVec&) { return ByteVec{0x06}; };
    rig.link.world["COM2"] = FakeLink::Port(true, &rig.radio);
    rig.run(LinkMode::Read);
    EXPECT_EQ(rig.engine.lastResult(), true);
    // On COM1 an acknowledge in place of the identification leads nowhere; each of the
    // eight combinations costs one identify and one wait.
    EXPECT_EQ(framesOn(rig.link, {"COM1", 1, 1}),
              (std::vector<ByteVec>{programFrame(), identifyFrame()}));
    EXPECT_EQ(rig.app.settings.ComPort, 2);
}

// COM1 answers only PROGRAM, so the transfer's identification goes unanswered twice. That hands
// over to the search just as a silent port does. The write then completes on COM2, as the radio's
// written-block counter shows.
TEST(PortSearch, AnUnansweredIdentificationTwiceAlsoStartsTheSearch) {
    LinkRig rig;
    emptyWorld(rig, 2);
    // COM1 acknowledges PROGRAM and nothing else.
    rig.link.world["COM1"].responder = [](const ByteVec& f) {
        return f == programFrame() ? ByteVec{0x06} : ByteVec{};
    };
    rig.link.world["COM2"] = FakeLink::Port(true, &rig.radio);
    rig.run(LinkMode::Write);
    EXPECT_EQ(rig.engine.lastResult(), true);
    const auto first = framesOn(rig.link, {"COM1", 0, 1});
    // The transfer's own PROGRAM and two identifies, then the search's PROGRAM and identify.
    EXPECT_EQ(first, (std::vector<ByteVec>{programFrame(), identifyFrame(), identifyFrame(),
                                           programFrame(), identifyFrame()}));
    EXPECT_EQ(rig.radio.blocksWritten, 477);
}

}  // namespace
}  // namespace hb
