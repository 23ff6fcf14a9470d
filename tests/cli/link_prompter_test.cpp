/*
 * Tests how LinkPrompter routes each question between two ScriptedPrompter objects, a terminal and
 * a confirmer, and how it echoes the answer it settles on to the error stream as "-> " plus a
 * label. The settings pair passed last sets whether confirmations are skipped and how many
 * connection restarts are allowed. The terminal's scripted answers never decide a connection
 * question. The last test checks TerminalProgress's text bar.
 */
#include "cli/link_prompter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/terminal_progress.h"
#include "support/scripted_prompter.h"

namespace hb::cli {
namespace {

using hb::testing::ScriptedPrompter;

// Builds the exact text the prompter is handed for a question, using a fixed radio identity and a
// default model identity, so expectations can compare against it.
MessageText words(Question q, Lang lang) {
    return questionText({q, {}, RadioIdent{"KQ47", 248, 0, "V600"}}, ModelIdentity{}, lang);
}

TEST(LinkPrompter, ConfirmationGoesToTheTerminalUnlessYesWasGiven) {
    for (const Lang lang : {Lang::English, Lang::Chinese}) {
        ScriptedPrompter terminal, confirmer;
        std::ostringstream err;
        // The confirmer's scripted Cancel comes back from ask, which shows that the answer is the
        // confirmer's and not the terminal's.
        confirmer.answers = {Answer::Cancel};
        LinkPrompter asking(terminal, confirmer, err, lang, {false, 0});
        EXPECT_EQ(asking.ask(Question::ConfirmRead, words(Question::ConfirmRead, lang)),
                  Answer::Cancel);
        ASSERT_EQ(confirmer.shown.size(), 1u);
        EXPECT_EQ(confirmer.shown[0].text, words(Question::ConfirmRead, lang).text);
        EXPECT_EQ(confirmer.shown[0].buttons, Buttons::OkCancel);

        // With the first setting true, ConfirmWrite is answered Ok without showing anything, so
        // the confirmer's count stays at the one left by the call above.
        LinkPrompter yes(terminal, confirmer, err, lang, {true, 0});
        EXPECT_EQ(yes.ask(Question::ConfirmWrite, words(Question::ConfirmWrite, lang)), Answer::Ok);
        EXPECT_EQ(confirmer.shown.size(), 1u) << "--yes asks nothing";
        EXPECT_TRUE(terminal.shown.empty());
    }
}

TEST(LinkPrompter, ConnectionPromptRestartsOnlyAsOftenAsAllowed) {
    ScriptedPrompter terminal, confirmer;
    // These scripted answers are never used; the results below follow the restart allowance, not
    // this list.
    terminal.answers = {Answer::Cancel, Answer::Cancel, Answer::Ok, Answer::Ok};
    std::ostringstream err;
    // Two restarts are allowed and both questions draw on them: restart gives Ok (one used), retry
    // gives Retry (two used), and both later questions give Cancel.
    LinkPrompter prompter(terminal, confirmer, err, Lang::English, {true, 2});
    const Question restart = Question::RestartTransfer, retry = Question::RetryRadioInfo;
    EXPECT_EQ(prompter.ask(restart, words(restart, Lang::English)), Answer::Ok);
    EXPECT_EQ(prompter.ask(retry, words(retry, Lang::English)), Answer::Retry);
    EXPECT_EQ(prompter.ask(restart, words(restart, Lang::English)), Answer::Cancel);
    EXPECT_EQ(prompter.ask(retry, words(retry, Lang::English)), Answer::Cancel);
    // Each prompt is shown as a message, whatever the terminal would have answered.
    ASSERT_EQ(terminal.shown.size(), 4u);
    for (const auto& s : terminal.shown) {
        EXPECT_EQ(s.text, "Check Connection. Retry or Cancel?");
        EXPECT_EQ(s.buttons, Buttons::Ok);
    }
    EXPECT_EQ(err.str(), "-> OK\n-> Retry\n-> Cancel\n-> Cancel\n");
}

TEST(LinkPrompter, VersionQuestionIsAnsweredNoAndMessagesPassOn) {
    ScriptedPrompter terminal, confirmer;
    std::ostringstream err;
    LinkPrompter prompter(terminal, confirmer, err, Lang::Chinese, {true, 0});
    const Question version = Question::StartMatchingVersion;
    EXPECT_EQ(prompter.ask(version, words(version, Lang::Chinese)), Answer::No);
    EXPECT_EQ(err.str(), "-> 否\n");
    // Cleared so the next checks count only the message passed on by tell.
    terminal.shown.clear();

    int interruptions = 0;
    // The hook runs once for each message tell passes to the terminal.
    prompter.beforeMessage = [&] { ++interruptions; };
    prompter.tell(Notice::ReadCompleted, {"读取数据完成。", Buttons::Ok, Icon::None, {}});
    ASSERT_EQ(terminal.shown.size(), 1u);
    EXPECT_EQ(terminal.shown[0].text, "读取数据完成。");
    EXPECT_EQ(interruptions, 1);
}

TEST(TerminalProgress, BarLine) {
    // The bar has 40 cells, so 50 percent fills 20 with '#'; the percentage is right-aligned in
    // three columns.
    EXPECT_EQ(TerminalProgress::barLine(0), "[........................................]   0%");
    EXPECT_EQ(TerminalProgress::barLine(50), "[####################....................]  50%");
    EXPECT_EQ(TerminalProgress::barLine(100), "[########################################] 100%");
    // Values above 100 are drawn as a full bar.
    EXPECT_EQ(TerminalProgress::barLine(140), TerminalProgress::barLine(100));
}

}  // namespace
}  // namespace hb::cli
