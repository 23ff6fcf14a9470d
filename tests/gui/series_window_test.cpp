// Program > Program Several Radios driven offscreen: the window runs the series on the desktop
// program's link driver, over a line of fake radios on the fake link with the virtual wait
// timer; the event loop carries the bytes and the waits, nothing waits on a clock.
#include "shell/series_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/output_files.h"
#include "data/version_table.h"
#include "gui/qt_app.h"
#include "gui/transfer_waits.h"
#include "lang/messages.h"
#include "lang/series_texts.h"
#include "shell/link_commands.h"
#include "support/radio_line.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

using testing::ByteVec;
using testing::Line;
using testing::LineRadio;

// The device name of the fake link's only port; SetUp puts the same name in the port setting, so
// the series looks for its radios on this port.
const std::string kRadioPort = "/dev/ttyFAKE0";
// Every row's time column and every log line use this fixed moment, which reaches the series
// through its clocks, so the tests can write the expected text out in full.
constexpr BackupTime kFinishedAt{2026, 12, 14, 9, 5, 3};

// A launcher that starts nothing: each start reports failure and exit does nothing, so no test
// here can end the process.
class NoLauncher : public ProcessLauncher {
  public:
    bool startDetached(const std::string&) override { return false; }
    void exitNow() override {}
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Turns one table row into text, with an empty string for a cell that has no item, so a whole row
// can be compared with a vector.
std::vector<std::string> rowOf(const QTableWidget& table, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < table.columnCount(); ++c) {
        const QTableWidgetItem* item = table.item(row, c);
        cells.push_back(item ? item->text().toStdString() : std::string());
    }
    return cells;
}

class SeriesWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The document is a built-in record that is saved as plan.dat and not new, so the window's
        // file field shows that path; the port setting names the fake port.
        app.versions = builtInVersionTable();
        app.doc.CurData = builtInRecord(app.id, {2024, 5, 17});
        app.doc.CurFileName = dir.file("plan.dat");
        app.doc.IsNewDoc = false;
        app.settings.PortDevice = kRadioPort;
    }

    // The radios of the line take the cable one after another, a pause of two polls between.
    void lineUp(std::vector<LineRadio> radios) {
        line = std::make_unique<Line>(std::move(radios), 2);
        testing::FakeLink::Port port(true);
        // Every frame the program sends goes to the line, which answers as the radio now on the
        // cable.
        port.responder = [this](const ByteVec& frame) { return line->answer(frame); };
        // The port is registered under the same name the settings hold, so opening the configured
        // port reaches it.
        link.world[kRadioPort] = port;
        // The commands get the fake ports, link and timer and a settings file in the temporary
        // folder, so no real device or installation is used.
        commands = std::make_unique<LinkCommands>(LinkServices{
            app, prompter, windows, launcher, dir.path() / "mysetup.ini", nullptr, {}, {},
            &ports, {}, &link, &timer,
            // Each radio's seconds on the virtual timer, its time of day fixed.
            SeriesClocks{[this] { return timer.now; }, [] { return kFinishedAt; }}});
        commands->setSettingsSearchEnabled(false);
        // Opens the series window, which the commands keep; seriesWindow() turns null once the
        // window is closed and deleted, and the closing tests rely on this.
        commands->programSeveralRadios();
        window = commands->seriesWindow();
    }

    // Runs the event loop, and with it the fake link and timer, until done says so; false when
    // it did not within a bound.
    bool runUntil(const std::function<bool()>& done) {
        // The bound of 200000 passes turns a series that never finishes into a failed assertion
        // instead of a test that hangs.
        for (int pass = 0; pass < 200000; ++pass) {
            if (done()) return true;
            settle();
        }
        // One last check after the final pass, so a condition that this pass met still counts.
        return done();
    }
    // One pass of the event loop, a window closed meanwhile deleted.
    static void settle() {
        QCoreApplication::processEvents();
        // processEvents alone does not carry out the deleteLater requests here, so they are sent
        // separately; without this a closed window would remain and seriesWindow() would not turn
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Row numbers count from one; a row is finished once its third column, the result, holds text,
    // and a row not added yet counts as unfinished.
    bool rowFinished(int number) {
        const QTableWidgetItem* result =
            window && window->table()->rowCount() >= number
                ? window->table()->item(number - 1, 2)
                : nullptr;
        return result && !result->text().isEmpty();
    }
    // A write block at this address went out to the radio.
    bool blockSent(int address) const {
        // Looks through every frame the fake link recorded; the tests wait for a block address to
        // know that a write is under way or complete.
        for (const auto& sent : link.sent)
            if (testing::blockAddress(sent.bytes) == address) return true;
        return false;
    }

    // Members are built in declaration order: the application first, the timer before the link
    // that takes it, and both before the pump.
    QApplication& qt = testing::qtApp();
    testing::TempDir dir;
    AppState app;
    testing::ScriptedPrompter prompter;
    NoDocumentWindows windows;
    NoLauncher launcher;
    testing::FakeTimer timer;
    testing::FakeLink link{timer};
    testing::FakePorts ports;
    testing::FakeLinkPump pump{link, timer};
    std::unique_ptr<Line> line;
    // Declared after the line and the fakes, so on teardown the commands are destroyed before the
    // objects they were given.
    std::unique_ptr<LinkCommands> commands;
    // The commands own this window, not the test.
    SeriesWindow* window = nullptr;
};

