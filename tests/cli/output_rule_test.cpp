// Every file a verb writes (-o, --trace) is refused when it is one of the verb's own inputs or
// another of its outputs, under any name: the call is wrong usage and nothing is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/verbs.h"
#include "cli_rig.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// All seven verbs are registered so that every case below finds its verb.
const Verb kVerbs[] = {kNewVerb,       kDumpVerb, kLoadVerb, kExportCsvVerb,
                       kImportCsvVerb, kReadVerb, kWriteVerb};

class OutputRuleTest : public testing::CliRig {
  protected:
    // Builds the working folder: a.dat made by new, a.json holding dump's standard output, a
    // one-row CSV, a sub folder, and a symbolic link and a hard link to a.dat. Each case can then
    // name an existing file by a path whose text differs.
    OutputRuleTest() : CliRig(kVerbs) {
        EXPECT_EQ(run({"--root", root(), "new", "-o", file("a.dat")}), 0);
        EXPECT_EQ(run({"--root", root(), "dump", file("a.dat")}), 0);
        // out holds what dump printed; saving it gives load a JSON input.
        dir.write("a.json", out.str());
        dir.write("in.csv", "Group,Channel,RX\r\nA,5,28.500000\r\n");
        fs::create_directories(dir.path() / "sub");
        // link.dat and hard.dat are other names for a.dat, so a check that only compares path
        // strings would let them through.
        fs::create_symlink(file("a.dat"), file("link.dat"));
        fs::create_hard_link(file("a.dat"), file("hard.dat"));
    }
    std::string file(const std::string& name) const { return dir.file(name); }
    // Every file of the folder with its contents.
    std::vector<std::pair<std::string, std::string>> contents() const {
        // Only regular files are gathered, so the sub folder itself is skipped, while files under
        // it would be included. Sorting makes the comparison independent of directory order.
        std::vector<std::pair<std::string, std::string>> all;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            if (entry.is_regular_file())
                all.emplace_back(entry.path().string(), testing::TempDir::readPath(entry.path()));
        std::sort(all.begin(), all.end());
        return all;
    }
};

TEST_F(OutputRuleTest, AnOutputThatIsAnInputOrAnotherOutputWritesNothing) {
    // Taken once; every case must leave every file byte for byte as it was.
    const auto before = contents();
    // For each case: the arguments, the output path as typed, the path it clashes with as typed,
    // and whether that path is another output rather than an input.
    const struct {
        std::vector<std::string> args;
        std::string output, other;
        bool otherIsOutput = false;
    } cases[] = {
        {{"export-csv", file("a.dat"), "-o", file("a.dat")}, file("a.dat"), file("a.dat")},
        {{"load", file("a.json"), "-o", file("a.json")}, file("a.json"), file("a.json")},
        {{"load", file("a.json"), "--base", file("a.dat"), "-o", file("sub/../a.dat")},
         file("sub/../a.dat"),
         file("a.dat")},
        {{"import-csv", file("a.dat"), file("in.csv"), "-o", file("./in.csv")},
         file("./in.csv"),
         file("in.csv")},
        {{"import-csv", file("a.dat"), file("in.csv"), "-o", file("link.dat")},
         file("link.dat"),
         file("a.dat")},
        {{"export-csv", file("a.dat"), "--output=" + file("hard.dat")},
         file("hard.dat"),
         file("a.dat")},
        {{"write", "--trace", file("a.dat"), file("a.dat"), "--yes"}, file("a.dat"), file("a.dat")},
        // Two outputs on one file, the first not there yet.
        {{"read", "-o", file("new.dat"), "--trace", file("sub/../new.dat"), "--yes"},
         file("sub/../new.dat"),
         file("new.dat"),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> args{"--root", root()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Status 2 marks wrong usage.
        EXPECT_EQ(run(args), 2);
        // Both paths are echoed as typed, for example "sub/../a.dat" against "a.dat", and not in
        // any resolved form.
        const std::string line = "hb7210ctl: \"" + c.output + "\" is the same file as the " +
                                 (c.otherIsOutput ? "output" : "input") + " \"" + c.other + "\"";
        // rfind(line, 0) returns 0 only when err begins with line, which makes this a prefix test.
        EXPECT_EQ(err.str().rfind(line, 0), 0u) << err.str();
        // The verb's usage follows the message on a later line.
        EXPECT_NE(err.str().find("\nusage: hb7210ctl " + c.args.front()), std::string::npos);
        EXPECT_EQ(contents(), before);
    }

    // The same clash under --lang zh gives the Chinese text, which adds that the file would be
    // overwritten and nothing was written.
    EXPECT_EQ(run({"--root", root(), "--lang", "zh", "load", file("a.json"), "-o", file("a.json")}),
              2);
    EXPECT_EQ(err.str().rfind("hb7210ctl: “" + file("a.json") + "”与输入文件“" + file("a.json") +
                                  "”是同一个文件，会将其覆盖；未写入任何内容。\n",
                              0),
              0u)
        << err.str();
    EXPECT_EQ(contents(), before);
}

}  // namespace
}  // namespace hb
