#include "platform/app_paths.h"

#include <gtest/gtest.h>

#include "platform/process_launcher.h"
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
    for (const auto& c : cases) EXPECT_EQ(installationRootOf(c.programDir), c.root) << c.programDir;
}

TEST(AppPaths, AGivenRootPlacesTheProgramFolderBelowIt) {
    EXPECT_EQ(resolvePaths("/usr/lib/hb/V700", std::nullopt).root, "/usr/lib/hb");
    const Paths p = resolvePaths("/usr/lib/hb/V700", std::string("/tmp/r/"));
    EXPECT_EQ(p.root, "/tmp/r");
    EXPECT_EQ(p.programDir, "/tmp/r/V700");
}

TEST(ProcessLauncher, AMissingProgramDoesNotStart) {
    testing::TempDir dir;
    QtProcessLauncher launcher;
    EXPECT_FALSE(launcher.startDetached(dir.file("V600/hb7210")));
    EXPECT_FALSE(launcher.startDetached(dir.path().string()));  // a folder
}

}  // namespace
}  // namespace hb