TEST_F(SeriesWindowTest, ThreeRadiosFillTheTableOneRowEach) {
    // The second radio reports another model, so it is refused while the first and third are
    // written.
    lineUp({{"SN-1"}, {"SN-2", "XX99"}, {"SN-3"}});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Program Several Radios");
    EXPECT_EQ(window->fileField()->text().toStdString(), app.doc.CurFileName);
    EXPECT_TRUE(window->startButton()->isEnabled());
    EXPECT_FALSE(window->stopButton()->isEnabled());
    // Info, verify and a log file are switched on, so the test can check that a run disables these
    // controls and that the log is written.
    window->infoSwitch()->setChecked(true);
    window->verifySwitch()->setChecked(true);
    window->logField()->setText(QString::fromStdString(dir.file("radios.csv")));

    window->startButton()->click();
    // The confirmation came first, once, and then the wait for a radio.
    ASSERT_EQ(prompter.texts(), std::vector<std::string>{std::string(msg::ConfirmWrite.en)});
    EXPECT_EQ(window->statusLine()->text().toStdString(), "Waiting for a radio on " + kRadioPort);
    EXPECT_FALSE(window->startButton()->isEnabled());
    EXPECT_TRUE(window->stopButton()->isEnabled());
    EXPECT_FALSE(window->logField()->isEnabled());
    EXPECT_FALSE(window->infoSwitch()->isEnabled());

    // Waiting on the result cell lets the event loop drive the fake radio through the first write
    // and verify.
    ASSERT_TRUE(runUntil([&] { return rowFinished(1); }));
    EXPECT_EQ(window->statusLine()->text().toStdString(), "Radio 1 done: connect the next one");
    ASSERT_TRUE(runUntil([&] { return rowFinished(3); }));
    // Waiting for a fourth radio that does not come: Stop ends the series at once.
    EXPECT_TRUE(window->stopButton()->isEnabled());
    window->stopButton()->click();
    // Stop pressed while waiting, with no radio being written, ends the series at once, without
    // another pass of the loop.
    EXPECT_FALSE(commands->active());

    const QTableWidget& table = *window->table();
    ASSERT_EQ(table.rowCount(), 3);
    const std::string at = "2026-12-14 09:05:03";
    EXPECT_EQ(rowOf(table, 0), (std::vector<std::string>{"1", "SN-1", "done", at}));
    // A refused radio leaves its serial number blank and gives the model mismatch as its result.
    EXPECT_EQ(rowOf(table, 1),
              (std::vector<std::string>{
                  "2", "", "refused: Model type is wrong. PC:HB7210 Radio:XX99", at}));
    EXPECT_EQ(rowOf(table, 2), (std::vector<std::string>{"3", "SN-3", "done", at}));
    EXPECT_EQ(window->statusLine()->text().toStdString(), "2 done, 1 refused, 0 failed");
    EXPECT_TRUE(window->startButton()->isEnabled());
    EXPECT_FALSE(window->stopButton()->isEnabled());
    EXPECT_TRUE(window->logField()->isEnabled());
    // No box per radio: the verify's outcome and the refusal are in the rows.
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(msg::ConfirmWrite.en)});

    // The log holds the three radios as the command line logs them.
    const std::string log = readFile(dir.file("radios.csv"));
    EXPECT_NE(log.find(",SN-1,HB7210,"), std::string::npos) << log;
    EXPECT_NE(log.find(",,XX99,"), std::string::npos) << log;
    EXPECT_NE(log.find(",SN-3,HB7210,"), std::string::npos) << log;
    // Four line ends for three radios: the log holds one line besides the radio rows.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << log;

    // The window closes when nothing runs.
    window->closeButton()->click();
    // The window is deleted later, so the loop is settled before checking that it is gone.
    settle();
    EXPECT_EQ(commands->seriesWindow(), nullptr);
}

TEST_F(SeriesWindowTest, StopWhileARadioIsWrittenFinishesThatRadioThenEnds) {
    lineUp({{"SN-1"}, {"SN-2"}});
    window->startButton()->click();
    // A write block at 0x0100 going out shows that the first radio is being written when Stop is
    // pressed.
    ASSERT_TRUE(runUntil([&] { return blockSent(0x0100); }));
    window->stopButton()->click();
    // Stop pressed during a write only announces the end; Start and Stop stay disabled until that
    // radio is finished.
    EXPECT_EQ(window->statusLine()->text().toStdString(),
              "The series stops after the radio being written.");
    EXPECT_FALSE(window->stopButton()->isEnabled());
    EXPECT_FALSE(window->startButton()->isEnabled());

    ASSERT_TRUE(runUntil([&] { return !commands->active(); }));
    // SN-2 never got its turn, so only one row exists.
    ASSERT_EQ(window->table()->rowCount(), 1);
    EXPECT_EQ(rowOf(*window->table(), 0)[2], "done");
    // The last radio calls for no next one.
    EXPECT_EQ(window->statusLine()->text().toStdString(), "1 done, 0 refused, 0 failed");
    EXPECT_TRUE(window->startButton()->isEnabled());
    EXPECT_FALSE(window->stopButton()->isEnabled());
}

