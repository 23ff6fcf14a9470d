// hb7210ctl print: the printout of a data file as a PDF file.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "cli/verbs.h"
#include "support/document_fakes.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

using testing::FixedClock;
using testing::pdfPages;
using testing::RecordingLauncher;
using testing::squeezedLines;
using testing::TempDir;

// new makes the data file in the constructor, and print reads it.
const Verb kVerbs[] = {kNewVerb, kPrintVerb};

// Matches whole lines of the squeezed page text, so a title does not match inside a longer line.
bool hasLine(const std::string& text, const std::string& line) {
    const auto lines = squeezedLines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Runs the verbs in-process, as the executable does, with a GUI application for the layout.
class PrintVerbTest : public ::testing::Test {
  protected:
    // Creates a GUI application once for the whole process, which the print layout needs. It uses
    // the offscreen platform unless one is already chosen, so no display is needed. The program
    // root gets a Version.ini and new makes shop.dat before each test.
    PrintVerbTest() {
        if (!QCoreApplication::instance()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            // Static because Qt requires argc and argv to stay valid for the application's whole
            // lifetime.
            static int argc = 1;
            static char name[] = "tests_cli";
            static char* argv[] = {name, nullptr};
            // Never deleted; the one application serves every later test in the process.
            static auto* app = new QGuiApplication(argc, argv);
            (void)app;
        }
        dir.write("root/Version.ini",
                  "[Version]\nCurrentVersion=V700\nSoftVersionCount=1\nFirmVersionCount=1\n"
                  "[Soft]\nVersion0=V700\n[Firm]\nFirm0=V700V700\n");
        EXPECT_EQ(run({"new", "-o", data}), 0) << err.str();
    }

    // Clears both streams, gives empty standard input, and puts --root before the caller's
    // arguments. It then runs the CLI with the fixed clock, locale, program folder root/V700 and
    // recording launcher.
    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        std::istringstream in;
        args.insert(args.begin(), {"--root", dir.file("root")});
        return runCli(args, kVerbs, {in, out, err},
                      {clock, locale, dir.file("root/V700"), launcher});
    }

    TempDir dir;
    const std::string data = dir.file("shop.dat");
    const std::string pdf = dir.file("shop.pdf");
    // The fixed date is the print date the header line is checked for.
    FixedClock clock{{2025, 2, 3}};
    SystemLocale locale{std::nullopt, "en_US"};
    RecordingLauncher launcher;
    std::ostringstream out, err;
};

TEST_F(PrintVerbTest, WritesTheChosenItemsInTheChosenLanguage) {
    // Chinese output of group B's channel 1 and the local information on Letter paper gives one
    // page. Group A and the option features must be left out.
    ASSERT_EQ(run({"--lang", "zh", "print", data, "-o", pdf, "--items", "channels,local", "--group",
                   "b", "--range", "1-1", "--page", "letter"}),
              0)
        << err.str();
    EXPECT_EQ(err.str(), "");
    const auto pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const std::string& text = pages[0];
    EXPECT_TRUE(hasLine(text, "HB_7210 对讲机编程信息"));
    EXPECT_TRUE(hasLine(text, "文件名 shop.dat 打印日期 2025-02-03"));
    EXPECT_TRUE(hasLine(text, "信道信息组 B"));
    // The start-up document's channel 1 of group B, in Chinese list texts.
    EXPECT_TRUE(hasLine(text, "1 28.145000 28.145000 添加 Off Off")) << text;
    EXPECT_TRUE(hasLine(text, "本机信息"));
    EXPECT_EQ(text.find("信道信息组 A"), std::string::npos);
    EXPECT_EQ(text.find("可选功能"), std::string::npos);
    // pdfPageSize's description names the paper, so a substring test is enough.
    EXPECT_NE(testing::pdfPageSize(pdf).find("(letter)"), std::string::npos);

    // By default: every group, the option features and the local information, on A4.
    ASSERT_EQ(run({"print", data, "-o", pdf}), 0) << err.str();
    std::string all;
    for (const std::string& page : pdfPages(pdf)) all += page;
    for (const char* title : {"Channel Information Group A", "Channel Information Group F",
                              "Option Features", "Local Information"})
        EXPECT_TRUE(hasLine(all, title)) << title;
    // The embedded message is not among the default items, and "message" is refused as an item
    // below.
    EXPECT_EQ(all.find("Embedded Message"), std::string::npos);
    EXPECT_NE(testing::pdfPageSize(pdf).find("(A4)"), std::string::npos);
}

