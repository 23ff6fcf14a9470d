/*
 * Checks the file layer that saves and reads data files: replaceFileContents, readFilePrefix,
 * regularFileSize, keepCopy and describeFailure. Most tests build real nodes in a TempDir (a FIFO,
 * device nodes, a bound socket, folders and links), call one function, then check both the
 * FileFailure it fills and, through lstat and namesIn, that the target and its folder are as they
 * were. Tests that need a user the file mode binds, or a disk that can be mounted, use
 * runUnprivileged or SmallDisk, and they skip that part when it cannot be arranged. A SaveSystem
 * from systemSave lets a test replace the permission check and both flush steps to see their order
 * and to inject failures.
 */
#include "data/data_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "lang/text.h"
#include "support/fifo_writer.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace hb {
namespace {

namespace fs = std::filesystem;
using testing::FifoWriter;
using testing::SmallDisk;
using testing::TempDir;

// Copies each char of the string into one byte, so the texts below can go wherever a byte vector
// is taken.
std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// The names in a folder, so a test sees that a save left nothing behind.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator yields entries in no set order, so a plain comparison with
    // an expected list would be unreliable.
    std::sort(names.begin(), names.end());
    return names;
}

// The kinds of file that are not regular files, made in a folder of the test's own. A device
// node needs the right to make one (root); without it makeNode returns false.
bool makeNode(const fs::path& p, mode_t kind, dev_t device = 0) {
    // kind supplies the file-type bits and 0666 the permission bits; any mknod failure, not only a
    // missing privilege, gives false, and the caller then leaves that node out.
    return ::mknod(p.c_str(), kind | 0666, device) == 0;
}
// Binding a Unix-domain stream socket at p makes a socket node appear in the file system; the
// descriptor is returned to be closed later, or -1 when bind fails.
int bindSocket(const fs::path& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most sun_path minus one bytes are copied, so the zero-initialised address still ends with
    // a NUL even when the path fills the field.
    std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One node to make: its file name in the test folder, its S_IF* type bits and, for device nodes,
// the device number passed to mknod.
struct NodeCase {
    const char* name;
    mode_t kind;
    dev_t device;
};
// Device numbers of the null, zero and loop devices: opening a copy of one reaches the device.
const NodeCase kNodes[] = {
    {"fifo", S_IFIFO, 0},
    {"null", S_IFCHR, makedev(1, 3)},
    {"zero", S_IFCHR, makedev(1, 5)},
    {"loop", S_IFBLK, makedev(7, 0)},
};

// Gives each test a fresh TempDir and holds the socket descriptor that makeNodes opens, so
// TearDown can close it.
class DataFile : public ::testing::Test {
  protected:
    // Makes every kind of node that this user may make; returns their paths.
    std::vector<fs::path> makeNodes() {
        std::vector<fs::path> made;
        for (const NodeCase& c : kNodes) {
            const fs::path p = dir.path() / c.name;
            // Kinds this user may not make, such as device nodes without root, are dropped
            // quietly; callers only assert that at least one node exists.
            if (makeNode(p, c.kind, c.device)) made.push_back(p);
        }
        const fs::path socketPath = dir.path() / "socket";
        // The descriptor stays open in socket_ until TearDown.
        socket_ = bindSocket(socketPath);
        if (socket_ >= 0) made.push_back(socketPath);
        return made;
    }
    void TearDown() override {
        // Only a descriptor that bindSocket really returned is closed; -1 means none was opened.
        if (socket_ >= 0) ::close(socket_);
    }

    TempDir dir;
    int socket_ = -1;
};

// ---- Saving ----

TEST_F(DataFile, SaveRefusesWhatIsNotARegularFileAndLeavesItAsItWas) {
    const std::vector<fs::path> nodes = makeNodes();
    ASSERT_FALSE(nodes.empty());
    fs::create_directory(dir.path() / "folder.dat");
    // A link that resolves to the FIFO must be refused like the FIFO itself.
    fs::create_symlink(dir.path() / "fifo", dir.path() / "link-to-fifo");

    std::vector<fs::path> targets = nodes;
    targets.push_back(dir.path() / "link-to-fifo");
    targets.push_back(dir.path() / "folder.dat");
    // Recorded before any save, so the last check catches a temporary file left behind by any
    // refused attempt.
    const auto before = namesIn(dir.path());
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.filename().string());
        struct stat old {};
        // lstat and not stat, so the link itself is inspected rather than the FIFO it points to.
        ASSERT_EQ(::lstat(target.c_str(), &old), 0);
        FileFailure why;
        EXPECT_FALSE(replaceFileContents(target.string(), bytesOf("new contents"), &why));
        // fs::is_directory follows links, so only the real folder expects IsFolder; every other
        // target, the link to the FIFO included, expects NotRegularFile.
        EXPECT_EQ(why.problem,
                  fs::is_directory(target) ? FileProblem::IsFolder : FileProblem::NotRegularFile);
        struct stat now {};
        ASSERT_EQ(::lstat(target.c_str(), &now), 0);
        // The same inode, mode and device number show the node was neither replaced by a rename
        // nor changed in place.
        EXPECT_EQ(now.st_ino, old.st_ino);
        EXPECT_EQ(now.st_mode, old.st_mode);
        EXPECT_EQ(now.st_rdev, old.st_rdev);
    }
    EXPECT_EQ(namesIn(dir.path()), before) << "no temporary file is left";
}

