/*
 * Tests hb7210ctl run in-process through CliRig, and also runs the built executable once. Each
 * fixture differs only in the verb table it hands to CliRig: CliTest has new, check and dump,
 * WriteCliTest has write, and BackupsCliTest has backups. Each call to run clears out and err
 * first, so the checks that follow a call see only that call's text. The exit statuses checked are
 * 0 for success or help, 1 for a refusal and 2 for wrong usage.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "cli/verbs.h"
#include "cli_rig.h"
#include "data/record_layout.h"
#include "support/fifo_writer.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace hb {
namespace {

using testing::FixedClock;
using testing::RecordingLauncher;
using testing::TempDir;

// Only these verbs exist for CliTest, so any other verb name is refused as an unknown verb.
const Verb kVerbs[] = {kNewVerb, kCheckVerb, kDumpVerb};

// Runs hb7210ctl in-process against a temporary installation root.
class CliTest : public testing::CliRig {
  protected:
    CliTest() : CliRig(kVerbs) {}
};

TEST_F(CliTest, NewThenDumpGivesTheStartupRecord) {
    const std::string file = dir.file("a.dat");
    // Streaming err.str() into the assertion shows the program's message when the status is not 0.
    ASSERT_EQ(run({"--root", root(), "new", "-o", file}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string bytes = dir.read("a.dat");
    // new writes exactly one record, kRecordSize bytes long.
    ASSERT_EQ(bytes.size(), kRecordSize);

    ASSERT_EQ(run({"--root", root(), "dump", file}), 0) << err.str();
    const std::string json = out.str();
    EXPECT_NE(json.find("\"RxFre\": \"28145000\""), std::string::npos);
    EXPECT_NE(json.find("\"MakeDate\": \"20240131\""), std::string::npos);
    EXPECT_NE(json.find("\"ModelCode\": \"KQ47\\u0000 \""), std::string::npos);

    // A file that passes check gives no output on either stream.
    EXPECT_EQ(run({"--root", root(), "check", file}), 0);
    EXPECT_EQ(out.str() + err.str(), "");
}

TEST_F(CliTest, NewUsesTheTemplateOfTheBandType) {
    RadioData r;
    r.MsgLine1.set("FROM TEMPLATE");
    r.Model.BandType = 1;
    // The template lives under root/V700/Init, and its name starts with the band type "1_"; --band
    // 1 picks it.
    dir.write("root/V700/Init/1_HB-7210_New.dat", encodeRecord(r));
    ASSERT_EQ(run({"--root", root(), "new", "--band", "1", "-o", dir.file("b.dat")}), 0);
    ASSERT_EQ(run({"--root", root(), "dump", dir.file("b.dat")}), 0);
    EXPECT_NE(out.str().find("\"MsgLine1\": \"FROM TEMPLATE"), std::string::npos);
    EXPECT_NE(out.str().find("\"BandType\": 1"), std::string::npos);
    // Band 0 has no template here: the built-in record.
    ASSERT_EQ(run({"--root", root(), "new", "-o", dir.file("c.dat")}), 0);
    ASSERT_EQ(run({"--root", root(), "dump", dir.file("c.dat")}), 0);
    EXPECT_EQ(out.str().find("FROM TEMPLATE"), std::string::npos);
}

TEST_F(CliTest, RefusalsPrintTheProgramsMessageInTheChosenLanguage) {
    // The right length but a "V650" prefix leads to the incompatible-version question and not to
    // an unknown-version refusal.
    dir.write("v650.dat", std::string("V650") + std::string(kRecordSize - 4, '\0'));
    // The right prefix but far too short: refused with the "version does not exist" message.
    dir.write("short.dat", "V700abc");
    // A lowercase prefix is not recognised at all.
    dir.write("bad.dat", "v700");
    // A FIFO checks that new does not replace a non-regular file and that check refuses it instead
    // of reading from it.
    ASSERT_EQ(::mkfifo(dir.file("fifo.dat").c_str(), 0666), 0);
    const testing::FifoWriter writer(dir.path() / "fifo.dat");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"check", dir.file("bad.dat")}, "Unknown version Of DataFile!\n"},
        {{"--lang", "zh", "check", dir.file("bad.dat")}, "未能识别的数据版本!\n"},
        {{"check", dir.file("short.dat")},
         "Fail to start the software. This version does not exist.\n"},
        // "file error." and, on the line below, why.
        {{"dump", dir.file("missing.dat")},
         "file error.\n" + dir.file("missing.dat") + ": no such file or folder\n"},
        {{"--lang", "zh", "dump", dir.file("missing.dat")},
         "文件错误。\n" + dir.file("missing.dat") + ": 文件或文件夹不存在\n"},
        // Answered No: the question only, nothing started.
        {{"check", dir.file("v650.dat")},
         "incompatible version. It may cause unknown error.To start the corresponding software "
         "version, or not?\nDataFile version is V6.50\nprogramming software is V7.00\n"},
        {{"new", "-o", dir.file("no/such/folder/x.dat")},
         "file error.\n" + dir.file("no/such/folder/x.dat") + ": no such file or folder\n"},
        // Neither replaced by a save nor waited on by a check.
        {{"new", "-o", dir.file("fifo.dat")},
         "file error.\n" + dir.file("fifo.dat") + ": not a regular file\n"},
        {{"check", dir.file("fifo.dat")},
         "file error.\n" + dir.file("fifo.dat") + ": not a regular file\n"},
    };
    // Each case gets "--root" and the rig's root put in front. It must exit 1, print its exact
    // message on err and print nothing on out. args.back() labels any failure.
    for (const auto& c : cases) {
        std::vector<std::string> args{"--root", root()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(run(args), 1) << c.args.back();
        EXPECT_EQ(err.str(), c.message) << c.args.back();
        EXPECT_EQ(out.str(), "") << c.args.back();
    }
    // Without --ask the V650 question is answered No, so nothing was handed to the launcher.
    EXPECT_TRUE(launcher.started.empty());
    // The FIFO is still a FIFO, so new -o did not save over it.
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "fifo.dat"));
}

TEST_F(CliTest, AskOnTheTerminalOffersTheButtonsOfTheLanguage) {
    dir.write("v650.dat", std::string("V650") + std::string(kRecordSize - 4, '\0'));
    // Yes hands over, and no software version lists V650; No ends with the question.
    const struct {
        const char* lang;
        std::string input;
        std::string ending;  // what standard error ends with
    } cases[] = {
        {"en", "maybe\ny\n",
         "[yes/no] [yes/no] Fail to start the software. This version does not exist.\n"},
        {"en", " YES \n", "[yes/no] Fail to start the software. This version does not exist.\n"},
        {"en", "n\n", "programming software is V7.00\n[yes/no] "},
        {"en", "", "programming software is V7.00\n[yes/no] \n"},  // end of input: No
        {"zh", "是\n", "[是(y)/否(n)] 未能启动，不存在此版本软件！\n"},
        {"zh", "y\n", "[是(y)/否(n)] 未能启动，不存在此版本软件！\n"},
        {"zh", "否\n", "写频软件版本为 V7.00\n[是(y)/否(n)] "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // With --ask the question is answered from the given input, and the prompt uses the
        // buttons of --lang.
        EXPECT_EQ(run({"--root", root(), "--lang", c.lang, "--ask", "check", dir.file("v650.dat")},
                      c.input),
                  1);
        // ends_with is used because err first holds the whole question; only the prompts and what
        // follows them differ between cases.
        EXPECT_TRUE(err.str().ends_with(c.ending)) << err.str();
    }
}

TEST_F(CliTest, LanguageComesFromTheSettingsFileThenTheSystemLocale) {
    dir.write("bad.dat", "x");
    const struct {
        const char* settings;  // nullptr: no file
        const char* locale;
        std::string message;
    } cases[] = {
        {nullptr, "en_US", "Unknown version Of DataFile!\n"},
        {nullptr, "zh_CN", "未能识别的数据版本!\n"},
        {"[language]\nIsFirstRun=0\nCurrentLanguage=2\n", "en_US", "未能识别的数据版本!\n"},
        {"[language]\nIsFirstRun=0\nCurrentLanguage=1\n", "zh_CN",
         "Unknown version Of DataFile!\n"},
        // A first run has not chosen yet: the system locale decides.
        {"[language]\nIsFirstRun=1\nCurrentLanguage=2\n", "en_US",
         "Unknown version Of DataFile!\n"},
    };
    for (const auto& c : cases) {
        // Removed first, so a case with no settings file does not see the file of the case before
        // it.
        std::filesystem::remove(dir.path() / "root/language/mysetup.ini");
        if (c.settings) dir.write("root/language/mysetup.ini", c.settings);
        // run passes the rig's locale in each call, so changing its name here takes effect in the
        // next run.
        locale.name = c.locale;
        EXPECT_EQ(run({"--root", root(), "check", dir.file("bad.dat")}), 1);
        EXPECT_EQ(err.str(), c.message) << (c.settings ? c.settings : "") << c.locale;
    }
    // Reading the language leaves the settings file as it was.
    EXPECT_EQ(dir.read("root/language/mysetup.ini"),
              "[language]\nIsFirstRun=1\nCurrentLanguage=2\n");
}

TEST_F(CliTest, WrongUsageExitsWithTwoAndHelpWithZero) {
    // The problem, then the usage of the program or of the verb.
    const struct {
        std::vector<std::string> args;
        std::string problem;
        std::string usage;
    } wrong[] = {
        {{}, "", "usage: hb7210ctl [--root DIR] [--lang en|zh] [--ask] <verb> [options]\n"},
        {{"--root"}, "hb7210ctl: --root needs a value\n", "usage: hb7210ctl [--root DIR]"},
        {{"--root", "", "check", "x"},
         "hb7210ctl: --root takes a folder, not \"\"\n",
         "usage: hb7210ctl [--root DIR]"},
        {{"--lang", "fr", "check", "x"},
         "hb7210ctl: --lang takes en or zh, not \"fr\"\n",
         "usage: hb7210ctl [--root DIR]"},
        {{"--bogus", "check", "x"},
         "hb7210ctl: unknown option: --bogus\n",
         "usage: hb7210ctl [--root DIR]"},
        {{"frobnicate"}, "hb7210ctl: unknown verb: frobnicate\n", "usage: hb7210ctl [--root DIR]"},
        {{"new"}, "hb7210ctl: missing -o FILE\n", "usage: hb7210ctl new [--band 0|1] -o FILE\n"},
        {{"new", "--band", "2", "-o", "x.dat"},
         "hb7210ctl: --band takes 0 or 1, not \"2\"\n",
         "usage: hb7210ctl new "},
        {{"new", "-o"}, "hb7210ctl: -o needs a value\n", "usage: hb7210ctl new "},
        {{"new", "--output="},
         "hb7210ctl: --output takes a file name, not \"\"\n",
         "usage: hb7210ctl new "},
        {{"check"}, "hb7210ctl: missing FILE\n", "usage: hb7210ctl check FILE\n"},
        {{"dump", "a", "b"}, "hb7210ctl: unexpected argument: b\n", "usage: hb7210ctl dump FILE\n"},
        {{"check", "--yes", "a"}, "hb7210ctl: unknown option: --yes\n", "usage: hb7210ctl check"},
    };
    for (const auto& c : wrong) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // Wrong usage exits with 2. err must start with the problem followed by the start of the
        // usage text; only that prefix is compared, since the usage goes on. For empty arguments
        // the problem is "".
        EXPECT_EQ(run(c.args), 2);
        EXPECT_EQ(err.str().substr(0, c.problem.size() + c.usage.size()), c.problem + c.usage);
        EXPECT_EQ(out.str(), "");
    }

    // --help anywhere among a verb's arguments, wrong ones included, gives its usage.
    const struct {
        std::vector<std::string> args;
        std::string usage;
    } help[] = {
        {{"--help"}, "usage: hb7210ctl [--root DIR] [--lang en|zh] [--ask] <verb> [options]\n"},
        {{"--lang", "zh", "-h"}, "usage: hb7210ctl [--root DIR]"},
        {{"new", "--help"}, "usage: hb7210ctl new [--band 0|1] -o FILE\nMakes the document"},
        {{"check", "--bogus", "--help"}, "usage: hb7210ctl check FILE\nRuns the checks"},
        {{"dump", "-h"}, "usage: hb7210ctl dump FILE\nOpens FILE"},
    };
    for (const auto& c : help) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // Help goes to out with status 0 and nothing on err. The case "check --bogus --help" shows
        // that --help wins over an unknown option among a verb's arguments.
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(out.str().substr(0, c.usage.size()), c.usage);
        EXPECT_EQ(err.str(), "");
    }
    // The overview lists the verbs of the table.
    run({"--help"});
    // The general help lists each verb of the table, with its one-line summary.
    EXPECT_NE(out.str().find("\n  check  check whether a data file would open\n"),
              std::string::npos)
        << out.str();

    EXPECT_EQ(run({"--version"}), 0);
    // --version prints one line on out with status 0.
    EXPECT_EQ(out.str(), "hb7210ctl 7.0.1\n");
}

const Verb kWriteOnly[] = {kWriteVerb};

class WriteCliTest : public testing::CliRig {
  protected:
    // Only write is in this table, so the refusal must come from the write verb's own checks.
    WriteCliTest() : CliRig(kWriteOnly) {}
};

// The options of a series do nothing for a single write: refused in the session's language,
// before the file is opened or a port touched.
TEST_F(WriteCliTest, SeriesOptionsWithoutRepeatAreWrongUsage) {
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"write", "plan.dat", "--count", "3"}, "hb7210ctl: --count is used only with --repeat\n"},
        {{"write", "--log", "log.csv", "plan.dat"},
         "hb7210ctl: --log is used only with --repeat\n"},
        {{"--lang", "zh", "write", "plan.dat", "--verify", "--info"},
         "hb7210ctl: --info 只能与 --repeat 一起使用\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // Refused as wrong usage (status 2) in the session's language. Only the problem line is
        // translated; the usage stays in English.
        EXPECT_EQ(run(c.args), 2);
        const std::string usage = "usage: hb7210ctl write ";
        EXPECT_EQ(err.str().substr(0, c.problem.size() + usage.size()), c.problem + usage);
        EXPECT_EQ(out.str(), "");
    }
    // The refusal comes before anything is written, so --log never creates its file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "log.csv"));
}

const Verb kBackupsOnly[] = {kBackupsVerb};

class BackupsCliTest : public testing::CliRig {
  protected:
    BackupsCliTest() : CliRig(kBackupsOnly) {}
};

TEST_F(BackupsCliTest, SaysWhyItCannotListTheFolder) {
    namespace fs = std::filesystem;
    // XDG_DATA_HOME points into the temporary folder, which puts the backups folder at
    // user-data/hb7210/backups.
    const testing::ScopedEnv dataHome("XDG_DATA_HOME", dir.file("user-data"));
    const std::string folder = dir.file("user-data/hb7210/backups");
    // No folder yet: no backups yet.
    EXPECT_EQ(run({"backups"}), 0);
    EXPECT_EQ(out.str() + err.str(), "");

    // A regular file at the folder's path is reported as "not a folder" with status 1, and it is
    // left unchanged.
    dir.write("user-data/hb7210/backups", "a file of the user's");
    EXPECT_EQ(run({"backups"}), 1);
    EXPECT_EQ(err.str(), folder + ": not a folder\n");
    EXPECT_EQ(run({"--lang", "zh", "backups"}), 1);
    EXPECT_EQ(err.str(), folder + ": 不是文件夹\n");
    EXPECT_EQ(dir.read("user-data/hb7210/backups"), "a file of the user's");

    fs::remove(folder);
    dir.write("user-data/hb7210/backups/2026-01-01_000000_read.dat", "backup");
    // The folder holds a backup but now has no permissions, so listing it has to fail rather than
    // show an empty list.
    fs::permissions(folder, fs::perms::none);
    // As root, run by a user that the folder's mode binds.
    const auto toldWhy = testing::runUnprivileged([&] {
        // The lambda maps the expected result (status 1, nothing on out, "permission denied" on
        // err) to 0 and anything else to 1.
        const int status = run({"backups"});
        return status == 1 && out.str().empty() && err.str() == folder + ": permission denied\n"
                   ? 0
                   : 1;
    });
    // Restored before the possible GTEST_SKIP, so the folder is not left unreadable after the
    // test.
    fs::permissions(folder, fs::perms::owner_all);
    // An empty result means the check could not be run as a user that the folder's mode binds.
    if (!toldWhy) GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_EQ(*toldWhy, 0);
}

// The built program, from the portable layout the build makes.
TEST(CliProgram, NewThenDumpFromTheBuild) {
    TempDir dir;
    // HB_PROGRAM_DIR is set at build time to the folder that holds the built executables.
    const QString program = QStringLiteral(HB_PROGRAM_DIR "/hb7210ctl");
    const QString file = QString::fromStdString(dir.file("n.dat"));
    QProcess p;
    p.start(program, {"--lang", "en", "new", "-o", file});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    p.start(program, {"dump", file});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    // The JSON object that dump prints starts with the record's Version field.
    EXPECT_TRUE(p.readAllStandardOutput().startsWith("{\n  \"Version\": \"V700\""));
}

}  // namespace
}  // namespace hb