TEST_F(PrintVerbTest, WrongChoicesExitWithTwoAndLeaveTheOldFile) {
    // An existing PDF whose content must still be "old" after every refused call.
    dir.write("shop.pdf", "old");
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--items", "message"}, "Unknown print item (use channels, options, local): message"},
        {{"--items", ""}, "Please select printing items."},
        {{"--group", "G"}, "Unknown group (use A to F or all): G"},
        {{"--range", "0-5"}, "Start and End must be channel numbers from 1 to 60."},
        {{"--range", "5-61"}, "Start and End must be channel numbers from 1 to 60."},
        {{"--range", "7"}, "Start and End must be channel numbers from 1 to 60."},
        {{"--range", "9-3"}, "Start must not be greater than End."},
        {{"--page", "a3"}, "Unknown page size (use a4 or letter): a3"},
        {{"--lang", "zh", "--range", "9-3"}, "开始不能大于结束。"},
        {{"--range"}, "--range needs a value"},
    };
    // --lang is a program option, so it is moved before the verb; every other option follows the
    // verb. Each case has at least one option, so the first is always there to inspect.
    for (const auto& c : cases) {
        std::vector<std::string> args;
        auto options = c.options.begin();
        if (*options == "--lang") {
            args = {*options, *(options + 1)};
            options += 2;
        }
        args.insert(args.end(), {"print", data, "-o", pdf});
        args.insert(args.end(), options, c.options.end());
        EXPECT_EQ(run(args), 2) << c.message;
        // The message comes first, then the print verb's usage.
        EXPECT_EQ(err.str().rfind("hb7210ctl: " + c.message + "\nusage: hb7210ctl print", 0), 0u)
            << err.str();
    }
    // Without -o, or without the data file operand, the call is wrong usage.
    EXPECT_EQ(run({"print", data}), 2);
    EXPECT_EQ(run({"print", "-o", pdf}), 2);
    // The printout never replaces the data file it comes from.
    EXPECT_EQ(run({"print", data, "-o", data}), 2);
    EXPECT_NE(err.str().find("hb7210ctl: \"" + data + "\" is the same file as the input"),
              std::string::npos)
        << err.str();
    // The data file keeps its full record size, so it was not overwritten.
    EXPECT_EQ(std::filesystem::file_size(data), kRecordSize);
    EXPECT_EQ(dir.read("shop.pdf"), "old");
}

// A file that cannot be opened gives status 1 and only its message, with no usage text and no PDF.
TEST_F(PrintVerbTest, AFileThatDoesNotOpenGivesItsMessageAndStatusOne) {
    // A file too short to be a data record, which print reports as an unknown version.
    dir.write("short.dat", "V700abc");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {dir.file("missing.dat"),
         "file error.\n" + dir.file("missing.dat") + ": no such file or folder\n"},
        {dir.file("short.dat"), "Fail to start the software. This version does not exist.\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run({"print", c.file, "-o", pdf}), 1);
        EXPECT_EQ(err.str(), c.message);
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

// The built executable makes its own GUI application for printing, without a display.
TEST(PrintProgram, PrintsFromTheBuildWithoutADisplay) {
    TempDir dir;
    // HB_PROGRAM_DIR is defined by the build and locates the built executable.
    const QString program = QStringLiteral(HB_PROGRAM_DIR "/hb7210ctl");
    const QString data = QString::fromStdString(dir.file("n.dat"));
    const std::string pdf = dir.file("n.pdf");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the platform choice and both display variables removed, printing succeeds only if the
    // program sets up its own display-free application.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(program, {"--lang", "en", "new", "-o", data});
    // Up to 30 seconds for each run of the program.
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0);
    // Only the option features are printed, so the first page should show the timeout timer value
    // from the document that new made.
    p.start(program, {"--lang", "en", "print", data, "-o", QString::fromStdString(pdf), "--items",
                      "options"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const auto pages = pdfPages(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(hasLine(pages[0], "Time Out Timer(TOT)[s] 60"));
}

}  // namespace
}  // namespace hb
