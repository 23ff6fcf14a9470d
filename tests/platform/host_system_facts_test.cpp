#include "platform/host_system_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "support/temp_dir.h"

namespace hb {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A process of the made-up /proc: its name, and the files it holds open.
void addProcess(const fs::path& root, int pid, const std::string& name,
                const std::vector<fs::path>& open = {}) {
    const fs::path dir = root / "proc" / std::to_string(pid);
    writeText(dir / "comm", name + "\n");
    fs::create_directories(dir / "fd");
    int fd = 3;
    for (const fs::path& file : open) fs::create_symlink(file, dir / "fd" / std::to_string(fd++));
}

#ifndef _WIN32
// The made-up /proc needs symbolic links, which Windows gives only to administrators.
TEST(HostSystemFacts, HoldersComeFromLiveLockFilesAndOpenFilesOnce) {
    TempDir dir;
    const fs::path root = dir.path() / "root";
    const fs::path device = dir.path() / "ttyUSB0";
    writeText(device, "");
    const fs::path other = dir.path() / "ttyUSB1";
    writeText(other, "");

    addProcess(root, 120, "minicom", {device});
    addProcess(root, 121, "screen");
    addProcess(root, 122, "cat", {other});
    // The device's lock file under its name, and a stale one whose process is gone.
    writeText(root / "var/lock/LCK..ttyUSB0", "       120\n");
    writeText(root / "tmp/LCK..ttyUSB0", "99999\n");
    // A path outside /dev is locked under the whole path.
    std::string whole = device.string();
    std::replace(whole.begin(), whole.end(), '/', '_');
    writeText(root / "run/lock" / ("LCK.." + whole), "121");
    // Text that is no process number is ignored.
    writeText(root / "run/lock/LCK..ttyUSB1", "pid=122\n");

    const HostSystemFacts facts(root);
    EXPECT_EQ(facts.holders(device.string()),
              (std::vector<PortHolder>{{120, "minicom"}, {121, "screen"}}));
    EXPECT_EQ(facts.holders(other.string()), (std::vector<PortHolder>{{122, "cat"}}));
}

// The binary form some programs write: the process number as the bytes of an int.
std::string binaryPid(std::int32_t pid) {
    std::string bytes(sizeof pid, '\0');
    std::memcpy(bytes.data(), &pid, sizeof pid);
    return bytes;
}

TEST(PortLocks, LockFilesOfRunningProgramsStayAndOnlyStaleOnesAreRemoved) {
    TempDir dir;
    const fs::path root = dir.path() / "root";
    const fs::path device = dir.path() / "ttyUSB0";
    writeText(device, "");
    // The device opened through a link names its lock files after the link and the device.
    const fs::path link = dir.path() / "cable";
    fs::create_symlink(device, link);
    std::string whole = link.string();
    std::replace(whole.begin(), whole.end(), '/', '_');
    addProcess(root, 130, "minicom");
    addProcess(root, 131, "picocom");
    addProcess(root, 132, "screen");

    const struct {
        fs::path file;
        std::string content;
        bool stale;
    } locks[] = {
        {root / "var/lock/LCK..ttyUSB0", "       130\n", false},
        {root / "run/lock" / ("LCK.." + whole), binaryPid(131), false},
        {root / "tmp" / ("LCK.." + whole), "132\nscreen\nhost\n", false},
        {root / "var/spool/locks/LCK..ttyUSB0", "      9999\n", true},
        {root / "var/lock/lockdev/LCK..ttyUSB0", binaryPid(9998), true},
        {root / "etc/locks/LCK..ttyUSB0", "9997\nqt-app\nhost\nid\n", true},
        // Names no process: nothing tells that it is stale.
        {root / "var/tmp/LCK..ttyUSB0", "pid=9996\n", false},
        {root / "var/spool/uucp/LCK..ttyUSB0", "", false},
    };
    for (const auto& l : locks) writeText(l.file, l.content);

    const PortLocks portLocks(root);
    EXPECT_EQ(portLocks.holders(link.string()),
              (std::vector<PortHolder>{{130, "minicom"}, {131, "picocom"}, {132, "screen"}}));
    portLocks.removeStale(link.string());
    for (const auto& l : locks) EXPECT_EQ(fs::exists(l.file), !l.stale) << l.file;
    EXPECT_EQ(TempDir::readPath(root / "run/lock" / ("LCK.." + whole)), binaryPid(131));

    // Without /proc nothing is known to be gone, so nothing is removed.
    const fs::path bare = dir.path() / "bare";
    writeText(bare / "var/lock/LCK..ttyUSB0", "      9999\n");
    PortLocks(bare).removeStale(device.string());
    EXPECT_TRUE(fs::exists(bare / "var/lock/LCK..ttyUSB0"));
}

#endif

TEST(HostSystemFacts, AMissingDeviceIsToldAsMissing) {
    TempDir dir;
    HostSystemFacts facts(dir.path());
    const DeviceFacts missing = facts.device((dir.path() / "ttyUSB9").string());
#ifndef _WIN32
    EXPECT_TRUE(missing.known);
    EXPECT_FALSE(missing.exists);
#else
    EXPECT_FALSE(missing.known);
#endif
}

}  // namespace
}  // namespace hb
