#include "cli/link_prompter.h"

#include <gtest/gtest.h>

#include "cli/terminal_progress.h"
#include "lang/messages.h"
#include "support/scripted_prompter.h"

namespace hb::cli {
namespace {

using hb::testing::ScriptedPrompter;

TEST(LinkPrompter, ConfirmationGoesToTheTerminalUnlessYesWasGiven) {
    for (const Lang lang : {Lang::English, Lang::Chinese}) {
        ScriptedPrompter terminal;
        terminal.answers = {Answer::Cancel};
        LinkPrompter asking(terminal, lang, {false, 0});
        EXPECT_EQ(asking.ask(msg::ConfirmRead.in(lang), Buttons::OkCancel, Icon::Question),
                  Answer::Cancel);
        ASSERT_EQ(terminal.shown.size(), 1u);
        EXPECT_EQ(terminal.shown[0].text, msg::ConfirmRead.in(lang));

        LinkPrompter yes(terminal, lang, {true, 0});
        EXPECT_EQ(yes.ask(msg::ConfirmWrite.in(lang), Buttons::OkCancel, Icon::Question),
                  Answer::Ok);
        EXPECT_EQ(terminal.shown.size(), 1u) << "--yes asks nothing";
    }
}

TEST(LinkPrompter, ConnectionPromptRestartsOnlyAsOftenAsAllowed) {
    ScriptedPrompter terminal;
    LinkPrompter prompter(terminal, Lang::English, {true, 2});
    const auto text = msg::CheckConnection.in(Lang::English);
    EXPECT_EQ(prompter.ask(text, Buttons::OkCancel, Icon::Question), Answer::Ok);
    EXPECT_EQ(prompter.ask(text, Buttons::RetryCancel, Icon::None), Answer::Retry);
    EXPECT_EQ(prompter.ask(text, Buttons::OkCancel, Icon::Question), Answer::Cancel);
    EXPECT_EQ(prompter.ask(text, Buttons::RetryCancel, Icon::None), Answer::Cancel);
    EXPECT_TRUE(terminal.shown.empty()) << "never waits for the terminal";
}

TEST(LinkPrompter, VersionQuestionIsAnsweredNoAndOtherMessagesPassOn) {
    ScriptedPrompter terminal;
    LinkPrompter prompter(terminal, Lang::English, {true, 0});
    const std::string question = msg::incompatibleVersionQuestion(
        Lang::English, "V600", msg::VersionSource::Radio, "V700");
    EXPECT_EQ(prompter.ask(question, Buttons::YesNo, Icon::Question), Answer::No);
    EXPECT_TRUE(terminal.shown.empty());

    int interruptions = 0;
    prompter.beforeMessage = [&] { ++interruptions; };
    prompter.ask(msg::ReadCompleted.in(Lang::English), Buttons::Ok, Icon::None);
    ASSERT_EQ(terminal.shown.size(), 1u);
    EXPECT_EQ(terminal.shown[0].text, "Read Data Completed.");
    EXPECT_EQ(interruptions, 1);
}

TEST(TerminalProgress, BarLine) {
    EXPECT_EQ(TerminalProgress::barLine(0), "[........................................]   0%");
    EXPECT_EQ(TerminalProgress::barLine(50), "[####################....................]  50%");
    EXPECT_EQ(TerminalProgress::barLine(100), "[########################################] 100%");
    EXPECT_EQ(TerminalProgress::barLine(140), TerminalProgress::barLine(100));
}

}  // namespace
}  // namespace hb::cli
