// `hb7210 FILE`: the whole desktop program starts on a temporary root, the splash hands over,
// and the file named on the command line opens through File > Open's checks and message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/document.h"
#include "data/record_layout.h"
#include "gui/shell_fixture.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"
#include "shell/startup.h"
#include "support/scoped_env.h"

namespace hb {
namespace {

// Closes every message box as soon as it is shown, keeping its text, so that no test can hang
// on a box it did not expect.
class BoxCloser {
  public:
    BoxCloser() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start();
    }
    std::vector<std::string> texts;

  private:
    QTimer timer_;
};

struct StartedProgram {
    QApplication& qt = hb::testing::qtApp();
    hb::testing::TempDir root;
    hb::testing::TempDir home;
    // The per-user settings (window geometry) go to a folder of the test's own.
    hb::testing::ScopedEnv config{"XDG_CONFIG_HOME", home.path().string()};
    std::unique_ptr<DesktopProgram> program;
    BoxCloser boxes;

    // Starts the program with FILE and lets the splash hand over at a click.
    void start(const std::string& file, Lang lang) {
        StartupOptions options;
        options.root = root.path().string();
        options.lang = lang;
        options.file = file;
        program = std::make_unique<DesktopProgram>(options);
        ASSERT_TRUE(program->start());
        QTest::mouseClick(program->splash()->picture(), Qt::LeftButton);
        shell_testing::settle();
        ASSERT_NE(program->mainWindow(), nullptr);
    }
    // Closes the main window without asking about changes, as the user leaves the program.
    void close() {
        if (program && program->mainWindow()) {
            program->app().doc.FileData = program->app().doc.CurData;
            program->mainWindow()->close();
        }
        program.reset();
        shell_testing::settle();
    }
    ~StartedProgram() { close(); }
};

RadioData markedRecord(const std::string& marker) {
    ModelIdentity id;
    RadioData record = builtInRecord(id, shell_testing::FixedClock().today());
    record.MsgLine1.set(marker);
    packModelBlock(record, id);
    return record;
}

TEST(OpenAtStartup, AGoodFileBecomesTheDocument) {
    StartedProgram run;
    const std::string path = run.root.file("club.dat");
    run.root.write("club.dat", encodeRecord(markedRecord("CLUB")));
    run.start(path, Lang::English);

    const AppState& app = run.program->app();
    EXPECT_TRUE(run.boxes.texts.empty());
    EXPECT_EQ(app.doc.CurFileName, path);
    EXPECT_FALSE(app.doc.IsNewDoc);
    EXPECT_EQ(app.doc.CurData.MsgLine1.code(), "CLUB");
    EXPECT_NE(run.program->mainWindow()->windowTitle().toStdString().find("club.dat"),
              std::string::npos);
    EXPECT_NE(run.program->mainWindow()->childWindow(child::kChannelTable), nullptr);
    run.close();
    // The geometry went to the per-user folder of this test, not the real one.
    EXPECT_TRUE(std::filesystem::exists(run.home.path() / "HB-7210" / "MV_3800ZETA.conf"));
}

TEST(OpenAtStartup, ARefusedFileShowsTheOpenMessageAndKeepsTheFirstDocument) {
    std::string longer(encodeRecord(markedRecord("LONG")).size() + 1, '\0');
    longer.replace(0, 4, "V700");
    const struct {
        const char* name;
        std::string content;  // empty: no such file
        Lang lang;
        std::string message;
    } cases[] = {
        {"spaced.dat", "V70 and more", Lang::English, "Unknown version Of DataFile!"},
        {"lower.dat", "v700 and more", Lang::Chinese, "未能识别的数据版本!"},
        {"longer.dat", longer, Lang::English,
         "Fail to start the software. This version does not exist."},
        {"missing.dat", "", Lang::English, "file error."},
    };
    for (const auto& c : cases) {
        StartedProgram run;
        const std::string path = run.root.file(c.name);
        if (!c.content.empty()) run.root.write(c.name, c.content);
        run.start(path, c.lang);

        const AppState& app = run.program->app();
        EXPECT_EQ(run.boxes.texts, std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(app.doc.CurFileName, "new.dat") << c.name;
        EXPECT_TRUE(app.doc.IsNewDoc) << c.name;
        // As after a start without a file: the channel table is open on the first document.
        const MainWindow& window = *run.program->mainWindow();
        EXPECT_NE(window.childWindow(child::kChannelTable), nullptr) << c.name;
        EXPECT_EQ(window.mdiArea()->subWindowList().size(), 1) << c.name;
        // The refused file is left as it was.
        if (!c.content.empty()) {
            EXPECT_EQ(run.root.read(c.name), c.content) << c.name;
        }
    }
}

}  // namespace
}  // namespace hb
