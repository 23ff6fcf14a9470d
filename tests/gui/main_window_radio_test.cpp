// The main window's Program menu against the simulated radio on a pseudo-terminal, with the
// radio commands wired as the desktop program wires them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <fstream>

#include "e2e/process.h"
#include "editors/channel_table_window.h"
#include "editors/local_info_window.h"
#include "gui/shell_fixture.h"
#include "link/radio_image.h"
#include "shell/demo_radio.h"
#include "shell/link_commands.h"
#include "shell/startup.h"

namespace hb {
namespace {

using shell_testing::settle;
using shell_testing::ShellFixture;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class MainWindowRadio : public ::testing::Test {
  protected:
    void SetUp() override {
        const RadioImage memory = demoRadioMemory(f.app.id, shell_testing::FixedClock().today());
        std::ofstream(memoryFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(memory.data()), memory.size());
        radio = std::make_unique<hb::testing::SimulatedRadio>(
            f.dir.path(), "radio",
            std::vector<std::string>{"--load", memoryFile(), "--save", memoryFile()});
        ASSERT_TRUE(radio->ready());
        f.app.settings.PortDevice = radio->device();
        MainWindow& w = f.open();
        auto link = makeLinkCommands(w, f.launcher, f.settingsFile());
        link->setSettingsSearchEnabled(false);
        f.radio = nullptr;
        w.setRadioCommands(std::move(link));
    }

    std::string memoryFile() const { return f.dir.file("memory.bin"); }

    ShellFixture f;
    std::unique_ptr<hb::testing::SimulatedRadio> radio;
};

TEST_F(MainWindowRadio, ReadFromTheMenuReopensTheChannelTableWithTheRadiosChannels) {
    MainWindow& w = *f.window;
    QPointer<QWidget> before = w.childWindow(child::kChannelTable);
    f.trigger("mnuOptFeature");

    f.trigger("mnuReadFromRadio");

    EXPECT_EQ(f.prompter.texts(),
              (std::vector<std::string>{"Read data from radio.\r\nDo you wish continue?",
                                        "Read Data Completed."}));
    EXPECT_FALSE(before);
    EXPECT_EQ(w.childWindow(child::kOptFeatures), nullptr);
    auto* table = qobject_cast<ChannelTableWindow*>(w.childWindow(child::kChannelTable));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->grid()->item(8, 1)->text().toStdString(), "29.605000");
    EXPECT_EQ(f.app.doc.CurData.MsgLine1.code(), "HB-7210 DEMO");
    EXPECT_TRUE(f.app.doc.IsNewDoc);
    EXPECT_TRUE(hasUnsavedChanges(f.app.doc));  // a read takes no snapshot
}

TEST_F(MainWindowRadio, WriteStoresTheLineBeingTypedBeforeSending) {
    MainWindow& w = *f.window;
    w.showChildWindow(child::kLocalInfo);
    auto* local = qobject_cast<LocalInfoWindow*>(w.childWindow(child::kLocalInfo));
    ASSERT_NE(local, nullptr);
    local->lineBox(0)->setFocus();
    local->lineBox(0)->clear();
    QTest::keyClicks(local->lineBox(0), "TYPED");

    f.trigger("mnuWriteToRadio");

    EXPECT_EQ(f.prompter.texts(),
              (std::vector<std::string>{"Write data to radio.\r\nDo you wish continue?",
                                        "Write Data Completed."}));
    EXPECT_EQ(f.app.doc.CurData.MsgLine1.code(), "TYPED");
    std::string saved;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            saved = readFile(memoryFile());
            return saved.size() == kImageSize && saved.compare(image::kMsgLine1, 5, "TYPED") == 0;
        },
        5000));
}

}  // namespace
}  // namespace hb