TEST_F(DataFile, SavingThroughALinkReplacesTheFileItPointsTo) {
    dir.write("real.dat", "old");
    // The link's target is relative, so it resolves against the link's own folder and not against
    // the working directory.
    fs::create_symlink("real.dat", dir.path() / "link.dat");
    ASSERT_TRUE(replaceFileContents(dir.file("link.dat"), bytesOf("new")));
    // The link must still be a link after the save: the new bytes go to the file it names.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.dat"));
    EXPECT_EQ(dir.read("real.dat"), "new");
    // Exactly two names remain, so no temporary file is left beside the link or its target.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"link.dat", "real.dat"}));
}

TEST_F(DataFile, AFileThisUserMayNotWriteIsNotReplaced) {
    // The folder lets anyone make files, so only the file's own mode stands in the way: the
    // rename of a temporary file would otherwise replace it.
    fs::permissions(dir.path(), fs::perms::all);
    dir.write("locked.dat", "previous contents");
    fs::permissions(dir.path() / "locked.dat",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // runUnprivileged runs the lambda as another user and turns the result into 1 or 0; when it
    // yields nothing, this first half is skipped.
    const auto saved = testing::runUnprivileged(
        [&] { return replaceFileContents(dir.file("locked.dat"), bytesOf("new")) ? 1 : 0; });
    if (saved) {
        EXPECT_EQ(*saved, 0) << "saved over a file its user may not write";
        EXPECT_EQ(dir.read("locked.dat"), "previous contents");
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"locked.dat"});
    }

    // The same refusal through the check a save makes, whoever runs the test.
    SaveSystem system = systemSave();
    // mayWrite is the permission check the save consults; forcing it false reaches the
    // NoPermission path even as root, whom mode bits do not stop.
    system.mayWrite = [](const fs::path&) { return false; };
    FileFailure why;
    EXPECT_FALSE(replaceFileContents(dir.file("locked.dat"), bytesOf("new"), &why, system));
    EXPECT_EQ(why.problem, FileProblem::NoPermission);
    EXPECT_EQ(dir.read("locked.dat"), "previous contents");
}

TEST_F(DataFile, EveryNameTheSystemAcceptsCanBeSaved) {
    // The lengths go up to 255, the common limit on one name; each must save both as a new file
    // and over an existing one.
    for (const std::size_t length : {246u, 250u, 255u}) {
        SCOPED_TRACE(length);
        // length - 4 letters plus the four bytes of .dat, so the name is exactly length bytes; for
        // 255 that is 251 letters.
        const std::string name = std::string(length - 4, 'n') + ".dat";
        const std::string path = dir.file(name);
        ASSERT_TRUE(replaceFileContents(path, bytesOf("first")));
        ASSERT_TRUE(replaceFileContents(path, bytesOf("second"))) << "saving over it";
        EXPECT_EQ(dir.read(name), "second");
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{name});
        // Removed so that the next length starts from an empty folder for the namesIn check.
        fs::remove(path);
    }
}

