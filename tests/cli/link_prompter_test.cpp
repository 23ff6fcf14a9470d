#include "cli/link_prompter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/terminal_progress.h"
#include "lang/messages.h"
#include "support/scripted_prompter.h"

namespace hb::cli {
namespace {

using hb::testing::ScriptedPrompter;

TEST(LinkPrompter, ConfirmationGoesToTheTerminalUnlessYesWasGiven) {
    for (const Lang lang : {Lang::English, Lang::Chinese}) {
        ScriptedPrompter terminal, confirmer;
        std::ostringstream err;
        confirmer.answers = {Answer::Cancel};
        LinkPrompter asking(terminal, confirmer, err, lang, {false, 0});
        EXPECT_EQ(asking.ask(msg::ConfirmRead.in(lang), Buttons::OkCancel, Icon::Question),
                  Answer::Cancel);
        ASSERT_EQ(confirmer.shown.size(), 1u);
        EXPECT_EQ(confirmer.shown[0].text, msg::ConfirmRead.in(lang));

        LinkPrompter yes(terminal, confirmer, err, lang, {true, 0});
        EXPECT_EQ(yes.ask(msg::ConfirmWrite.in(lang), Buttons::OkCancel, Icon::Question),
                  Answer::Ok);
        EXPECT_EQ(confirmer.shown.size(), 1u) << "--yes asks nothing";
        EXPECT_TRUE(terminal.shown.empty());
    }
}

TEST(LinkPrompter, ConnectionPromptRestartsOnlyAsOftenAsAllowed) {
    ScriptedPrompter terminal, confirmer;
    terminal.answers = {Answer::Cancel, Answer::Cancel, Answer::Ok, Answer::Ok};
    std::ostringstream err;
    LinkPrompter prompter(terminal, confirmer, err, Lang::English, {true, 2});
    const auto text = msg::CheckConnection.in(Lang::English);
    EXPECT_EQ(prompter.ask(text, Buttons::OkCancel, Icon::Question), Answer::Ok);
    EXPECT_EQ(prompter.ask(text, Buttons::RetryCancel, Icon::None), Answer::Retry);
    EXPECT_EQ(prompter.ask(text, Buttons::OkCancel, Icon::Question), Answer::Cancel);
    EXPECT_EQ(prompter.ask(text, Buttons::RetryCancel, Icon::None), Answer::Cancel);
    // Each prompt is shown as a message, whatever the terminal would have answered.
    ASSERT_EQ(terminal.shown.size(), 4u);
    for (const auto& s : terminal.shown) EXPECT_EQ(s.buttons, Buttons::Ok);
    EXPECT_EQ(err.str(), "-> OK\n-> Retry\n-> Cancel\n-> Cancel\n");
}

TEST(LinkPrompter, VersionQuestionIsAnsweredNoAndOtherMessagesPassOn) {
    ScriptedPrompter terminal, confirmer;
    std::ostringstream err;
    LinkPrompter prompter(terminal, confirmer, err, Lang::Chinese, {true, 0});
    const std::string question =
        msg::incompatibleVersionQuestion(Lang::Chinese, "V600", msg::VersionSource::Radio, "V700");
    EXPECT_EQ(prompter.ask(question, Buttons::YesNo, Icon::Question), Answer::No);
    EXPECT_EQ(err.str(), "-> 否\n");
    terminal.shown.clear();

    int interruptions = 0;
    prompter.beforeMessage = [&] { ++interruptions; };
    prompter.ask(msg::ReadCompleted.in(Lang::Chinese), Buttons::Ok, Icon::None);
    ASSERT_EQ(terminal.shown.size(), 1u);
    EXPECT_EQ(terminal.shown[0].text, "读取数据完成。");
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
