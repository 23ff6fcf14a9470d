/*
 * Checks the fixed message texts, and the helpers that build messages from them, in English and
 * Chinese. Confirmations and the multi-line questions break lines with CR LF. The version question
 * joins a fixed first line with a second line that depends on where the version came from, and a
 * third naming the software version, each shown through versionDisplay. Button captions are
 * checked both for their text without the accelerator marker and for the key that marker names.
 */
#include "lang/messages.h"

#include <gtest/gtest.h>

namespace hb::msg {
namespace {

TEST(Messages, ConfirmationsBreakTheLineWithCrLf) {
    EXPECT_EQ(ConfirmRead.en, "Read data from radio.\r\nDo you wish continue?");
    EXPECT_EQ(ConfirmRead.zh, "从对讲机读取数据。\r\n是否继续？");
    EXPECT_EQ(ConfirmWrite.en, "Write data to radio.\r\nDo you wish continue?");
    EXPECT_EQ(ConfirmWrite.zh, "向对讲机写入数据。\r\n是否继续？");
}

TEST(Messages, IncompatibleVersionQuestionHasThreeLines) {
    const std::string firstEn =
        "incompatible version. It may cause unknown error.To start the corresponding software "
        "version, or not?";
    // VersionSource::File picks the data-file line and Radio picks the firmware line. Both
    // versions go through versionDisplay, so "V600" shows as "V6.00".
    EXPECT_EQ(incompatibleVersionQuestion(Lang::English, "V600", VersionSource::File, "V700"),
              firstEn + "\r\nDataFile version is V6.00\r\nprogramming software is V7.00");
    EXPECT_EQ(incompatibleVersionQuestion(Lang::English, "V600", VersionSource::Radio, "V700"),
              firstEn + "\r\nFirmware version is V6.00\r\nprogramming software is V7.00");
    EXPECT_EQ(incompatibleVersionQuestion(Lang::Chinese, "V600", VersionSource::File, "V700"),
              "版本不兼容，有可能引起未知错误，是否启动对应版本软件？\r\n数据文件版本为 "
              "V6.00\r\n写频软件版本为 V7.00");
}

TEST(Messages, ButtonCaptionsWithoutTheirAccelerators) {
    const struct {
        std::string_view caption;
        std::string plain;
        char key;
    } cases[] = {
        {"&Cancel", "Cancel", 'c'}, {"取消(&C)", "取消", 'c'}, {"是(&Y)", "是", 'y'},
        {"&OK", "OK", 'o'},         {"Plain", "Plain", 0},     {"A&", "A", 0},
        {"(&x", "(x", 'x'},
    };
    // An "&" before a letter names that letter, in lower case, as the key. A trailing "&" names
    // none and is dropped, and "(&x" without a closing bracket keeps its bracket.
    for (const auto& c : cases) {
        EXPECT_EQ(plainCaption(c.caption), c.plain) << c.caption;
        EXPECT_EQ(acceleratorKey(c.caption), c.key) << c.caption;
    }
}

TEST(Messages, VersionDisplayPutsPointAfterTwoCharacters) {
    // The point goes after the first two characters: "V612" becomes "V6" + "." + "12".
    EXPECT_EQ(versionDisplay("V700"), "V7.00");
    EXPECT_EQ(versionDisplay("V612"), "V6.12");
    // Too short to split: shown as it is rather than read out of bounds.
    EXPECT_EQ(versionDisplay("V7"), "V7");
    EXPECT_EQ(versionDisplay(""), "");
}

TEST(Messages, OverwriteQuestionQuotesTheFileName) {
    EXPECT_EQ(overwriteQuestion(Lang::English, "a.dat"),
              "\"a.dat\"file will be Overwrite,Continue?");
    EXPECT_EQ(overwriteQuestion(Lang::Chinese, "a.dat"), "\"a.dat\"文件将被覆盖，是否继续？");
}

TEST(Messages, ModelMismatchNamesBothModels) {
    EXPECT_EQ(modelMismatch(Lang::English, "HB7210", "W614"),
              "Model type is wrong.\r\nPC:HB7210\r\nRadio:W614");
    EXPECT_EQ(modelMismatch(Lang::Chinese, "HB7210", "W614"),
              "机型类型错误。\r\nPC:HB7210\r\nRadio:W614");
}

TEST(Messages, CompletedTextFollowsTheKindOfTransfer) {
    EXPECT_EQ(completedText(true).in(Lang::English), "Read Data Completed.");
    EXPECT_EQ(completedText(false).in(Lang::English), "Write Data Completed.");
    EXPECT_EQ(completedText(false).in(Lang::Chinese), "写入数据完成。");
}

}  // namespace
}  // namespace hb::msg
