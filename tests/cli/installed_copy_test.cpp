// hb7210ctl on an installed copy: it reads the settings the desktop program keeps in the user's
// configuration folder, and writes nothing into the installed tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "cli/verbs.h"
#include "platform/app_paths.h"
#include "support/document_fakes.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

TEST(InstalledCopy, TheCommandLineReadsTheUsersSettingsAndWritesNothingIntoTheTree) {
    testing::TempDir root, config, work;
    testing::ScopedEnv env("XDG_CONFIG_HOME", config.path().string());
    root.write(std::string(kInstalledCopyMarker), "");
    // Once the user has settings of their own, a settings file in the tree no longer counts.
    root.write("language/mysetup.ini", "[language]\nIsFirstRun=0\nCurrentLanguage=1\n");
    config.write("hb7210/mysetup.ini", "[language]\nIsFirstRun=0\nCurrentLanguage=2\n");
    work.write("bad.dat", "x");

    const Verb verbs[] = {kNewVerb, kCheckVerb};
    testing::FixedClock clock;
    testing::RecordingLauncher launcher;
    const auto run = [&](std::vector<std::string> args, std::string& err) {
        std::istringstream in;
        std::ostringstream out, errs;
        const int status =
            runCli(args, verbs, {in, out, errs},
                   {clock, {std::nullopt, "en_US"}, (root.path() / "V700").string(), launcher});
        err = errs.str();
        return status;
    };

    std::string err;
    EXPECT_EQ(run({"check", work.file("bad.dat")}, err), 1);
    EXPECT_EQ(err, "未能识别的数据版本!\n");
    EXPECT_EQ(run({"new", "-o", work.file("new.dat")}, err), 0) << err;
    EXPECT_EQ(run({"check", work.file("new.dat")}, err), 0) << err;

    std::vector<std::string> inTree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path()))
        inTree.push_back(std::filesystem::relative(entry.path(), root.path()).generic_string());
    std::sort(inTree.begin(), inTree.end());
    EXPECT_EQ(inTree,
              (std::vector<std::string>{"installed-copy", "language", "language/mysetup.ini"}));
}

}  // namespace
}  // namespace hb
