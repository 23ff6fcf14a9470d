// The transition table of the engine, driven directly: each step's answer and timeout moves.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "link/engine.h"
#include "link_rig.h"

namespace hb {
namespace {

// ---- The transition table, step by step ----

// An engine walked along a working exchange with the fake radio up to a step.
struct Walk {
    // The fake radio answers each frame the engine sends. last holds the actions of the latest
    // engine call, and its final action is read as the frame sent or the question asked.
    testing::FakeRadio radio;
    TransferEngine engine;
    Actions last;

    // Starts the engine, reports the port open and answers the confirmation with OK; radio
    // information asks none, so that answer is skipped. The walk then feeds the radio's answer to
    // each sent frame until the engine reaches `to`.
    Walk(LinkMode mode, Step to, int blocks = 0) {
        last = engine.start(testing::engineSetup(mode));
        last = engine.onPortOpened(true);
        if (mode != LinkMode::RadioInfo) last = engine.answer(questionOf(last), Answer::Ok);
        // Passes `blocks` blocks before stopping at a block step.
        int passed = 0;
        // For Step::Block the post-increment counts each arrival at a block step. With blocks = 10
        // the walk answers ten blocks and stops at the eleventh, which in a write starting at
        // 0x0010 is 0x00B0, as the table expects.
        while (engine.step() != to || (to == Step::Block && passed++ < blocks)) {
            // Stops a walk toward a step the mode never reaches, which would otherwise keep
            // feeding a finished engine.
            if (!engine.active()) throw std::logic_error("the walk ended early");
            last = engine.onReceived(radio.answer(sentFrame()));
        }
    }
    // std::get throws if the last action is not an Ask, so a walk that expects a question fails
    // loudly.
    static Question questionOf(const Actions& a) { return std::get<act::Ask>(a.back()).question; }
    Frame sentFrame() const { return std::get<act::Send>(last.back()).frame; }
    // The answer the radio gives to the frame sent last.
    Actions answered() { return engine.onReceived(radio.answer(sentFrame())); }
};

TEST(EngineTable, EachStepAnswersAndTimesOutAsTheTableSays) {
    // Suffix of each described send: the expected answer size and its deadline.
    const std::string wait = " bytes within 300 ms";
    struct Case {
        LinkMode mode;
        Step step;
        int blocks;
        bool timeout;
        std::vector<std::string> actions;
    };
    using enum LinkMode;
    // A timeout on the first read block goes straight to the restart question.
    const std::vector<std::string> lostBlock0{
        "ask RestartTransfer: no answer at Block 0x0000 on COM1"};
    // For a read, the end step finishes the same way whether or not it is answered.
    const std::vector<std::string> readEnd{"progress closed", "finished Read ok",
                                           "tell ReadCompleted", "close"};
    const Case cases[] = {
        {Read, Step::Program, 0, false, {"send identify, 14" + wait}},
        {Read, Step::Program, 0, true, {"send PROGRAM, 1" + wait}},
        {RadioInfo, Step::Program, 0, true, {"send identify, 14" + wait}},
        {Write, Step::Identify, 0, false, {"send acknowledge, 1" + wait}},
        {Write, Step::Identify, 0, true, {"send identify, 14" + wait}},
        {RadioInfo, Step::Identify, 0, true, {"ask RetryRadioInfo: no answer at Identify on COM1"}},
        {Read, Step::IdentAck, 0, false, {"send read 0x0000+64, 69" + wait}},
        {Read, Step::IdentAck, 0, true, {"send read 0x0000+64, 69" + wait}},
        {Write, Step::IdentAck, 0, false, {"send write 0x0010+16, 1" + wait}},
        {RadioInfo, Step::IdentAck, 0, false, {"send read 0x1F00+16, 21" + wait}},
        {RadioInfo, Step::IdentAck, 0, true, {"ask RetryRadioInfo: no answer at IdentAck on COM1"}},
        {Read, Step::Block, 0, false, {"send acknowledge, 1" + wait}},
        {Read, Step::Block, 0, true, lostBlock0},
        {Write, Step::Block, 10, false, {"progress 3%", "send write 0x00C0+16, 1" + wait}},
        {Write, Step::Block, 10, true, {"ask RestartTransfer: no answer at Block 0x00B0 on COM1"}},
        {RadioInfo,
         Step::Block,
         0,
         true,
         {"ask RetryRadioInfo: no answer at Block 0x1F00 on COM1"}},
        {Read, Step::BlockAck, 0, false, {"send read 0x0040+64, 69" + wait}},
        {Read, Step::BlockAck, 0, true, {"send read 0x0040+64, 69" + wait}},
        {RadioInfo, Step::BlockAck, 0, false, {"send read 0x1F10+16, 21" + wait}},
        {Read, Step::End, 0, false, readEnd},
        {Read, Step::End, 0, true, readEnd},
        {RadioInfo, Step::End, 0, true, {"finished RadioInfo ok", "close"}},
    };
    // The trace names mode, step and event, since the rows carry no text of their own.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(modeName(c.mode)) + " " + std::string(stepName(c.step)) +
                     (c.timeout ? " timed out" : " answered"));
        Walk walk(c.mode, c.step, c.blocks);
        // Delivers one answer or one timeout at the reached step, and the described actions must
        // match the row exactly.
        const Actions next = c.timeout ? walk.engine.onTimeout() : walk.answered();
        EXPECT_EQ(describe(next), c.actions);
    }
}

// In a write, two unanswered requests at PROGRAM or at the identification start the search, which
// closes the port and lists ports.
TEST(EngineTable, TheSecondUnansweredRequestStartsTheSearch) {
    for (const Step step : {Step::Program, Step::Identify}) {
        Walk walk(LinkMode::Write, step);
        walk.engine.onTimeout();
        EXPECT_EQ(describe(walk.engine.onTimeout()),
                  (std::vector<std::string>{"caption search", "close", "list ports"}));
        EXPECT_EQ(walk.engine.mode(), LinkMode::Search);
        // The list names no port: the search ends at once in the connection prompt.
        EXPECT_EQ(describe(walk.engine.onPortsListed({})),
                  (std::vector<std::string>{"caption transfer",
                                            "ask RestartTransfer: no answer at " +
                                                std::string(stepName(step)) +
                                                " on COM1, nothing found by the search"}));
        // After the empty search the engine is back in its own mode, and the prompt notes that the
        // search found nothing.
        EXPECT_EQ(walk.engine.mode(), LinkMode::Write);
        // OK opens the stored port again, closed by the search.
        EXPECT_EQ(describe(walk.engine.answer(Question::RestartTransfer, Answer::Ok)),
                  std::vector<std::string>{"open COM1 0 1"});
    }
}

}  // namespace
}  // namespace hb
