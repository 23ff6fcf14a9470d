/*
 * Tests where the program finds its installation root and its settings file, and that starting a
 * path that is no runnable program fails. The root is the program folder's parent unless a root is
 * given. The settings file lives in the root's language folder unless the tree carries the
 * installed-copy marker. With the marker, it lives in the hb7210 folder under XDG_CONFIG_HOME.
 */
#include "platform/app_paths.h"
#include "platform/qt_file_locker.h"

#include <gtest/gtest.h>

#include <set>

#include "data/settings_file.h"
#include "platform/process_launcher.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

TEST(AppPaths, TheRootIsTheTextBeforeTheLastSeparator) {
    const struct {
        std::string programDir, root;
    } cases[] = {{"/opt/hb/V700", "/opt/hb"},
                 {"C:\\Program Files\\HB\\V700", "C:\\Program Files\\HB"},
                 {"C:/HB/V700", "C:/HB"},
                 {"/V700", "/V700"},
                 {"V700", "V700"}};
    // Both kinds of separator are accepted. A path whose only separator is its first character, or
    // that has none, is its own root.
    for (const auto& c : cases) EXPECT_EQ(installationRootOf(c.programDir), c.root) << c.programDir;
}

TEST(AppPaths, AGivenRootPlacesTheProgramFolderBelowIt) {
    // A given root loses its trailing separator, and the program folder's last name is placed
    // below it.
    EXPECT_EQ(resolvePaths("/usr/lib/hb/V700", std::nullopt).root, "/usr/lib/hb");
    const Paths p = resolvePaths("/usr/lib/hb/V700", std::string("/tmp/r/"));
    EXPECT_EQ(p.root, "/tmp/r");
    EXPECT_EQ(p.programDir, "/tmp/r/V700");
}

// Every file below a folder, as paths relative to it.
std::set<std::string> filesBelow(const std::filesystem::path& folder) {
    std::set<std::string> files;
    // Folders are listed as well as files, so a created empty folder also counts.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files.insert(std::filesystem::relative(entry.path(), folder).generic_string());
    return files;
}

TEST(SettingsLocation, AWritableRootKeepsItsOwnSettingsFile) {
    testing::TempDir root, config;
    // Pointing XDG_CONFIG_HOME at a fresh folder lets the test see that nothing lands in the
    // user's config.
    testing::ScopedEnv env("XDG_CONFIG_HOME", config.path().string());
    EXPECT_EQ(settingsFileFor(root.path()), root.path() / "language" / "mysetup.ini");
    EXPECT_TRUE(filesBelow(root.path()).empty()) << "deciding creates nothing";
    // Unlike settingsFileFor, usableSettingsFile creates the language folder it returns a path in.
    EXPECT_EQ(usableSettingsFile(root.path()), root.path() / "language" / "mysetup.ini");
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / "language"));
    EXPECT_TRUE(filesBelow(config.path()).empty());
}

// An installed copy is written by nobody, root included: the per-user folder takes the
// settings, starting from the root's file when the tree ships one.
TEST(SettingsLocation, AnInstalledCopyKeepsSettingsInTheUsersConfigFolder) {
    const struct {
        const char* rootSettings;  // nullptr: the tree ships none
        const char* userSettings;  // nullptr: the user has none yet
        std::string expected;      // the user's file afterwards, before anything is written
    } cases[] = {
        {nullptr, nullptr, ""},
        {"[language]\ncomPort=3\n", nullptr, "[language]\ncomPort=3\n"},
        {"[language]\ncomPort=3\n", "[language]\ncomPort=5\n", "[language]\ncomPort=5\n"},
    };
    // Each case gets fresh folders and its own XDG_CONFIG_HOME.
    for (const auto& c : cases) {
        testing::TempDir root, config;
        testing::ScopedEnv env("XDG_CONFIG_HOME", config.path().string());
        root.write(std::string(kInstalledCopyMarker), "");
        if (c.rootSettings) root.write("language/mysetup.ini", c.rootSettings);
        // A user file that already exists wins over the root's. In the third case comPort=5 stays,
        // and the root's file is copied only when the user has none.
        if (c.userSettings) config.write("hb7210/mysetup.ini", c.userSettings);
        // This snapshot lets the test show later that writing settings leaves the root tree
        // untouched.
        const std::set<std::string> before = filesBelow(root.path());

        const std::filesystem::path expected = config.path() / "hb7210" / "mysetup.ini";
        EXPECT_EQ(settingsFileFor(root.path()), expected);
        const std::filesystem::path file = usableSettingsFile(root.path());
        EXPECT_EQ(file, expected);
        EXPECT_EQ(config.read("hb7210/mysetup.ini"), c.expected);

        Settings settings;
        settings.ComPort = 4;
        // Both writes go to the user's file, so the root's shipped file keeps its bytes.
        EXPECT_TRUE(writeCommSettings(file, settings, QtFileLocker()));
        EXPECT_TRUE(writeCurrentLanguage(file, Lang::Chinese, QtFileLocker()));
        EXPECT_EQ(filesBelow(root.path()), before);
        if (c.rootSettings) {
            EXPECT_EQ(root.read("language/mysetup.ini"), c.rootSettings);
        }
    }
}

TEST(ProcessLauncher, AMissingProgramDoesNotStart) {
    testing::TempDir dir;
    QtProcessLauncher launcher;
    // startDetached returns false for a path that does not exist and for a folder.
    EXPECT_FALSE(launcher.startDetached(dir.file("V600/hb7210")));
    EXPECT_FALSE(launcher.startDetached(dir.path().string()));  // a folder
}

}  // namespace
}  // namespace hb
