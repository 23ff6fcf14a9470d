// hb7210ctl read -o FILE against hb7210-sim when FILE cannot be saved: "Read Data Completed." is
// said only for a saved file, and the data read is kept in a recovery file (POSIX only).
#ifndef _WIN32
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "data/record_layout.h"
#include "installation_root.h"
#include "process.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace hb::testing {
namespace {

namespace fs = std::filesystem;

// Fixture for the read test: InstallationRoot supplies dir and root, and SetUp writes an 8192-byte
// memory image that each test's simulated radio loads through --load.
class ReadSaveE2E : public InstallationRoot {
  protected:
    void SetUp() override {
        InstallationRoot::SetUp();
        // The image is all 0xFF bytes except a zeroed block and two bytes set to 'H' and 'I'; the
        // test later expects MsgLine1 of the kept recovery file to read "HI", which shows the kept
        // bytes are the ones this radio held.
        std::vector<char> memory(8192, '\xFF');
        std::fill(memory.begin() + 0x1D00, memory.begin() + 0x1D60, '\0');
        memory[0x1DA0] = 'H';
        memory[0x1DA1] = 'I';
        std::ofstream(dir.path() / "radio.bin", std::ios::binary)
            .write(memory.data(), static_cast<std::streamsize>(memory.size()));
    }

    // Reads the simulated radio into target through its device link; --lang en makes the error
    // texts match the English strings the test looks for, --yes keeps the program from asking, and
    // the empty input closes its standard input at once.
    RunResult readInto(const SimulatedRadio& radio, const fs::path& target) {
        return run(programPath("hb7210ctl"),
                   {"--root", root.string(), "--lang", "en", "read", "--port", radio.device(), "-o",
                    target.string(), "--yes"});
    }
};

// The path named on the line after the recovery message; empty when there is none.
std::string keptPath(const std::string& err) {
    const std::string said =
        "The radio was read, but the file could not be saved. The data read is kept in:\n";
    // When the recovery message is missing the result is empty, so the test's ASSERT fails and
    // prints the whole standard error.
    const auto at = err.find(said);
    if (at == std::string::npos) return {};
    const auto begin = at + said.size();
    // When no newline follows the path, find gives npos and substr takes the rest of err.
    return err.substr(begin, err.find('\n', begin) - begin);
}

TEST_F(ReadSaveE2E, AReadWhoseFileCannotBeSavedIsKeptInTheUsersDataFolder) {
    SimulatedRadio radio(dir.path(), "radio", {"--load", (dir.path() / "radio.bin").string()});
    ASSERT_TRUE(radio.ready());
    const SmallDisk disk(dir.path() / "disk");
    // Filling the small disk makes the later write of out.dat on it fail for lack of space.
    if (disk.mounted()) disk.fill();

    struct Case {
        fs::path target;
        std::string reason;
    };
    // A target in a folder that does not exist cannot be opened; the full-disk case joins only
    // when the disk could be mounted.
    std::vector<Case> cases{{dir.path() / "no" / "such" / "out.dat", "no such file or folder"}};
    if (disk.mounted())
        cases.push_back({disk.path() / "out.dat", "no space left on the disk"});
    else
        std::cout << "[ INFO ] the full disk is left out: this user may not mount one\n";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        const RunResult r = readInto(radio, c.target);
        // A save that fails must end with code 1 and say "file error." followed by the target and
        // its reason, never report completion, and leave no file at the target.
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("file error.\n" + c.target.string() + ": " + c.reason + "\n"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("Read Data Completed."), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(c.target));

        const std::string kept = keptPath(r.err);
        ASSERT_FALSE(kept.empty()) << r.err;
        // rfind with position 0 tests a prefix: the kept file must lie under dir/user-data.
        EXPECT_EQ(kept.rfind((dir.path() / "user-data").string(), 0), 0u) << kept;
        const std::string bytes = TempDir::readPath(kept);
        // The kept file must be exactly one record long before it is decoded.
        ASSERT_EQ(bytes.size(), kRecordSize);
        const RadioData record = decodeRecord(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_EQ(record.MsgLine1.code(), "HI");
    }
}

}  // namespace
}  // namespace hb::testing

#endif  // _WIN32
