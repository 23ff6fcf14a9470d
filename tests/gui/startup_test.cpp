// Command-line options of the desktop program and the per-user window geometry.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QSettings>

#include <filesystem>

#include "gui/shell_fixture.h"
#include "hb/version.h"
#include "platform/geometry_store.h"

namespace hb {
namespace {

// One row of the parse table: the arguments and the fields expected back. When error is true, only
// the presence of an error text is checked, because the loop skips the field comparisons. file and
// trace default to empty, so rows that do not concern them can stop after error.
struct OptionCase {
    std::vector<std::string> args;
    std::optional<std::string> root;
    std::optional<std::string> port;
    std::optional<Lang> lang;
    bool demo;
    bool error;
    std::optional<std::string> file = std::nullopt;
    std::optional<std::string> trace = std::nullopt;
};

// The rows show several rules. "--lang=en" is read like "--lang en". A missing value, an unknown
// option, an unknown language or a second file name is an error. A relative file name is made
// absolute against the current directory: "a.dat" run from /home/u becomes "/home/u/a.dat". An
// absolute name is kept as given.
TEST(StartupOptions, ParsesRootPortLanguageDemoAndFile) {
    const std::vector<OptionCase> cases{
        {{}, std::nullopt, std::nullopt, std::nullopt, false, false},
        {{"--root", "/opt/hb"}, "/opt/hb", std::nullopt, std::nullopt, false, false},
        {{"--port", "/dev/pts/7", "--lang", "zh"},
         std::nullopt,
         "/dev/pts/7",
         Lang::Chinese,
         false,
         false},
        {{"--lang=en", "--demo"}, std::nullopt, std::nullopt, Lang::English, true, false},
        {{"--lang", "fr"}, std::nullopt, std::nullopt, std::nullopt, false, true},
        {{"--lang"}, std::nullopt, std::nullopt, std::nullopt, false, true},
        {{"--colour"}, std::nullopt, std::nullopt, std::nullopt, false, true},
        {{"/data/a.dat"}, std::nullopt, std::nullopt, std::nullopt, false, false, "/data/a.dat"},
        {{"--demo", "a.dat"},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         true,
         false,
         QDir::current().absoluteFilePath("a.dat").toStdString()},
        {{"a.dat", "b.dat"}, std::nullopt, std::nullopt, std::nullopt, false, true},
        {{"--trace", "/tmp/t.txt"},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         false,
         false,
         std::nullopt,
         "/tmp/t.txt"},
        {{"--trace"}, std::nullopt, std::nullopt, std::nullopt, false, true},
    };
    for (const OptionCase& c : cases) {
        const ParsedOptions parsed = parseStartupOptions(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        // An error is reported as a non-empty text, not as a flag.
        EXPECT_EQ(!parsed.error.empty(), c.error) << what;
        if (c.error) continue;
        EXPECT_EQ(parsed.options.root, c.root) << what;
        EXPECT_EQ(parsed.options.port, c.port) << what;
        EXPECT_EQ(parsed.options.lang, c.lang) << what;
        EXPECT_EQ(parsed.options.demo, c.demo) << what;
        EXPECT_EQ(parsed.options.trace, c.trace) << what;
        EXPECT_EQ(parsed.options.file, c.file) << what;
    }
    // --help and --version put their output in info rather than filling options. The --version
    // text is the program's name, a space, kProgramVersion and a newline.
    EXPECT_FALSE(parseStartupOptions(std::vector<std::string>{"--help"}).info.empty());
    EXPECT_EQ(parseStartupOptions(std::vector<std::string>{"--version"}).info,
              "hb7210 " + std::string(kProgramVersion) + "\n");
}

TEST(StartupOptions, UsageAndWrongUsageAreTheCommandLinesOwn) {
    const std::string help = parseStartupOptions(std::vector<std::string>{"-h"}).info;
    // rfind with position 0 can only match at the very start, so this checks that the help text
    // begins with the two usage lines.
    EXPECT_EQ(help.rfind("usage: hb7210 [--root DIR] [--lang en|zh] [--port DEVICE] [--demo] "
                         "[--trace FILE] [FILE]\n       hb7210 --version | --help\n",
                         0),
              0u)
        << help;
    EXPECT_NE(help.find("\n  --trace FILE "), std::string::npos) << help;
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } wrong[] = {
        {{"--lang", "fr"}, "hb7210: --lang takes en or zh, not \"fr\"\n"},
        {{"--colour"}, "hb7210: unknown option: --colour\n"},
        {{"a.dat", "b.dat"}, "hb7210: unexpected argument: b.dat\n"},
        {{"--trace="}, "hb7210: --trace takes a file name, not \"\"\n"},
    };
    // Every wrong use is answered with its own one-line problem followed by the whole help text,
    // the same text that -h prints.
    for (const auto& c : wrong) EXPECT_EQ(parseStartupOptions(c.args).error, c.problem + help);
    // The language value is matched without regard to case.
    EXPECT_EQ(parseStartupOptions(std::vector<std::string>{"--lang", "ZH"}).options.lang,
              Lang::Chinese);

    // The trace may not replace the file to open: refused once the language is known.
    hb::testing::TempDir dir;
    dir.write("a.dat", "data");
    // Both arguments name the same existing file, spelled differently. The parse still succeeds;
    // it only marks the clash and keeps the trace path as it was written.
    const ParsedOptions clash = parseStartupOptions(
        std::vector<std::string>{"--trace", dir.file("./a.dat"), dir.file("a.dat")});
    ASSERT_TRUE(clash.options.fileClash);
    EXPECT_EQ(clash.options.fileClash->output, dir.file("./a.dat"));
    EXPECT_FALSE(parseStartupOptions(
                     std::vector<std::string>{"--trace", dir.file("t.txt"), dir.file("a.dat")})
                     .options.fileClash);
}

// The built program, started as a user starts it.
struct ProgramRun {
    // -1 stands for a run that did not finish in time or did not exit normally.
    int status = -1;
    std::string out, err;
};
// Starts the built program with the given environment and waits up to 30 seconds. On timeout it
// returns the defaults (status -1, no output). After an abnormal exit it returns -1 with whatever
// output was read.
ProgramRun runDesktopProgram(const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(HB_PROGRAM_DIR "/hb7210"), args);
    if (!p.waitForFinished(30000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

TEST(DesktopProgram, VersionAndHelpNeedNoDisplay) {
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    // Without these variables no window could be opened, so both runs must finish from the command
    // line alone. With --lang zh, the help is still the plain --help text.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        noDisplay.remove(QString::fromLatin1(name));
    ProgramRun r = runDesktopProgram({"--version"}, noDisplay);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "hb7210 " + std::string(kProgramVersion) + "\n");
    r = runDesktopProgram({"--lang", "zh", "--help"}, noDisplay);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, parseStartupOptions(std::vector<std::string>{"--help"}).info);
}

TEST(DesktopProgram, ATraceThatWouldReplaceTheFileToOpenIsRefused) {
    hb::testing::TempDir dir;
    // The file is filled with a known content, so any write to it shows in the comparison at the
    // end.
    const std::vector<unsigned char> data(18863, 'V');
    dir.write("club.dat", data);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run without a display. The configuration home points
    // into the temporary folder, so the user's own settings are neither read nor changed.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file("config")));
    std::filesystem::create_directories(dir.path() / "root");
    const ProgramRun r =
        runDesktopProgram({"--root", QString::fromStdString(dir.file("root")), "--lang", "en",
                           "--trace", QString::fromStdString(dir.file("club.dat")),
                           QString::fromStdString(dir.file("club.dat"))},
                          env);
    // Exit status 2 is the refusal, reported with the quoted path on standard error.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("hb7210: \"" + dir.file("club.dat") + "\" is the same file as the input"),
              std::string::npos)
        << r.err;
    // The input must be byte for byte as it was, so nothing was written to it before the refusal.
    EXPECT_EQ(dir.read("club.dat"), std::string(data.begin(), data.end()));
}

TEST(GeometryStore, MissingOrUnreadableValuesGiveTheirDefaults) {
    shell_testing::ensureQtApp();
    hb::testing::TempDir dir;
    const QString file = QString::fromStdString(dir.file("user.ini"));
    {
        // With no file yet, nothing is stored and load gives the defaults in twips.
        EXPECT_FALSE(GeometryStore(file).isStored());
        const WindowTwips g = GeometryStore(file).load();
        EXPECT_EQ(g.left, 100);
        EXPECT_EQ(g.top, 100);
        EXPECT_EQ(g.width, 14500);
        EXPECT_EQ(g.height, 10500);
    }
    {
        // Scoped so that raw is destroyed, and its values written out, before the store reads the
        // file.
        QSettings raw(file, QSettings::IniFormat);
        raw.setValue("Settings/MainLeft", " 1500 ");
        raw.setValue("Settings/MainTop", "abc");
        raw.setValue("Settings/MainWidth", "9000");
    }
    EXPECT_TRUE(GeometryStore(file).isStored());
    const WindowTwips g = GeometryStore(file).load();
    // A value padded with spaces is still read. A value that is not a number falls back to its
    // default of 100. The height, never written, keeps its default.
    EXPECT_EQ(g.left, 1500);
    EXPECT_EQ(g.top, 100);
    EXPECT_EQ(g.width, 9000);
    EXPECT_EQ(g.height, 10500);

    // The four values go in the order left, top, width, height and are stored as decimal text, as
    // the raw reads below show.
    GeometryStore(file).save({15, 30, 4500, 3000});
    QSettings stored(file, QSettings::IniFormat);
    EXPECT_EQ(stored.value("Settings/MainTop").toString(), "30");
    EXPECT_EQ(stored.value("Settings/MainHeight").toString(), "3000");
}

}  // namespace
}  // namespace hb