TEST_F(SeriesWindowTest, ClosingWhileARadioIsWrittenWaitsForItAndClosingWhileWaitingDoesNot) {
    // Each pass builds a new line, port and commands through lineUp, replacing those of the pass
    // before.
    for (const bool writing : {true, false}) {
        SCOPED_TRACE(writing ? "writing" : "waiting");
        lineUp({{"SN-1"}, {"SN-2"}});
        window->startButton()->click();
        if (writing) {
            ASSERT_TRUE(runUntil([&] { return blockSent(0x0100); }));
        }
        // close() is called on the window itself, as the window manager would do, not through the
        // Close button.
        window->close();
        settle();
        if (writing) {
            // Still there, saying so, until the radio is finished.
            ASSERT_NE(commands->seriesWindow(), nullptr);
            EXPECT_TRUE(commands->seriesWindow()->isVisible());
            EXPECT_EQ(window->statusLine()->text().toStdString(),
                      "The series stops after the radio being written.");
            ASSERT_TRUE(runUntil([&] { return commands->seriesWindow() == nullptr; }));
            EXPECT_TRUE(blockSent(0x1DD0)) << "the radio was written to its end";
        }
        // In the waiting pass the close ended the series at once, without running the loop.
        EXPECT_FALSE(commands->active());
        EXPECT_EQ(commands->seriesWindow(), nullptr);
    }
}

TEST_F(SeriesWindowTest, ALogThatWouldReplaceTheDocumentIsRefusedBeforeAnythingIsSent) {
    // The document file exists with known content, so any overwrite would show.
    std::ofstream(app.doc.CurFileName) << "plan";
    lineUp({{"SN-1"}});
    window->logField()->setText(QString::fromStdString(app.doc.CurFileName));
    window->startButton()->click();
    // Only the clash message appears; the write confirmation is never reached.
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The expected text comes from the same clash check that the program runs on the document
    // path.
    EXPECT_EQ(prompter.shown[0].text, fileClashText(*chosenOutputClash(app, app.doc.CurFileName),
                                                    Lang::English));
    EXPECT_TRUE(link.sent.empty());
    EXPECT_TRUE(window->startButton()->isEnabled());
    EXPECT_EQ(readFile(app.doc.CurFileName), "plan");
}

TEST_F(SeriesWindowTest, ALogThatCannotBeWrittenEndsTheSeriesAfterItsRadio) {
    // A folder named like the log file makes opening the log for writing fail.
    fs::create_directories(dir.path() / "folder.csv");
    lineUp({{"SN-1"}, {"SN-2"}});
    window->logField()->setText(QString::fromStdString(dir.file("folder.csv")));
    window->startButton()->click();
    ASSERT_TRUE(runUntil([&] { return !commands->active(); }));
    // The first radio is written before the log is found to be unwritable, so its row exists and
    // SN-2 is never started.
    EXPECT_EQ(window->table()->rowCount(), 1);
    EXPECT_EQ(window->statusLine()->text().toStdString(), "1 done, 0 refused, 0 failed");
    // The first message is the write confirmation and the second is the log error.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, "The log file " + dir.file("folder.csv") + " cannot be written.");
}

TEST_F(SeriesWindowTest, DecliningTheConfirmationLeavesTheWindowAsBefore) {
    lineUp({{"SN-1"}});
    // The scripted prompter answers Cancel to the confirmation, so the click should change
    // nothing.
    prompter.answers = {Answer::Cancel};
    window->startButton()->click();
    EXPECT_FALSE(commands->active());
    EXPECT_TRUE(link.sent.empty());
    EXPECT_TRUE(window->statusLine()->text().isEmpty());
    EXPECT_TRUE(window->startButton()->isEnabled());
    EXPECT_EQ(window->table()->rowCount(), 0);
}

TEST_F(SeriesWindowTest, OpensInTheInterfaceLanguage) {
    // The language is set before lineUp because the window takes its texts when it is created.
    app.language.current = Lang::Chinese;
    lineUp({{"SN-1"}});
    EXPECT_EQ(window->windowTitle().toStdString(), "编程多台对讲机");
    EXPECT_EQ(window->startButton()->text().toStdString(), "开始");
    EXPECT_EQ(window->table()->horizontalHeaderItem(1)->text().toStdString(), "序列号");
    // applyTexts relabels the open window without building a new one.
    window->applyTexts(Lang::English);
    EXPECT_EQ(window->windowTitle().toStdString(), "Program Several Radios");
    EXPECT_EQ(window->verifySwitch()->text().toStdString(), "Verify");
}

}  // namespace
}  // namespace hb
