#include "platform/host_system_facts.h"

#include <gtest/gtest.h>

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
