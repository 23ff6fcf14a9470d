/*
 * Tests BackupShelf, which writes byte copies into a folder under names built by backupName from a
 * time, a kind, a model and a serial number. The time comes from a clock function passed to the
 * shelf, so tests can fix it. keep returns the written path, or nothing with the reason in an
 * optional FileFailure. list gives the shelf's backups newest first, and listed tells a missing
 * folder, which has no backups, from one that fails. With a limit, keep deletes the oldest files
 * of the backup name form and never touches any other file in the folder.
 */
#include "data/backups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/data_file.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Names follow date_time_kind_model_SNserial.dat, and the SN part is left out when the serial is
// empty.
TEST(Backups, NamesCarryTimeKindModelAndSerialInFileNameCharacters) {
    const BackupTime t{2026, 3, 4, 5, 6, 7};
    EXPECT_EQ(backupName(t, "read", "KQ-47", "1234"), "2026-03-04_050607_read_KQ-47_SN1234.dat");
    EXPECT_EQ(backupName(t, "write", "KQ47", ""), "2026-03-04_050607_write_KQ47.dat");
    // A serial number from the radio may hold anything.
    EXPECT_EQ(backupName(t, "read", " A/B ", "../x y\\z"),
              "2026-03-04_050607_read_A-B_SN..-x-y-z.dat");
}

TEST(Backups, EveryBackupTheShelfKeepsIsItsOwnWhateverTheModelAndSerialNumber) {
    testing::TempDir dir;
    const fs::path folder = dir.path() / "backups";
    // Radio after radio in the same second, with serial numbers as radios hold them.
    const BackupShelf shelf(folder, [] { return BackupTime{2026, 12, 14, 9, 0, 0}; });
    std::vector<std::string> kept;
    for (const std::string_view kind : kBackupKinds) {
        for (const char* model : {"KQ47", "", " A/B "}) {
            // "1234" appears twice, and the last serial is a non-ASCII string.
            for (const char* serial : {"", "1234", "1234", "SN-7", "../x y\\z", "\xE7\x94\xB2"}) {
                const auto path = shelf.keep(kind, model, serial, std::vector<std::uint8_t>{1});
                ASSERT_TRUE(path) << kind << model << serial;
                kept.push_back(fs::path(*path).filename().string());
            }
        }
    }
    std::vector<std::string> listed;
    for (const fs::path& p : shelf.list()) listed.push_back(p.filename().string());
    std::sort(kept.begin(), kept.end());
    std::sort(listed.begin(), listed.end());
    // Every kept file is in the list and the list holds nothing else, so no keep overwrote
    // another.
    EXPECT_EQ(listed, kept);
    // The second file for the same radio in the same second gets "-2" before ".dat".
    EXPECT_NE(std::find(kept.begin(), kept.end(), "2026-12-14_090000_write_KQ47_SN1234-2.dat"),
              kept.end())
        << "the same radio twice in one second";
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
    // Newest first: the two oldest were deleted, and the fourth is listed before the third
    // although they share a second.
    EXPECT_EQ(listed, (std::vector<std::string>{kept[4], kept[3], kept[2]}));
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    EXPECT_FALSE(fs::exists(kept[0]));
}

TEST(Backups, AFolderThatCannotBeMadeIsReportedAndNoneIsNothing) {
    testing::TempDir dir;
    std::ofstream(dir.path() / "file") << "in the way";
    // The folder would lie under a regular file, so it cannot be made; keep fails and fills in the
    // cause.
    const BackupShelf blocked(dir.path() / "file" / "backups", [] { return BackupTime{}; });
    FileFailure why;
    EXPECT_FALSE(blocked.keep("read", "KQ47", "", std::vector<std::uint8_t>{1}, &why));
    EXPECT_TRUE(why.cause);
    EXPECT_TRUE(blocked.list().empty());

    // A shelf with an empty folder path keeps nothing.
    const BackupShelf none({}, [] { return BackupTime{}; });
    EXPECT_FALSE(none.keep("read", "KQ47", "", std::vector<std::uint8_t>{1}));
}

