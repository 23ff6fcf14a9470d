/*
 * Checks that QtFileLocker locks a file through a sibling lock file with ".lock" added to its
 * name. The locker gives null while another holder has the lock, and the lock file is removed when
 * the returned handle is released.
 */
#include "platform/qt_file_locker.h"

#include <gtest/gtest.h>

#include <QLockFile>

#include "support/temp_dir.h"

namespace hb {
namespace {

using testing::TempDir;

QString qtPath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

TEST(QtFileLocker, ALockHeldElsewhereKeepsOthersOutUntilItIsLetGo) {
    TempDir dir;
    const auto settings = dir.path() / "mysetup.ini";
    const auto lockFile = dir.path() / "mysetup.ini.lock";
    EXPECT_EQ(QtFileLocker::lockFilePath(settings), lockFile);

    // Another holder of the same lock file (as another process would hold it).
    auto other = std::make_unique<QLockFile>(qtPath(lockFile));
    ASSERT_TRUE(other->tryLock(0));
    const QtFileLocker locker(0);
    // While another QLockFile holds the lock file, lock gives null instead of a handle.
    EXPECT_EQ(locker.lock(settings), nullptr);

    // Releasing the other holder frees the lock file, so the next lock succeeds.
    other.reset();
    auto mine = locker.lock(settings);
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(std::filesystem::exists(lockFile));
    // The same locker is refused again while its first handle is still alive.
    EXPECT_EQ(locker.lock(settings), nullptr) << "one holder at a time";
    mine.reset();
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "the lock file goes with the lock";
}

}  // namespace
}  // namespace hb
