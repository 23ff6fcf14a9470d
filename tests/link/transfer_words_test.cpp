/*
 * Checks the wording, buttons and icon that questionText and noticeText give each transfer
 * question or notice in English and in Chinese, and the captions from captionText. Each case sets
 * either a question or a notice. An empty optional question sends the case to noticeText.
 */
#include "link/transfer_words.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

TEST(TransferWords, QuestionsAndNoticesInBothLanguages) {
    const RadioIdent radio{"W614", 248, 0, "V600"};
    struct Case {
        std::optional<Question> question;
        Notice notice;
        Lang lang;
        std::string text;
        Buttons buttons;
        Icon icon;
    };
    // The model-mismatch and version cases show identity values written into the text. Radio:W614
    // comes from the radio identity, and PC:HB7210 comes from the default ModelIdentity.
    const Case cases[] = {
        {Question::ConfirmWrite,
         {},
         Lang::Chinese,
         "向对讲机写入数据。\r\n是否继续？",
         Buttons::OkCancel,
         Icon::Question},
        {Question::RestartTransfer,
         {},
         Lang::English,
         "Check Connection. Retry or Cancel?",
         Buttons::OkCancel,
         Icon::Question},
        {Question::RetryRadioInfo,
         {},
         Lang::Chinese,
         "检测连接。重试或取消？",
         Buttons::RetryCancel,
         Icon::None},
        {Question::StartMatchingVersion,
         {},
         Lang::English,
         "incompatible version. It may cause unknown error.To start the corresponding software "
         "version, or not?\r\nFirmware version is V6.00\r\nprogramming software is V7.00",
         Buttons::YesNo,
         Icon::None},
        {{}, Notice::CannotOpenPort, Lang::Chinese, "无法打开通信端口。", Buttons::Ok, Icon::Error},
        {{},
         Notice::ModelMismatch,
         Lang::English,
         "Model type is wrong.\r\nPC:HB7210\r\nRadio:W614",
         Buttons::Ok,
         Icon::None},
        {{}, Notice::WriteCompleted, Lang::Chinese, "写入数据完成。", Buttons::Ok, Icon::None},
    };
    for (const Case& c : cases) {
        const ModelIdentity ours;
        // When the case has no question, its notice field is the one under test. The braced middle
        // argument is left empty in both calls.
        const MessageText m = c.question ? questionText({*c.question, {}, radio}, ours, c.lang)
                                         : noticeText({c.notice, {}, radio}, ours, c.lang);
        EXPECT_EQ(m.text, c.text);
        // The text is streamed so that a failing button or icon check shows which message it came
        // from.
        EXPECT_EQ(m.buttons, c.buttons) << m.text;
        EXPECT_EQ(m.icon, c.icon) << m.text;
    }
    // The two caption calls cover both values of the flag, each with a different mode and
    // language.
    EXPECT_EQ(captionText(true, LinkMode::Search, Lang::English),
              "Search for communication setting,please wait for a few minutes...");
    EXPECT_EQ(captionText(false, LinkMode::Write, Lang::Chinese), "向对讲机写入数据");
}

}  // namespace
}  // namespace hb
