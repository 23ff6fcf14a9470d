// Read, write and radio information through the desktop program's windows, against a fake
// radio on the fake link with the virtual wait timer; the demonstration radio on its own
// terminal.
#include "shell/link_commands.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/version_table.h"
#include "editors/radio_info_window.h"
#include "gui/qt_app.h"
#include "gui/transfer_waits.h"
#include "lang/demo_texts.h"
#include "lang/doctor_texts.h"
#include "lang/link_texts.h"
#include "lang/messages.h"
#include "shell/demo_radio.h"
#include "shell/progress_window.h"
#include "support/link_fakes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

using testing::ByteVec;
using testing::qtApp;

// The device the fake radio answers on.
const std::string kRadioPort = "/dev/ttyFAKE0";

bool isBlockFrame(const ByteVec& f, std::uint8_t command, int address) {
    return f.size() >= 4 && f[0] == command && ((f[1] << 8) | f[2]) == address;
}

// The main window's part, as calls in order; each call notes the first message line of the
// record at that moment.
class RecordingWindows : public DocumentWindows {
  public:
    explicit RecordingWindows(const AppState& app) : app_(app) {}
    std::vector<std::string> calls;
    std::vector<std::string> line1AtCall;

    void closeChildWindows() override { note("closeChildWindows"); }
    void refreshMainTexts() override { note("refreshMainTexts"); }
    void showChannelTable() override { note("showChannelTable"); }
    void setCaption(const std::string&) override { note("setCaption"); }
    void changeLanguage() override { note("changeLanguage"); }
    void cascade() override { note("cascade"); }
    void documentReplaced() override { note("documentReplaced"); }

  private:
    void note(const std::string& call) {
        calls.push_back(call);
        line1AtCall.push_back(app_.doc.CurData.MsgLine1.code());
    }
    const AppState& app_;
};

class NoLauncher : public ProcessLauncher {
  public:
    bool startDetached(const std::string&) override { return false; }
    void exitNow() override {}
};

// Lets a test look at the windows while a message box is up.
class WatchingPrompter : public testing::ScriptedPrompter {
  public:
    std::function<void(std::string_view)> onAsk;
    Answer ask(std::string_view text, Buttons buttons, Icon icon) override {
        if (onAsk) onAsk(text);
        return ScriptedPrompter::ask(text, buttons, icon);
    }
};

constexpr Date kToday{2024, 5, 17};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LinkCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app.versions = builtInVersionTable();
        app.doc.CurData = builtInRecord(app.id, kToday);
        app.radioInfo = defaultRadioInfo(app.id, kToday);
        memory = demoRadioMemory(app.id, kToday);
    }

    // The radio with `memory` on its port, and the commands pointed at it.
    void startRadio() {
        radio.memory = memory;
        link.world[kRadioPort] = testing::FakeLink::Port(true, &radio);
        app.settings.PortDevice = kRadioPort;
        makeCommands();
    }

    // The radio leaves the answer to the request for one block out, once.
    void dropBlockOnce(int address) {
        link.tamper = [address, dropped = false](const ByteVec& f, ByteVec a) mutable {
            if (dropped || !isBlockFrame(f, frame::kRead, address)) return a;
            dropped = true;
            return ByteVec{};
        };
    }
    // The radio acknowledges one block once without storing it.
    void ignoreBlockOnce(int address) {
        link.tamper = [this, address, ignored = false](const ByteVec& f, ByteVec a) mutable {
            if (ignored || !isBlockFrame(f, frame::kWrite, address)) return a;
            ignored = true;
            std::copy_n(memory.begin() + address, f[3], radio.memory.begin() + address);
            return a;
        };
    }

    // The services the commands get unless a test says otherwise: the fake link, timer and
    // port list.
    LinkServices services() {
        return LinkServices{app,
                            prompter,
                            windows,
                            launcher,
                            dir.path() / "mysetup.ini",
                            nullptr,
                            [this] { events.push_back("commitEdits"); },
                            {},
                            &ports,
                            {},
                            &link,
                            &timer};
    }
    void makeCommands() { makeCommands(services()); }
    void makeCommands(std::function<void()> commitEdits) {
        LinkServices s = services();
        s.commitEdits = std::move(commitEdits);
        makeCommands(std::move(s));
    }
    // The commands before go first: going, they unhook their driver from the shared link and
    // timer.
    void makeCommands(LinkServices s) {
        commands.reset();
        commands = std::make_unique<LinkCommands>(std::move(s));
        commands->setSettingsSearchEnabled(false);
    }

    // What the progress window showed when the completion message came up.
    struct ProgressSeen {
        bool seen = false;
        bool visible = true;
        int value = -1;
        QString percent;
        std::string caption;
    };
    void watchProgressAt(const Text& message, ProgressSeen& seen) {
        prompter.onAsk = [this, &seen, message](std::string_view text) {
            events.emplace_back(text);
            ProgressWindow* w = commands->progressWindow();
            if (text != message.in(app.lang()) || !w) return;
            seen = {true, w->isVisible(), w->progress(), w->percentText(), w->caption()};
        };
    }

    QApplication& qt = qtApp();
    testing::TempDir dir;
    AppState app;
    WatchingPrompter prompter;
    RecordingWindows windows{app};
    NoLauncher launcher;
    RadioImage memory{};
    testing::FakeTimer timer;
    testing::FakeLink link{timer};
    testing::FakeRadio radio;
    testing::FakePorts ports;
    testing::FakeLinkPump pump{link, timer};
    std::unique_ptr<LinkCommands> commands;
    std::vector<std::string> events;
};