TEST_F(DataFile, TheNewFileReachesTheDiskBeforeItReplacesTheOldOne) {
    dir.write("a.dat", "old");
    std::vector<std::string> steps;
    SaveSystem system = systemSave();
    // Runs with the temporary file's descriptor: its size is already 3, the length of "new", while
    // a.dat still reads "old", so the file is flushed before the rename.
    system.flushFile = [&](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        EXPECT_EQ(st.st_size, 3);  // the temporary file is complete
        EXPECT_EQ(dir.read("a.dat"), "old");
        steps.push_back("file");
        return std::error_code{};
    };
    // Runs after the rename: a.dat already reads "new", and the folder passed is the target's own.
    system.flushFolder = [&](const fs::path& folder) {
        EXPECT_EQ(folder, dir.path());
        EXPECT_EQ(dir.read("a.dat"), "new");
        steps.push_back("folder");
    };
    ASSERT_TRUE(replaceFileContents(dir.file("a.dat"), bytesOf("new"), nullptr, system));
    // One flush of each kind, in the order file then folder.
    EXPECT_EQ(steps, (std::vector<std::string>{"file", "folder"}));

    // A flush that fails (a disk that reports a write error late) replaces nothing.
    system.flushFile = [](int) { return std::make_error_code(std::errc::io_error); };
    FileFailure why;
    EXPECT_FALSE(replaceFileContents(dir.file("a.dat"), bytesOf("lost"), &why, system));
    // The error code from flushFile comes back as the cause of the failure.
    EXPECT_EQ(why.cause, std::errc::io_error);
    EXPECT_EQ(dir.read("a.dat"), "new");
    // Only a.dat is left, so the failed save also removed its temporary file, and a.dat still
    // holds "new".
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.dat"});
}

TEST_F(DataFile, ASaveOntoAFullDiskKeepsTheOldFile) {
    const SmallDisk disk(dir.path() / "disk");
    // SmallDisk mounts a small file system inside the test folder; a user who may not mount skips
    // the test.
    if (!disk.mounted()) GTEST_SKIP() << "this user may not mount a file system";
    const std::string path = (disk.path() / "a.dat").string();
    // The first save fits, so the failure that follows comes only from fill.
    ASSERT_TRUE(replaceFileContents(path, std::vector<std::uint8_t>(18863, 'o')));
    disk.fill();
    FileFailure why;
    EXPECT_FALSE(replaceFileContents(path, std::vector<std::uint8_t>(18863, 'n'), &why));
    EXPECT_EQ(why.problem, FileProblem::NoSpace);
    // The old bytes, all 'o', are intact: the failed save wrote nothing into a.dat.
    EXPECT_EQ(testing::TempDir::readPath(path), std::string(18863, 'o'));
    // The expected names include the file that fill made, and no temporary file.
    EXPECT_EQ(namesIn(disk.path()), (std::vector<std::string>{"a.dat", "filler"}));
}

// ---- Reading ----

TEST_F(DataFile, ReadingRefusesWhatIsNotARegularFileWithoutOpeningIt) {
    const std::vector<fs::path> nodes = makeNodes();
    ASSERT_FALSE(nodes.empty());
    const FifoWriter writer(dir.path() / "fifo");
    for (const fs::path& node : nodes) {
        SCOPED_TRACE(node.filename().string());
        FileFailure why;
        // Both functions must refuse every node: readFilePrefix with NotRegularFile as the reason
        // and regularFileSize by returning nullopt.
        EXPECT_EQ(readFilePrefix(node.string(), 4, &why), std::nullopt);
        EXPECT_EQ(why.problem, FileProblem::NotRegularFile);
        EXPECT_EQ(regularFileSize(node.string()), std::nullopt);
    }
}

