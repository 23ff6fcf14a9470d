// The channel exchange and comparison verbs, run in-process against a temporary installation:
// export-csv, import-csv, load and diff.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/verbs.h"
#include "cli_rig.h"
#include "data/record_layout.h"

namespace hb {
namespace {

// The verb table for these tests; check is included so that a damaged file can be opened through
// it.
const Verb kVerbs[] = {kNewVerb,       kDumpVerb,      kLoadVerb, kDiffVerb,
                       kExportCsvVerb, kImportCsvVerb, kCheckVerb};

class ExchangeCliTest : public testing::CliRig {
  protected:
    // Each test starts with a fresh a.dat from new. EXPECT is used because a constructor cannot
    // use ASSERT.
    ExchangeCliTest() : CliRig(kVerbs) { EXPECT_EQ(run({"new", "-o", file("a.dat")}), 0); }

    // Every run names the installation root.
    int run(std::vector<std::string> args) {
        // Hides CliRig::run and puts the root in front; it passes no input, so standard input is
        // empty.
        args.insert(args.begin(), {"--root", root()});
        return CliRig::run(args);
    }
    std::string file(const std::string& name) const { return dir.file(name); }
};

TEST_F(ExchangeCliTest, ExportEditImportAndCompare) {
    // The group is given as "b" and comes out as "B".
    ASSERT_EQ(run({"export-csv", file("a.dat"), "-o", file("a.csv"), "--group", "b"}), 0);
    // The export starts with a UTF-8 byte order mark, separates with commas and ends lines with
    // CRLF.
    EXPECT_EQ(dir.read("a.csv"),
              "\xEF\xBB\xBFGroup,Channel,RX,TX,Busy,Echo,HiCut,+10KHz,NB/ANL,RB,Scan,Decode,"
              "Encode\r\nB,1,28.145000,28.145000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n");

    // A spreadsheet saved it with semicolons and LF; a tone and the Scan flag were changed.
    dir.write("edited.csv",
              "Group;Channel;RX;TX;Busy;Echo;HiCut;+10KHz;NB/ANL;RB;Scan;Decode;Encode\n"
              "B;1;28.145000;28.145000;OFF;ON;OFF;OFF;OFF;OFF;Del;88.5;Off\n");
    // The import accepts semicolons and LF endings as the spreadsheet saved them.
    ASSERT_EQ(run({"import-csv", file("a.dat"), file("edited.csv"), "-o", file("b.dat")}), 0)
        << err.str();
    EXPECT_EQ(out.str(), "Channels imported: 1.\n");

    EXPECT_EQ(run({"diff", file("a.dat"), file("b.dat")}), 1);
    // The CSV's Decode column is the record's DecType field.
    EXPECT_EQ(out.str(),
              "Ch[B][1].Scan: Add -> Del\n"
              "Ch[B][1].DecType: Off -> 88.5\n");
    // With --changes-only only the Scan line is left, and in the JSON it is marked unsavedChange.
    EXPECT_EQ(run({"diff", file("a.dat"), file("b.dat"), "--changes-only", "--json"}), 1);
    EXPECT_EQ(out.str(),
              "[\n  {\"field\": \"Ch[B][1].Scan\", \"a\": \"Add\", \"b\": \"Del\", "
              "\"unsavedChange\": true}\n]\n");
    EXPECT_EQ(run({"diff", file("a.dat"), file("a.dat")}), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(ExchangeCliTest, ABadRowChangesNothingUnlessTheUserAgreesToSkipIt) {
    // CHIRP-style columns with no group. Row 0's frequency is outside the 28.0 - 29.7 MHz band,
    // and row 1's is inside it.
    dir.write("in.csv",
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,Mode\r\n"
              "0,Call,146.520000,,0.6,,88.5,FM\r\n"
              "1,Ten,28.400000,,0,Tone,67.0,AM\r\n");
    const std::vector<std::string> import{"--lang",       "zh", "import-csv", file("a.dat"),
                                          file("in.csv"), "-o", file("b.dat")};
    // One bad row makes the whole import fail with status 1 and nothing written. The ":2:" in the
    // message is the file line of that row.
    EXPECT_EQ(run(import), 1);
    EXPECT_EQ(err.str(),
              file("in.csv") + ": CHIRP 格式没有信道组：信道导入到 A 组。\n" + file("in.csv") +
                  ": 本机没有与这些列对应的设置，其值未导入：Name, Mode\n" + file("in.csv") +
                  ":2: Frequency: 146.520000 MHz 超出频段 28.000000 - 29.700000 MHz。\n"
                  "有问题的行：1 行。未导入任何数据。\n");
    EXPECT_FALSE(std::filesystem::exists(file("b.dat")));

    std::vector<std::string> skipping = import;
    skipping.push_back("--skip-bad");
    // With --skip-bad, only row 1 is imported into group A channel 1, and its tone goes to the
    // Encode column.
    EXPECT_EQ(run(skipping), 0);
    EXPECT_EQ(run({"export-csv", file("b.dat"), "-o", file("b.csv"), "--group", "A"}), 0);
    EXPECT_NE(dir.read("b.csv").find("\r\nA,1,28.400000,28.400000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,"
                                     "67.0\r\n"),
              std::string::npos);
}

TEST_F(ExchangeCliTest, DumpThenLoadGivesTheSameBytesAndAPartialTextGoesOverTheBase) {
    ASSERT_EQ(run({"dump", file("a.dat")}), 0);
    dir.write("a.json", out.str());
    // dump followed by load rebuilds the file byte for byte.
    ASSERT_EQ(run({"load", file("a.json"), "-o", file("b.dat")}), 0) << err.str();
    EXPECT_EQ(dir.read("b.dat"), dir.read("a.dat"));

    // The second band: the loaded model block names it, so the file is saved for it.
    dir.write("part.json", R"({"MsgLine1": "HELLO", "Model": {"BandType": 1}})");
    // Fields the JSON does not name come from --base, so only the two named fields differ from
    // a.dat.
    ASSERT_EQ(run({"load", file("part.json"), "-o", file("c.dat"), "--base", file("a.dat")}), 0);
    EXPECT_EQ(run({"diff", file("a.dat"), file("c.dat")}), 1);
    EXPECT_EQ(out.str(),
              "Model.BandType: 0 -> 1\n"
              "MsgLine1: \"\" -> \"HELLO\"\n");

    // RxFre is given as a number here, while dump writes it as a string. Every problem is reported
    // with its JSON pointer path, and no file is made.
    dir.write("bad.json", "{\"Ch\": [[{\"RxFre\": 28500000}]], \"Colour\": \"red\"}");
    EXPECT_EQ(run({"load", file("bad.json"), "-o", file("d.dat")}), 1);
    EXPECT_EQ(err.str(), file("bad.json") + ": /Ch/0/0/RxFre: a value of the wrong kind.\n" +
                             file("bad.json") + ": /Colour: the record has no such field.\n");
    EXPECT_FALSE(std::filesystem::exists(file("d.dat")));
}

TEST_F(ExchangeCliTest, LoadRefusesWhatTheRecordCannotMeanSoExportNeverWritesWhatImportRefuses) {
    dir.write("count.json", R"({"BandChCount": [100, 1, 1, 1, 1, 1], "Ch": [[{"Scan": 7}]]})");
    EXPECT_EQ(run({"load", file("count.json"), "-o", file("b.dat")}), 1);
    // A value out of range is reported with its path and its allowed range, and no file is made.
    EXPECT_EQ(err.str(), file("count.json") + ": /BandChCount/0: outside 0 to 60.\n");
    EXPECT_FALSE(std::filesystem::exists(file("b.dat")));
    dir.write("scan.json", R"({"CurBand": 9, "Ch": [[{"Scan": 7, "DecType": 5}]]})");
    EXPECT_EQ(run({"load", file("scan.json"), "-o", file("b.dat")}), 1);
    // All three out-of-range fields are reported, one line each.
    EXPECT_EQ(err.str(), file("scan.json") + ": /CurBand: outside 0 to 5.\n" + file("scan.json") +
                             ": /Ch/0/0/Scan: outside 0 to 1.\n" + file("scan.json") +
                             ": /Ch/0/0/DecType: outside 0 to 2.\n");

    // A data file that holds such values anyway (damaged, or made elsewhere) opens, and its
    // export holds the channels the channel table shows: one.
    std::string damaged = dir.read("a.dat");
    damaged[6] = 100;  // BandChCount(0), low byte
    dir.write("damaged.dat", damaged);
    // check opens the damaged file anyway.
    EXPECT_EQ(run({"check", file("damaged.dat")}), 0);
    ASSERT_EQ(run({"export-csv", file("damaged.dat"), "-o", file("d.csv"), "--group", "A"}), 0);
    EXPECT_EQ(dir.read("d.csv"),
              "\xEF\xBB\xBFGroup,Channel,RX,TX,Busy,Echo,HiCut,+10KHz,NB/ANL,RB,Scan,Decode,"
              "Encode\r\nA,1,28.015000,28.015000,OFF,ON,OFF,OFF,OFF,OFF,Add,Off,Off\r\n");
    // The export of the damaged file imports without error, so what export writes, import accepts.
    ASSERT_EQ(run({"import-csv", file("a.dat"), file("d.csv"), "-o", file("e.dat")}), 0)
        << err.str();

    // A channel the band does not hold: named, and nothing written.
    std::string outside = dir.read("a.dat");
    outside.replace(18 + 4, 8, "30000000");  // RxFre of slot 1, group A
    dir.write("outside.dat", outside);
    // A channel outside the band makes export fail with status 1; each such channel is named, then
    // the count.
    EXPECT_EQ(run({"export-csv", file("outside.dat"), "-o", file("o.csv")}), 1);
    EXPECT_EQ(err.str(), file("outside.dat") +
                             ": Channel 1 of group A: RX: 30.000000 MHz is outside the band "
                             "28.000000 - 29.700000 MHz.\n" +
                             file("outside.dat") +
                             ": Channels an import would refuse: 1. Nothing was exported; correct "
                             "them in the channel table first.\n");
    EXPECT_FALSE(std::filesystem::exists(file("o.csv")));
}

TEST_F(ExchangeCliTest, WrongUsageAndFilesThatDoNotOpen) {
    // Each of these is wrong usage for its verb: status 2, and err holds that verb's usage.
    const std::vector<std::vector<std::string>> wrong{
        {"export-csv", file("a.dat")},
        {"export-csv", file("a.dat"), "-o", file("x.csv"), "--group", "G"},
        {"export-csv", file("a.dat"), "-o", file("x.csv"), "--format", "excel"},
        {"export-csv", file("a.dat"), "-o", file("x.csv"), "--format", "chirp", "--group", "all"},
        {"import-csv", file("a.dat"), "-o", file("x.dat")},
        {"import-csv", file("a.dat"), file("in.csv"), "-o", file("x.dat"), "--replace", "--merge"},
        {"load", "-o", file("x.dat")},
        {"diff", file("a.dat")},
        {"diff", file("a.dat"), file("a.dat"), "--brief"},
    };
    for (const auto& args : wrong) {
        SCOPED_TRACE(args.back());
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err.str().find("usage: hb7210ctl " + args.front()), std::string::npos);
    }
    // A file that does not open is trouble, not a difference.
    dir.write("v650.dat", std::string("V650") + std::string(kRecordSize - 4, '\0'));
    // Here a file that does not open gives 2, to keep it apart from 1, which means the files
    // differ.
    EXPECT_EQ(run({"diff", file("a.dat"), file("missing.dat")}), 2);
    EXPECT_EQ(err.str(), "file error.\n" + file("missing.dat") + ": no such file or folder\n");
    // A folder given as a file is reported as being a folder, in Chinese.
    EXPECT_EQ(run({"--lang", "zh", "diff", dir.path().string(), file("a.dat")}), 2);
    EXPECT_EQ(err.str(), "文件错误。\n" + dir.path().string() + ": 是文件夹\n");
    EXPECT_EQ(run({"diff", file("v650.dat"), file("a.dat")}), 2);
    EXPECT_EQ(err.str(), "This file is of another data version and cannot be read here.\n");
    EXPECT_TRUE(launcher.started.empty());

    EXPECT_EQ(run({"import-csv", file("a.dat"), file("missing.csv"), "-o", file("x.dat")}), 1);
    // A CSV that cannot be read gives status 1 and a single line that names the CSV.
    EXPECT_EQ(err.str(), file("missing.csv") + ": file error.\n");
    EXPECT_EQ(run({"import-csv", file("a.dat"), dir.path().string(), "-o", file("x.dat")}), 1);
    EXPECT_EQ(run({"export-csv", file("a.dat"), "-o", file("no/such/dir/x.csv")}), 1);
    EXPECT_EQ(err.str(),
              "file error.\n" + file("no/such/dir/x.csv") + ": no such file or folder\n");
}

}  // namespace
}  // namespace hb
