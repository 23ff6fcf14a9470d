/*
 * Tests that sameFile treats two path strings as one file when they reach the same file on disk,
 * whether through a relative name, a dot segment, a symbolic link or a hard link. When neither
 * path exists yet, they count as one file if they spell the same place. It also tests that
 * findFileClash reports the first output that lands on an input or on an earlier output, and that
 * fileClashText words that clash.
 */
#include "data/output_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Relative names are taken from the folder the command runs in.
class InFolder {
  public:
    // Switches the process's current folder for the object's lifetime and restores the old one in
    // the destructor. The relative names in the cases then resolve inside the temporary folder,
    // and later tests still see the folder they started in.
    explicit InFolder(const fs::path& folder) : before_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(before_); }

  private:
    fs::path before_;
};

TEST(OutputFiles, OneFileUnderAnyNameIsTheSameFile) {
    testing::TempDir dir;
    dir.write("a.dat", "a");
    dir.write("other.dat", "a");
    fs::create_directories(dir.path() / "sub");
    fs::create_symlink(dir.path() / "a.dat", dir.path() / "sub" / "link.dat");
    fs::create_hard_link(dir.path() / "a.dat", dir.path() / "hard.dat");
    // Created only after every file and link exists, so the cases below compare real entries.
    const InFolder here(dir.path());
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {"a.dat", dir.file("a.dat"), true},
        {"./a.dat", "a.dat", true},
        {"sub/../a.dat", "a.dat", true},
        {"sub/link.dat", "a.dat", true},
        {"hard.dat", "a.dat", true},
        {"new.dat", "sub/../new.dat", true},  // neither there yet
        {"other.dat", "a.dat", false},        // the same contents, another file
        {"sub/a.dat", "a.dat", false},
        {"new.dat", "a.dat", false},
    };
    for (const auto& c : cases) EXPECT_EQ(sameFile(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(OutputFiles, TheFirstOutputOnAnInputOrAnEarlierOutputIsFound) {
    testing::TempDir dir;
    dir.write("in.csv", "x");
    const std::string in = dir.file("in.csv");
    const std::vector<std::string> inputs{dir.file("a.dat"), in};
    // a.dat is listed as an input but was never written, and out.dat differs from both inputs, so
    // no clash is reported.
    EXPECT_FALSE(findFileClash(inputs, std::vector<std::string>{dir.file("out.dat")}));
    const auto onInput = findFileClash(inputs, std::vector<std::string>{dir.file("x"), in});
    ASSERT_TRUE(onInput);
    EXPECT_EQ(onInput->output, in);
    EXPECT_EQ(onInput->other, in);
    EXPECT_FALSE(onInput->otherIsOutput);
    // With no inputs, the third output spells t.txt again through "./". The clash names that later
    // output, gives the earlier output as the other file, and sets otherIsOutput.
    const auto twice = findFileClash(
        {}, std::vector<std::string>{dir.file("t.txt"), dir.file("o.dat"), dir.file("./t.txt")});
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->output, dir.file("./t.txt"));
    EXPECT_EQ(twice->other, dir.file("t.txt"));
    EXPECT_TRUE(twice->otherIsOutput);
    EXPECT_EQ(fileClashText(*twice, Lang::Chinese), "“" + dir.file("./t.txt") + "”与输出文件“" +
                                                        dir.file("t.txt") +
                                                        "”是同一个文件；未写入任何内容。");
}

}  // namespace
}  // namespace hb
