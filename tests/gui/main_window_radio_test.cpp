// The Program menu and Embedded Message of the main window, with the real radio commands,
// against a fake radio on the fake link with the virtual wait timer.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include <string>

#include "editors/channel_table_window.h"
#include "editors/local_info_window.h"
#include "editors/radio_info_window.h"
#include "gui/shell_fixture.h"
#include "gui/transfer_waits.h"
#include "lang/messages.h"
#include "shell/demo_radio.h"
#include "shell/link_commands.h"
#include "shell/startup.h"
#include "support/scoped_env.h"

namespace hb {
namespace {

using shell_testing::settle;
using shell_testing::ShellFixture;

class MainWindowRadioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        radio.memory = demoRadioMemory(shell.app.id, shell_testing::FixedClock().today());
        link.world[kPort] = testing::FakeLink::Port(true, &radio);
        MainWindow& window = shell.open();
        shell.app.settings.PortDevice = kPort;
        // Wired as the program wires them, on the fake link and timer.
        auto commandsMade =
            makeLinkCommands(window, shell.launcher, shell.settingsFile(), &link, &timer);
        commandsMade->setSettingsSearchEnabled(false);
        commands = commandsMade.get();
        window.setRadioCommands(std::move(commandsMade));
    }

    static constexpr const char* kPort = "/dev/ttyFAKE0";
    // Made before the window, whose commands run on them until it goes.
    testing::FakeTimer timer;
    testing::FakeLink link{timer};
    testing::FakeRadio radio;
    ShellFixture shell;
    // The per-user data folder, where the program keeps its backups of reads and writes.
    testing::ScopedEnv dataHome{"XDG_DATA_HOME", shell.dir.file("user-data")};
    testing::FakeLinkPump pump{link, timer};
    LinkCommands* commands = nullptr;
};

TEST_F(MainWindowRadioTest, ReadFromTheMenuReopensTheChannelTableOnTheRadiosChannels) {
    shell.trigger("mnuEmbeddedMsg");
    ASSERT_NE(shell.window->childWindow(child::kLocalInfo), nullptr);

    shell.trigger("mnuReadFromRadio");

    EXPECT_EQ(shell.prompter.texts(),
              (std::vector<std::string>{std::string(msg::ConfirmRead.en),
                                        std::string(msg::ReadCompleted.en)}));
    EXPECT_EQ(shell.window->childWindow(child::kLocalInfo), nullptr);
    EXPECT_NE(shell.window->childWindow(child::kChannelTable), nullptr);
    EXPECT_EQ(shell.window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(shell.caption(), "MV_3800ZETA[28.000000 - 29.700000 MHz][File Name:new.dat]");
    EXPECT_EQ(shell.app.doc.CurData.BandChCount[0], 9);
}

TEST_F(MainWindowRadioTest, AfterAReadTheCaptionIsTheProgramNameFormWhateverWasShownBefore) {
    // A save shows the model-name form with the file's name.
    shell.prompter.savePaths = {shell.dir.file("saved.dat")};
    shell.trigger("mnuFileSave");
    ASSERT_EQ(shell.caption(), "HB-7210[28.000000 - 29.700000 MHz][File Name:saved.dat]");

    shell.trigger("mnuReadFromRadio");
    EXPECT_EQ(shell.caption(), "MV_3800ZETA[28.000000 - 29.700000 MHz][File Name:new.dat]");
    // A relabelling keeps that form.
    shell.window->changeLanguage();
    EXPECT_EQ(shell.caption(), "MV_3800ZETA[28.000000 - 29.700000 MHz][File Name:new.dat]");
}

TEST_F(MainWindowRadioTest, WriteTakesTheLineStillBeingTyped) {
    shell.trigger("mnuEmbeddedMsg");
    auto* local = qobject_cast<LocalInfoWindow*>(shell.window->childWindow(child::kLocalInfo));
    ASSERT_NE(local, nullptr);
    QLineEdit* box = local->lineBox(0);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "TYPED NOT LEFT");

    shell.trigger("mnuWriteToRadio");

    EXPECT_EQ(shell.prompter.texts(),
              (std::vector<std::string>{std::string(msg::ConfirmWrite.en),
                                        std::string(msg::WriteCompleted.en)}));
    const std::string expected = "TYPED NOT LEFT\xFF";
    const std::string held(radio.memory.begin() + image::kMsgLine1,
                           radio.memory.begin() + image::kMsgLine1 + expected.size());
    EXPECT_EQ(held, expected);
}

TEST_F(MainWindowRadioTest, EmbeddedMessageShowsTheRadioInformation) {
    QString serial;
    testing::ModalWatch<RadioInfoWindow> watch(
        [&](RadioInfoWindow& w) { serial = w.boxText(RadioInfoWindow::SerialNo); });
    shell.trigger("mnuEMG");
    testing::runUntilIdle(*commands);
    EXPECT_EQ(serial, "DEMO-0000001");
    EXPECT_TRUE(shell.prompter.shown.empty());
}

}  // namespace
}  // namespace hb
