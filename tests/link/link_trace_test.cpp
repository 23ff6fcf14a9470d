/*
 * Checks that a transfer run through LinkRig writes a readable trace. Each line starts with a time
 * stamp, and the bytes sent and received are written as hex. The test also checks that timeouts
 * and answers to questions appear. A trace stream that fails is reported once, through a TraceLost
 * notice at the end of its transfer, and the transfer's result stands.
 */
#include "link/link_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "link/frames.h"
#include "link_rig.h"

namespace hb {
namespace {

using testing::LinkRig;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // Splits on newlines; a final line without a newline is still kept.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The lines of the bytes sent and received, without their times.
std::vector<std::string> byteLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        // The time stamp ends at the first double space; what follows is mode/step and then the
        // entry.
        const auto at = l.find("  ");
        const std::string rest = l.substr(at + 2);
        // Only byte lines carry "  -> " (sent) or "  <- " (received) after the step name.
        if (rest.find("  -> ") != std::string::npos || rest.find("  <- ") != std::string::npos)
            out.push_back(rest);
    }
    return out;
}

struct TracedRig : LinkRig {
    std::ostringstream text;
    std::int64_t now = 0;
    // Every line is 5 ms after the one before.
    LinkTrace trace{text, [this] { return now += 5; }};
    TracedRig() { driver.setTrace(&trace); }
};

TEST(LinkTrace, AReadIsTracedFrameByFrameWithTimesModesAndSteps) {
    TracedRig rig;
    rig.radio.memory[0x0010] = 0x28;
    rig.run(LinkMode::Read);
    ASSERT_TRUE(rig.finishedIdle);
    const std::vector<std::string> lines = linesOf(rig.text.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().substr(0, 7), "0.005  ");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%d.%03d  ", static_cast<int>((i + 1) * 5 / 1000),
                      static_cast<int>((i + 1) * 5 % 1000));
        EXPECT_EQ(lines[i].rfind(stamp, 0), 0u) << lines[i];
    }

    const std::vector<std::string> frames = byteLines(lines);
    // PROGRAM and its acknowledge, identify and the identification, then every block.
    ASSERT_GE(frames.size(), 4u + 2u * 120u) << rig.text.str();
    EXPECT_EQ(frames[0], "Read/Program  -> 50 52 4F 47 52 41 4D");
    EXPECT_EQ(frames[1], "Read/Program  <- 06");
    EXPECT_EQ(frames[2], "Read/Identify  -> 02");
    EXPECT_EQ(frames[3], "Read/Identify  <- " + hexBytes(rig.radio.identAnswer()));
    EXPECT_EQ(frames[6], "Read/Block  -> 52 00 00 40");
    // The radio answers a block read with a write-block frame of the memory it holds, so the
    // expected line is built with writeBlockFrame.
    const auto block = writeBlockFrame(0x0000, Bytes(rig.radio.memory.data(), 64));
    EXPECT_EQ(frames[7], "Read/Block  <- " + hexBytes(block));
    // Besides byte lines, the step names the read it sends, with its address and length.
    EXPECT_NE(rig.text.str().find("Read/Block  send read 0x0040+64"), std::string::npos);
    EXPECT_NE(rig.text.str().find("finished Read ok"), std::string::npos);
}

TEST(LinkTrace, WaitsThatRunOutAndTheAnswersToTheQuestionsAreTraced) {
    TracedRig rig;
    // The port opens, but no radio answers, so the first wait runs out.
    rig.link.world["COM1"] = testing::FakeLink::Port(true, nullptr);
    // Both answers are traced, the Ok first and then the Cancel.
    rig.prompter.answers = {Answer::Ok, Answer::Cancel};
    rig.run(LinkMode::Read);
    ASSERT_TRUE(rig.finishedIdle);
    const std::string text = rig.text.str();
    EXPECT_NE(text.find("Read/Program  timeout"), std::string::npos) << text;
    EXPECT_NE(text.find("  answered Ok"), std::string::npos) << text;
    EXPECT_NE(text.find("  answered Cancel"), std::string::npos) << text;
}

TEST(LinkTrace, ATraceThatCannotBeWrittenIsToldOnceWhenItsTransferEnds) {
    LinkRig rig;
    // A stream that takes no line, as a full disk takes none.
    std::ostringstream text;
    // With badbit set, every write to the stream fails from the first line on.
    text.setstate(std::ios::badbit);
    LinkTrace trace(
        text, [] { return 0; }, "trace.txt");
    rig.driver.setTrace(&trace);
    rig.checkWrite = true;
    rig.run(LinkMode::Write);
    ASSERT_TRUE(rig.finishedIdle);
    // After the write and its check, before the end; the transfer's own outcome stands.
    ASSERT_GE(rig.face.notices.size(), 2u);
    EXPECT_EQ(rig.face.notices.back(), Notice::TraceLost);
    EXPECT_EQ(std::count(rig.face.notices.begin(), rig.face.notices.end(), Notice::TraceLost), 1);
    // The lost trace does not change the outcome that is logged or reported.
    EXPECT_EQ(rig.face.log.back(), "finished Write ok");
    EXPECT_TRUE(rig.driver.succeeded());
    EXPECT_EQ(rig.prompter.shown.back().text,
              "The trace file trace.txt could not be written to the end; the transfer itself is "
              "not affected.");

    // Told once: the next transfer says nothing more of it.
    rig.face.notices.clear();
    // The same failed trace stays attached, yet a second transfer brings no further notice.
    rig.run(LinkMode::Read);
    EXPECT_EQ(std::count(rig.face.notices.begin(), rig.face.notices.end(), Notice::TraceLost), 0);
}

}  // namespace
}  // namespace hb