TEST_F(LinkCommandsTest, ReadFillsTheRecordThroughTheProgressWindow) {
    startRadio();
    app.doc.CurFileName = "/data/old.dat";
    app.doc.IsNewDoc = false;
    app.doc.CurData.MsgLine1.setWithNul("BEFORE");
    ProgressSeen seen;
    watchProgressAt(msg::ReadCompleted, seen);

    commands->readFromRadio();

    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{std::string(msg::ConfirmRead.en),
                                                          std::string(msg::ReadCompleted.en)}));
    ASSERT_TRUE(seen.seen);
    EXPECT_FALSE(seen.visible);  // taken down before the message
    EXPECT_EQ(seen.value, 100);
    EXPECT_EQ(seen.percent, "100%");
    EXPECT_EQ(seen.caption, "Read data from radio");
    EXPECT_EQ(commands->progressWindow(), nullptr);

    // The children closed while the record was the old one; then the edit history starts
    // again, and the main window relabels and opens the channel table.
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"closeChildWindows", "documentReplaced", "setCaption",
                                        "changeLanguage", "showChannelTable", "cascade"}));
    EXPECT_EQ(windows.line1AtCall.front(), "BEFORE");
    EXPECT_EQ(app.doc.CurData.MsgLine1.code(), "HB-7210 DEMO");
    EXPECT_EQ(app.doc.CurData.MsgLine2.code(), "SIMULATED RADIO");
    ASSERT_EQ(app.doc.CurData.BandChCount[0], 9);
    EXPECT_EQ(app.doc.CurData.slot(0, 9).ChNo, 9);
    EXPECT_EQ(app.doc.CurData.slot(0, 9).RxFre.code(), "29605000");
    EXPECT_EQ(app.doc.CurFileName, "new.dat");
    EXPECT_TRUE(app.doc.IsNewDoc);
    EXPECT_FALSE(commands->active());
}

TEST_F(LinkCommandsTest, WriteCommitsPendingEditsThenSendsTheRecord) {
    startRadio();
    app.doc.CurData.MsgLine1.setWithNul("OLD");
    // The editor's pending value reaches the record when the main window asks for it.
    makeCommands([this] {
        events.push_back("commitEdits");
        app.doc.CurData.MsgLine1.setWithNul("COMMITTED");
    });
    ProgressSeen seen;
    watchProgressAt(msg::WriteCompleted, seen);

    commands->writeToRadio();

    EXPECT_EQ(events, (std::vector<std::string>{"commitEdits", std::string(msg::ConfirmWrite.en),
                                                std::string(msg::WriteCompleted.en)}));
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.value, 100);
    EXPECT_EQ(seen.percent, "100%");
    EXPECT_EQ(seen.caption, "Write data to radio");
    // A write does not touch the windows or the document's name.
    EXPECT_TRUE(windows.calls.empty());

    RadioData sent = app.doc.CurData;
    RadioImage expected{};
    ClearRadioImage(expected);
    PackRadioImage(sent, expected);
    // The engine keeps the radio's identification answer in the image it sends.
    std::copy_n(memory.begin() + image::kIdentArea, frame::kIdentAnswerSize,
                expected.begin() + image::kIdentArea);
    // 0x0010-0x1DDF as packed; below and above as the radio had them.
    for (int a = 0; a < static_cast<int>(kImageSize); ++a) {
        const bool written = a >= 0x0010 && a < 0x1DE0;
        const std::uint8_t want = written ? expected[a] : memory[a];
        ASSERT_EQ(radio.memory[a], want) << "address " << a;
    }
}

