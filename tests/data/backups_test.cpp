#include "data/backups.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/data_file.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

TEST(Backups, NamesCarryTimeKindModelAndSerialInFileNameCharacters) {
    const BackupTime t{2026, 3, 4, 5, 6, 7};
    EXPECT_EQ(backupName(t, "read", "KQ-47", "1234"), "2026-03-04_050607_read_KQ-47_SN1234.dat");
    EXPECT_EQ(backupName(t, "write", "KQ47", ""), "2026-03-04_050607_write_KQ47.dat");
    // A serial number from the radio may hold anything.
    EXPECT_EQ(backupName(t, "read", " A/B ", "../x y\\z"),
              "2026-03-04_050607_read_A-B_SN..-x-y-z.dat");
}

TEST(Backups, TheNewestAreKeptAndListedFirst) {
    testing::TempDir dir;
    const fs::path folder = dir.path() / "user" / "backups";
    // Another file of the user's in the folder is never touched.
    fs::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "mine";

    BackupTime clock{2026, 12, 31, 23, 59, 0};
    const BackupShelf shelf(
        folder, [&clock] { return clock; }, 3);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    std::vector<std::string> kept;
    for (int i = 0; i < 5; ++i) {
        // The fourth is made in the same second as the third.
        if (i != 3) clock.second = i * 10;
        const auto path = shelf.keep(i % 2 ? "write" : "read", "KQ47", "", bytes);
        ASSERT_TRUE(path);
        kept.push_back(*path);
    }
    std::vector<std::string> listed;
    for (const fs::path& p : shelf.list()) listed.push_back(utf8Of(p));
    EXPECT_EQ(listed, (std::vector<std::string>{kept[4], kept[3], kept[2]}));
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    EXPECT_FALSE(fs::exists(kept[0]));
}

TEST(Backups, AFolderThatCannotBeMadeIsReportedAndNoneIsNothing) {
    testing::TempDir dir;
    std::ofstream(dir.path() / "file") << "in the way";
    const BackupShelf blocked(dir.path() / "file" / "backups", [] { return BackupTime{}; });
    FileFailure why;
    EXPECT_FALSE(blocked.keep("read", "KQ47", "", std::vector<std::uint8_t>{1}, &why));
    EXPECT_TRUE(why.cause);
    EXPECT_TRUE(blocked.list().empty());

    const BackupShelf none({}, [] { return BackupTime{}; });
    EXPECT_FALSE(none.keep("read", "KQ47", "", std::vector<std::uint8_t>{1}));
}

}  // namespace
}  // namespace hb
