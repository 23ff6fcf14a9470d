#include "link/radio_ident.h"

#include <gtest/gtest.h>

#include "support/scripted_prompter.h"

namespace hb {
namespace {

using testing::ScriptedPrompter;

TEST(RadioIdent, DisplayNamesTrimTheCodeAndNameTheHB7210) {
    EXPECT_EQ(RadioModelDisplayName("KQ47"), "HB7210");
    EXPECT_EQ(RadioModelDisplayName(std::string("KQ47\0  ", 7)), "HB7210");
    EXPECT_EQ(RadioModelDisplayName("W614  "), "W614");
    EXPECT_EQ(RadioModelDisplayName("kq47"), "kq47");
    EXPECT_EQ(RadioModelDisplayName(""), "");
}

struct Case {
    const char* what;
    std::string radioModel;
    int radioBand;
    std::string firmware;
    bool writing;
    bool passes;
    const char* message;  // null when none
    Buttons buttons;
};

TEST(RadioIdent, OneMessageForTheFirstFailedTest) {
    const std::string question =
        "incompatible version. It may cause unknown error.To start the corresponding software "
        "version, or not?\r\nFirmware version is V6.00\r\nprogramming software is V7.00";
    const Case cases[] = {
        {"all match", "KQ47", 0, "V700", true, true, nullptr, Buttons::Ok},
        {"model code padded with NUL", std::string("KQ47", 4), 0, "V700", false, true, nullptr,
         Buttons::Ok},
        {"other band in a read", "KQ47", 1, "V700", false, true, nullptr, Buttons::Ok},
        {"other band in a write", "KQ47", 1, "V700", true, false, "Frequency band type is wrong.",
         Buttons::Ok},
        {"other model", "W614", 0, "V700", false, false,
         "Model type is wrong.\r\nPC:HB7210\r\nRadio:W614", Buttons::Ok},
        {"other model wins over everything", "W614", 1, "V600", true, false,
         "Model type is wrong.\r\nPC:HB7210\r\nRadio:W614", Buttons::Ok},
        {"unknown firmware", "KQ47", 0, "V600", false, false, question.c_str(), Buttons::YesNo},
        {"unknown firmware wins over the band", "KQ47", 1, "V600", true, false, question.c_str(),
         Buttons::YesNo},
    };
    for (const Case& c : cases) {
        AppState app;
        app.versions.FirmPairs = {{"V700", "V700"}, {"V600", "V600"}};
        app.id.DataVer = c.firmware;
        ScriptedPrompter prompter;
        prompter.answers = {Answer::No};
        RadioIdent radio{c.radioModel, 248, c.radioBand, c.firmware};
        const bool passed = CheckRadioIdent(app, radio, c.writing, prompter, nullptr);
        EXPECT_EQ(passed, c.passes) << c.what;
        if (c.message) {
            ASSERT_EQ(prompter.shown.size(), 1u) << c.what;
            EXPECT_EQ(prompter.shown[0].text, c.message) << c.what;
            EXPECT_EQ(prompter.shown[0].buttons, c.buttons) << c.what;
        } else {
            EXPECT_TRUE(prompter.shown.empty()) << c.what;
        }
    }
}

TEST(RadioIdent, YesToTheVersionQuestionStartsTheMatchingProgram) {
    AppState app;
    app.versions.FirmPairs = {{"V700", "V700"}};
    app.language.current = Lang::Chinese;
    app.id.DataVer = "V600";
    ScriptedPrompter prompter;
    prompter.answers = {Answer::Yes};
    std::string started;
    const bool passed = CheckRadioIdent(app, RadioIdent{"KQ47", 248, 0, "V600"}, false, prompter,
                                        [&](std::string_view v) { started = v; });
    EXPECT_FALSE(passed);
    EXPECT_EQ(started, "V600");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text.rfind("版本不兼容", 0), 0u);
}

}  // namespace
}  // namespace hb