TEST_F(LinkCommandsTest, TheWriteConfirmationsCheckBoxReadsTheRadioBackAndIsKept) {
    // The radio acknowledges the first block of message line 1 once without storing it.
    startRadio();
    ignoreBlockOnce(0x1DA0);
    app.doc.CurData.MsgLine1.setWithNul("CHECKED");
    prompter.checks = {true};

    commands->writeToRadio();

    EXPECT_EQ(prompter.checkLabels,
              (std::vector<std::string>{std::string(doctor::CheckWriteLabel.en)}));
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{std::string(msg::ConfirmWrite.en),
                                        std::string(msg::WriteCompleted.en),
                                        std::string(doctor::WriteCheckFailed.en)}));
    EXPECT_EQ(prompter.details.back(),
              "As written -> as the radio holds it:\n"
              "MsgLine1: \"CHECKED\" -> \"HB-7210 DEMO\" (address 0x1DA0)");
    EXPECT_FALSE(commands->active());
    EXPECT_TRUE(app.settings.VerifyAfterWrite);
    EXPECT_NE(readFile(dir.file("mysetup.ini")).find("VerifyAfterWrite=1"), std::string::npos);

    // The box starts ticked next time; the block is stored now.
    prompter.shown.clear();
    commands->writeToRadio();
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{std::string(msg::ConfirmWrite.en),
                                                          std::string(msg::WriteCompleted.en),
                                                          std::string(doctor::WriteChecked.en)}));
}

TEST_F(LinkCommandsTest, BackupsAreKeptOrTheirFailureToldWithoutStoppingTheTransfer) {
    startRadio();
    std::ofstream(dir.file("in-the-way")) << "a file, not a folder";
    const struct {
        const char* name;
        fs::path folder;
        bool kept;
    } cases[] = {
        {"kept", dir.path() / "user" / "backups", true},
        {"not kept", dir.path() / "in-the-way" / "backups", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkServices s = services();
        s.commitEdits = [] {};
        s.backupsFolder = c.folder;
        makeCommands(std::move(s));
        prompter.shown.clear();
        prompter.details.clear();
        commands->writeToRadio();
        commands->readFromRadio();

        std::vector<std::string> expected{
            std::string(msg::ConfirmWrite.en), std::string(msg::WriteCompleted.en),
            std::string(msg::ConfirmRead.en), std::string(msg::ReadCompleted.en)};
        if (!c.kept) {
            expected.insert(expected.begin() + 3, std::string(doctor::BackupNotKept.en));
            expected.insert(expected.begin() + 1, std::string(doctor::BackupNotKept.en));
            EXPECT_NE(prompter.details[1].find(c.folder.string()), std::string::npos)
                << prompter.details[1];
        }
        EXPECT_EQ(prompter.texts(), expected);
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(c.folder, ec))
            names.push_back(f.path().filename().string());
        ASSERT_EQ(names.size(), c.kept ? 2u : 0u);
        for (const char* kind : {"_read_", "_write_"})
            EXPECT_EQ(std::count_if(
                          names.begin(), names.end(),
                          [&](const std::string& n) { return n.find(kind) != std::string::npos; }),
                      c.kept ? 1 : 0)
                << kind;
    }
}