TEST_F(DataFile, ReadingGivesTheFirstBytesOrWhyNot) {
    dir.write("a.dat", "V700 and more");
    EXPECT_EQ(readFilePrefix(dir.file("a.dat"), 4), bytesOf("V700"));
    // Asking for more bytes than the file holds gives the whole file rather than a failure: 100
    // asked, 13 given.
    EXPECT_EQ(readFilePrefix(dir.file("a.dat"), 100), bytesOf("V700 and more"));
    EXPECT_EQ(regularFileSize(dir.file("a.dat")), 13u);

    struct Case {
        std::string path;
        FileProblem problem;
    };
    // A path that passes through a regular file as if it were a folder expects NotFound, and a
    // 300-byte name expects NameTooLong rather than NotFound.
    const Case cases[] = {
        {dir.file("missing.dat"), FileProblem::NotFound},
        {dir.file("a.dat/inside.dat"), FileProblem::NotFound},
        {dir.path().string(), FileProblem::IsFolder},
        {dir.file(std::string(300, 'x')), FileProblem::NameTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileFailure why;
        EXPECT_EQ(readFilePrefix(c.path, 4, &why), std::nullopt);
        EXPECT_EQ(why.problem, c.problem);
    }
}

// ---- Copies kept aside ----

TEST_F(DataFile, AKeptCopyNeverReplacesAnother) {
    const fs::path folder = dir.path() / "recovery" / "deeper";
    // The two folder levels do not exist yet; this first call must make both.
    const auto first = keepCopy(folder, "radio.dat", bytesOf("one"));
    // A second copy under the same name gets -2 before the extension, so the first copy is not
    // replaced.
    const auto second = keepCopy(folder, "radio.dat", bytesOf("two"));
    // An empty name gives read.dat.
    const auto third = keepCopy(folder, "", bytesOf("three"));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(*first, (folder / "radio.dat").string());
    EXPECT_EQ(*second, (folder / "radio-2.dat").string());
    EXPECT_EQ(*third, (folder / "read.dat").string());
    EXPECT_EQ(TempDir::readPath(*first), "one");
    EXPECT_EQ(TempDir::readPath(*second), "two");

    dir.write("taken", "a file where the folder should be");
    FileFailure why;
    // A regular file where the folder must go makes keepCopy return nullopt and leaves that file
    // as it was.
    EXPECT_EQ(keepCopy(dir.path() / "taken", "radio.dat", bytesOf("x"), &why), std::nullopt);
    EXPECT_EQ(dir.read("taken"), "a file where the folder should be");
}

TEST(FileFailureText, NamesThePathAndTheReasonInTheLanguage) {
    // A FileFailure pairs a FileProblem with the system error behind it; the empty braces leave
    // the cause unset.
    const FileFailure notRegular{FileProblem::NotRegularFile, {}};
    EXPECT_EQ(describeFailure(notRegular, "/dev/null", Lang::English),
              "/dev/null: not a regular file");
    EXPECT_EQ(describeFailure(notRegular, "/dev/null", Lang::Chinese), "/dev/null: 不是普通文件");
    // failureOf maps a system error onto a FileProblem; no_space_on_device has a sentence of its
    // own.
    EXPECT_EQ(describeFailure(failureOf(std::make_error_code(std::errc::no_space_on_device)),
                              "a.dat", Lang::English),
              "a.dat: no space left on the disk");
    // A system error without a name of its own keeps the system's words.
    const FileFailure io = failureOf(std::make_error_code(std::errc::io_error));
    EXPECT_EQ(io.problem, FileProblem::Other);
    // With Other, the sentence embeds the error's own message, so the expected text is built from
    // io.cause.message().
    EXPECT_EQ(describeFailure(io, "a.dat", Lang::English),
              "a.dat: the system reported an error (" + io.cause.message() + ")");
}

}  // namespace
}  // namespace hb