TEST(Backups, OnlyNamesOfTheBackupsOwnFormAreListedAndPruned) {
    testing::TempDir dir;
    const fs::path folder = dir.path() / "backups";
    // Names of other forms: missing parts, wrong kinds, extra or misplaced parts, or other text
    // around the name.
    const std::vector<std::string> theUsers{
        "0-mine.dat",
        "2026-01-01.dat",
        "2026-01-01_000000.dat",
        "2026-01-01_000000_copy_KQ47.dat",
        "2026-01-01_000000_readme.dat",
        "2026-01-01_000000_read_KQ47.dat.bak",
        "2026-01-01_000000_read_KQ47 old.dat",
        "2026-01-01_000000_read_a_b_c.dat",
        "1-2026-01-01_000000_read.dat",
        "2026-01-01_000000_write_KQ47_notes.dat",
        "2026-01-01_000000_write_KQ47_SN1_x.dat",
        "2026-01-01_000000_write_SN1234_KQ47.dat",
    };
    // Names of the backup form, including a "-N" suffix, a missing model, and a serial holding
    // dots and a dash.
    const std::vector<std::string> oldBackups{
        "2026-01-01_000000_read-2.dat",
        "2026-01-01_000000_read.dat",
        "2026-01-01_000001_write_KQ47.dat",
        "2026-01-01_000002_read_KQ47_SN12.34-5.dat",
        "2026-01-01_000004_write_KQ47_SN1234.dat",
        "2026-01-01_000005_write_SN1234-2.dat",
        "2026-01-01_000006_write_KQ47_SN1234-3.dat",
    };
    for (const auto& name : theUsers) dir.write("backups/" + name, "user's");
    for (const auto& name : oldBackups) dir.write("backups/" + name, "backup");
    // A folder of the backup form is no backup either.
    fs::create_directories(folder / "2026-01-01_000003_read.dat");

    std::vector<std::string> listed;
    for (const fs::path& p : BackupShelf(folder, [] { return BackupTime{}; }).list())
        listed.push_back(p.filename().string());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, oldBackups);

    const BackupShelf shelf(
        folder, [] { return BackupTime{2026, 6, 1, 12, 0, 0}; }, 1);
    const auto kept = shelf.keep("read", "KQ47", "", std::vector<std::uint8_t>{1});
    ASSERT_TRUE(kept);
    for (const auto& name : theUsers) EXPECT_TRUE(fs::exists(folder / name)) << name;
    for (const auto& name : oldBackups) EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::exists(*kept));
}

TEST(Backups, AFolderThatIsAFileOrCannotBeReadIsToldAsSuch) {
    testing::TempDir dir;
    dir.write("backups", "a file of the user's");
    const BackupShelf onAFile(dir.path() / "backups", [] { return BackupTime{}; });
    FileFailure why;
    // listed returns nothing on failure; the reason is written as "not a folder".
    EXPECT_FALSE(onAFile.listed(&why));
    EXPECT_EQ(describeFailure(why, "backups", Lang::English), "backups: not a folder");
    why = {};
    EXPECT_FALSE(onAFile.keep("read", "KQ47", "", std::vector<std::uint8_t>{1}, &why));
    EXPECT_EQ(why.problem, FileProblem::NotFolder);
    // The file standing in the folder's place is left unchanged.
    EXPECT_EQ(dir.read("backups"), "a file of the user's");

    // Not there yet: no backups yet, which is no failure.
    EXPECT_EQ(BackupShelf(dir.path() / "none", [] { return BackupTime{}; }).listed(),
              std::vector<fs::path>{});

    const fs::path locked = dir.path() / "locked";
    dir.write("locked/2026-01-01_000000_read.dat", "backup");
    // With every permission removed, the backup inside cannot be listed.
    fs::permissions(locked, fs::perms::none);
    // As root, run by a user that the folder's mode binds.
    const auto toldWhy = testing::runUnprivileged([&] {
        FileFailure failure;
        const auto list = BackupShelf(locked, [] { return BackupTime{}; }).listed(&failure);
        return !list && failure.problem == FileProblem::NoPermission ? 0 : 1;
    });
    // Owner permissions are restored before the test can skip, so the folder is usable again
    // afterwards.
    fs::permissions(locked, fs::perms::owner_all);
    if (!toldWhy) GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_EQ(*toldWhy, 0);
}

}  // namespace
}  // namespace hb