TEST_F(LinkCommandsTest, FailedTransfersLeaveTheRecordAndWindowsAlone) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::vector<Answer> answers;
        std::vector<std::string> texts;
    };
    const std::string confirm(msg::ConfirmRead.en);
    const std::string check(msg::CheckConnection.en);
    const Case cases[] = {
        {"confirmation cancelled", [] {}, {Answer::Cancel}, {confirm}},
        {"lost block, cancel",
         [this] { dropBlockOnce(0x0400); },
         {Answer::Ok, Answer::Cancel},
         {confirm, check}},
        {"model of another radio",
         [this] { radio.modelCode = "W614"; },
         {},
         {confirm, msg::modelMismatch(Lang::English, "HB7210", "W614")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link.tamper = nullptr;
        radio.modelCode = "KQ47";
        prompter.shown.clear();
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        windows.calls.clear();
        const RadioData before = app.doc.CurData;
        startRadio();
        c.fault();

        commands->readFromRadio();

        EXPECT_EQ(prompter.texts(), c.texts);
        EXPECT_EQ(app.doc.CurData, before);
        EXPECT_TRUE(windows.calls.empty());
        EXPECT_FALSE(commands->active());
        EXPECT_EQ(commands->progressWindow(), nullptr);
    }
}

TEST_F(LinkCommandsTest, LostBlockRetriedFromTheStartCompletesTheRead) {
    startRadio();
    dropBlockOnce(0x1000);
    prompter.answers = {Answer::Ok, Answer::Ok};
    int percentAtPrompt = -1;
    prompter.onAsk = [&](std::string_view text) {
        if (text == msg::CheckConnection.en && commands->progressWindow())
            percentAtPrompt = commands->progressWindow()->progress();
    };
    commands->readFromRadio();
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{std::string(msg::ConfirmRead.en),
                                                          std::string(msg::CheckConnection.en),
                                                          std::string(msg::ReadCompleted.en)}));
    EXPECT_GT(percentAtPrompt, 0);
    EXPECT_EQ(app.doc.CurData.MsgLine1.code(), "HB-7210 DEMO");
}

// Records the title of every progress window each time it changes.
class TitleRecorder : public QObject {
  public:
    explicit TitleRecorder(std::vector<std::string>& titles) : titles_(titles) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange)
            if (auto* w = qobject_cast<ProgressWindow*>(watched))
                if (titles_.empty() || titles_.back() != w->caption())
                    titles_.push_back(w->caption());
        return false;
    }

  private:
    std::vector<std::string>& titles_;
};

TEST_F(LinkCommandsTest, SearchFindsTheRadioOnAnotherPortAndStoresIt) {
    // The stored port has a device that never answers; the listed one has our radio.
    startRadio();
    const std::string silent = "/dev/ttyFAKE1";
    link.world[silent] = testing::FakeLink::Port(true, nullptr);
    app.settings.PortDevice = silent;
    ports.names = {kRadioPort};
    int portChanges = 0;
    LinkServices s = services();
    s.commitEdits = {};
    s.portChanged = [&] { ++portChanges; };
    // The search stays on: it is what finds the radio.
    commands.reset();
    commands = std::make_unique<LinkCommands>(std::move(s));
    // Every caption the progress window takes, however briefly: the search may find the
    // radio within a few milliseconds.
    std::vector<std::string> captions;
    TitleRecorder recorder(captions);
    qApp->installEventFilter(&recorder);

    commands->readFromRadio();

    EXPECT_EQ(prompter.texts().back(), msg::ReadCompleted.en);
    EXPECT_EQ(app.doc.CurData.MsgLine1.code(), "HB-7210 DEMO");
    EXPECT_EQ(app.settings.PortDevice, kRadioPort);
    EXPECT_EQ(portChanges, 1);
    const std::string settings = readFile((dir.path() / "mysetup.ini").string());
    EXPECT_NE(settings.find(kRadioPort), std::string::npos) << settings;
    EXPECT_NE(std::find(captions.begin(), captions.end(), std::string(port::SearchCaption.en)),
              captions.end());
    EXPECT_EQ(captions.back(), "Read data from radio");
}

TEST_F(LinkCommandsTest, PortThatCannotOpenShowsTheMessageAndNoWindow) {
    app.settings.PortDevice = dir.file("no-such-port");
    makeCommands();
    commands->readFromRadio();
    commands->writeToRadio();
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{std::string(msg::CannotOpenPort.en),
                                                          std::string(msg::CannotOpenPort.en)}));
    EXPECT_EQ(prompter.shown[0].icon, Icon::Error);
    EXPECT_FALSE(commands->active());
}

// Runs the radio-information read and returns the texts its window showed.
struct InfoShown {
    bool shown = false;
    std::vector<QString> boxes;
    QString radioType;
    QString band;
    QString caption;
};

InfoShown readRadioInformation(LinkCommands& commands) {
    InfoShown out;
    testing::ModalWatch<RadioInfoWindow> watch([&](RadioInfoWindow& w) {
        out.shown = true;
        for (int i = 0; i < RadioInfoWindow::kBoxes; ++i)
            out.boxes.push_back(w.boxText(static_cast<RadioInfoWindow::Box>(i)));
        out.radioType = w.radioTypeList()->currentText();
        out.band = w.bandList()->currentText();
        out.caption = w.windowTitle();
        // The port stays open while the window is up.
        EXPECT_TRUE(commands.active());
    });
    commands.readRadioInfo();
    testing::runUntilIdle(commands);
    return out;
}

