#pragma once
// A temporary installation root for the built programs, holding the shipped version table, and
// a per-user data folder of its own, where the command line keeps backups and recovery files.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace hb::testing {

class InstallationRoot : public ::testing::Test {
  protected:
    void SetUp() override {
        root = dir.path() / "root";
        std::filesystem::create_directories(root / "language");
        std::filesystem::copy_file(std::filesystem::path(HB_DIST_ROOT) / "Version.ini",
                                   root / "Version.ini");
    }

    TempDir dir;
    ScopedEnv dataHome{"XDG_DATA_HOME", (dir.path() / "user-data").string()};
    std::filesystem::path root;
};

}  // namespace hb::testing
