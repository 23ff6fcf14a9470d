// Command-line options of the desktop program and the per-user window geometry.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

#include "gui/shell_fixture.h"
#include "hb/version.h"
#include "platform/geometry_store.h"

namespace hb {
namespace {

struct OptionCase {
    QStringList args;
    std::optional<std::string> root;
    std::optional<std::string> port;
    std::optional<Lang> lang;
    bool demo;
    bool error;
    std::optional<std::string> file = std::nullopt;
    std::optional<std::string> trace = std::nullopt;
};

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
        QStringList args{QStringLiteral("hb7210")};
        args += c.args;
        const ParsedOptions parsed = parseStartupOptions(args);
        const std::string what = args.join(' ').toStdString();
        EXPECT_EQ(!parsed.error.isEmpty(), c.error) << what;
        if (c.error) continue;
        EXPECT_EQ(parsed.options.root, c.root) << what;
        EXPECT_EQ(parsed.options.port, c.port) << what;
        EXPECT_EQ(parsed.options.lang, c.lang) << what;
        EXPECT_EQ(parsed.options.demo, c.demo) << what;
        EXPECT_EQ(parsed.options.trace, c.trace) << what;
        EXPECT_EQ(parsed.options.file, c.file) << what;
    }
    EXPECT_FALSE(parseStartupOptions({"hb7210", "--help"}).info.isEmpty());
    EXPECT_EQ(parseStartupOptions({"hb7210", "--version"}).info.toStdString(),
              "hb7210 " + std::string(kProgramVersion) + "\n");
}

TEST(GeometryStore, MissingOrUnreadableValuesGiveTheirDefaults) {
    shell_testing::ensureQtApp();
    hb::testing::TempDir dir;
    const QString file = QString::fromStdString(dir.file("user.ini"));
    {
        EXPECT_FALSE(GeometryStore(file).isStored());
        const WindowTwips g = GeometryStore(file).load();
        EXPECT_EQ(g.left, 100);
        EXPECT_EQ(g.top, 100);
        EXPECT_EQ(g.width, 14500);
        EXPECT_EQ(g.height, 10500);
    }
    {
        QSettings raw(file, QSettings::IniFormat);
        raw.setValue("Settings/MainLeft", " 1500 ");
        raw.setValue("Settings/MainTop", "abc");
        raw.setValue("Settings/MainWidth", "9000");
    }
    EXPECT_TRUE(GeometryStore(file).isStored());
    const WindowTwips g = GeometryStore(file).load();
    EXPECT_EQ(g.left, 1500);
    EXPECT_EQ(g.top, 100);
    EXPECT_EQ(g.width, 9000);
    EXPECT_EQ(g.height, 10500);

    GeometryStore(file).save({15, 30, 4500, 3000});
    QSettings stored(file, QSettings::IniFormat);
    EXPECT_EQ(stored.value("Settings/MainTop").toString(), "30");
    EXPECT_EQ(stored.value("Settings/MainHeight").toString(), "3000");
}

}  // namespace
}  // namespace hb