TEST_F(LinkCommandsTest, RadioInformationWindowFilledFromARead) {
    // The seller in the Chinese code page, as a radio sold in China holds it.
    const std::uint8_t seller[] = {0xD5, 0xC5, 0xC8, 0xFD, 0xFF};
    std::copy(std::begin(seller), std::end(seller), memory.begin() + image::kRadioInfo + 0x80);
    app.language.current = Lang::Chinese;
    app.radioInfo.RiFirmVer = "V6.00";
    app.radioInfo.RiRadioType = "HB-7210";
    startRadio();
    EXPECT_FALSE(app.radioInfoRead);

    const InfoShown shown = readRadioInformation(*commands);

    ASSERT_TRUE(shown.shown);
    // From now on the print window offers the radio information.
    EXPECT_TRUE(app.radioInfoRead);
    using B = RadioInfoWindow;
    EXPECT_EQ(shown.caption, QString::fromUtf8("嵌入信息"));
    EXPECT_EQ(shown.boxes[B::AreaCode], "0595");
    EXPECT_EQ(shown.boxes[B::SerialNo], "DEMO-0000001");
    EXPECT_EQ(shown.boxes[B::MakeDate], "2024-05-17");
    EXPECT_EQ(shown.boxes[B::BatchCode], "DEMO-1");
    EXPECT_EQ(shown.boxes[B::UserCode], "001A");
    EXPECT_EQ(shown.boxes[B::DealerCode], "D-0001");
    EXPECT_EQ(shown.boxes[B::Seller], QString::fromUtf8("张三"));
    EXPECT_EQ(shown.boxes[B::RepairNote], "No repair: this radio is simulated.");
    // Not read from the radio.
    EXPECT_EQ(shown.boxes[B::FirmVer], "V6.00");
    EXPECT_EQ(shown.radioType, "HB-7210");
    EXPECT_EQ(shown.band, QString::fromStdString(app.id.BandText));
    // No confirmation, no completion message, and the record untouched.
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(app.radioInfo.RiSerialNo, "DEMO-0000001");
}

TEST_F(LinkCommandsTest, RadioInformationCancelledAfterNoAnswerShowsNoWindow) {
    startRadio();
    link.tamper = [](const ByteVec& f, ByteVec a) { return f == identifyFrame() ? ByteVec{} : a; };
    const RadioInfo before = app.radioInfo;
    prompter.answers = {Answer::Cancel};
    const InfoShown shown = readRadioInformation(*commands);
    EXPECT_FALSE(shown.shown);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(msg::CheckConnection.en)});
    EXPECT_EQ(app.radioInfo, before);
    EXPECT_FALSE(app.radioInfoRead);
}

TEST_F(LinkCommandsTest, DemonstrationRadioAnswersOnItsOwnTerminal) {
    app.paths.programDir = HB_PROGRAM_DIR;
    auto demo = startDemoRadio(app, prompter, kToday);
    ASSERT_TRUE(demo);
    EXPECT_EQ(app.settings.PortDevice, demo->device());
    // The system's serial port and timer.
    LinkServices s = services();
    s.link = nullptr;
    s.timer = nullptr;
    makeCommands(std::move(s));
    // The radio information is the shortest exchange at the paced speed of the line.
    const InfoShown shown = readRadioInformation(*commands);
    ASSERT_TRUE(shown.shown);
    EXPECT_EQ(shown.boxes[RadioInfoWindow::SerialNo], "DEMO-0000001");
    EXPECT_EQ(shown.boxes[RadioInfoWindow::Seller], "Demo Dealer");

    // The radio goes away with the object.
    const std::string device = demo->device();
    demo.reset();
    EXPECT_FALSE(std::filesystem::exists(device));
}

TEST_F(LinkCommandsTest, DemonstrationRadioThatCannotStartSaysWhy) {
    app.paths.programDir = dir.path().string();
    app.settings.PortDevice = "/dev/ttyS0";
    EXPECT_FALSE(startDemoRadio(app, prompter, kToday));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text.rfind(std::string(demo::CannotStart.en), 0), 0u);
    EXPECT_EQ(app.settings.PortDevice, "/dev/ttyS0");
}

}  // namespace
}  // namespace hb
