/*
 * Checks the version table read from Version.ini: its current version, software versions and
 * firmware pairs, the fall back to the built-in table, the form a version text must have, and the
 * compatibility lookups. It also checks the hand-over that starts another installed program, which
 * builds a path only from a version of valid form. The scripted prompter records the messages
 * shown, and the local Launcher counts starts.
 */
#include "data/version_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/handover.h"
#include "data/profile_file.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

using testing::TempDir;

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(VersionTable, TheShippedFileListsThisVersionAndItsPredecessor) {
    const VersionTable t = loadVersionTable(HB_SOURCE_DIR "/dist-files/Version.ini");
    EXPECT_EQ(t.CurrentVersion, "V700");
    EXPECT_EQ(t.SoftVersions, std::vector<std::string>{"V700"});
    EXPECT_EQ(t.FirmPairs, (Pairs{{"V700", "V700"}, {"V700", "V600"}}));
}

// Section and key names match in any case and values are trimmed; each firmware value splits into
// two four-character versions, "V710V700" giving V710 and V700, and a value with no second half,
// "V6", is paired with itself.
TEST(VersionTable, ReadsCountsAndPairsAsTheProfileFileHoldsThem) {
    TempDir dir;
    dir.write("Version.ini",
              "[version]\r\nCurrentVersion = V710 \r\nSoftVersionCount= 2\r\nFirmVersionCount=3\r\n"
              "[Soft]\r\nVersion0=V700\r\nVersion1=V710\r\n"
              "[FIRM]\r\nfirm0=  V710V700  \r\nFirm1=V710V610\r\nFirm2=V6\r\n");
    const VersionTable t = loadVersionTable(dir.file("Version.ini"));
    EXPECT_EQ(t.CurrentVersion, "V710");
    EXPECT_EQ(t.SoftVersions, (std::vector<std::string>{"V700", "V710"}));
    EXPECT_EQ(t.FirmPairs, (Pairs{{"V710", "V700"}, {"V710", "V610"}, {"V6", "V6"}}));
}

TEST(VersionTable, FallsBackToTheBuiltInTable) {
    TempDir dir;
    // Each of these counts, missing, zero, not a number, empty or negative, replaces the file's
    // pairs with the built-in ones even though Firm0 is there.
    const char* counts[] = {
        "SoftVersionCount=1\n",  // the pair count is missing
        "SoftVersionCount=1\nFirmVersionCount=0\n", "SoftVersionCount=1\nFirmVersionCount=two\n",
        "SoftVersionCount=\nFirmVersionCount=1\n", "SoftVersionCount=1\nFirmVersionCount=-3\n"};
    for (const char* c : counts) {
        dir.write("Version.ini", std::string("[Version]\n") + c + "[Firm]\nFirm0=V900V900\n");
        EXPECT_EQ(loadVersionTable(dir.file("Version.ini")).FirmPairs,
                  builtInVersionTable().FirmPairs)
            << c;
    }
    // A missing file gives the built-in pairs, which equal the shipped file's.
    EXPECT_EQ(loadVersionTable(dir.file("missing.ini")).FirmPairs,
              (Pairs{{"V700", "V700"}, {"V700", "V600"}}));
}

TEST(VersionTable, AFileTooLargeToBeATableIsIgnoredWithALine) {
    TempDir dir;
    // Grown one line at a time until it passes kMostProfileBytes; the line told names the file
    // before the reason.
    std::string text = "[Version]\nSoftVersionCount=1\nFirmVersionCount=10000\n[Firm]\n";
    while (text.size() <= kMostProfileBytes) text += "Firm0=V900V900\n";
    dir.write("Version.ini", text);
    std::ostringstream log;
    EXPECT_EQ(loadVersionTable(dir.file("Version.ini"), log).FirmPairs,
              builtInVersionTable().FirmPairs);
    EXPECT_NE(log.str().find(dir.file("Version.ini") + ": the file is too large"),
              std::string::npos)
        << log.str();
}

TEST(VersionTable, ValidFormIsAVAndThreeDigitsReadAsACode) {
    // The explicit lengths keep the NULs inside the texts; after 'V' and three digits only NULs or
    // spaces may follow, and nothing may come before.
    const struct {
        std::string text;
        bool valid;
    } cases[] = {{"V700", true},    {std::string("V700\0  ", 7), true},
                 {"V700   ", true}, {"V7A0", false},
                 {"v700", false},   {"V70 ", false},
                 {"V70", false},    {"V7000", false},
                 {" V700", false},  {"V/..", false},
                 {"", false}};
    for (const auto& c : cases) EXPECT_EQ(isValidVersionForm(c.text), c.valid) << c.text;
}

TEST(VersionTable, CompatibilityNeedsTheExactPair) {
    VersionTable t;
    t.FirmPairs = {{"V700", "V600"}, {"V800", "V700"}, {"V810", "V700"}};
    // Only the exact pair in its order counts, with case kept; softwareForDataVersion takes the
    // software half of the first pair whose data half matches, or gives empty.
    EXPECT_TRUE(isCompatible(t, "V700", "V600"));
    EXPECT_FALSE(isCompatible(t, "V700", "V700"));
    EXPECT_FALSE(isCompatible(t, "v700", "V600"));
    EXPECT_EQ(softwareForDataVersion(t, "V700"), "V800");  // the first pair that lists it
    EXPECT_EQ(softwareForDataVersion(t, "V500"), "");
}

TEST(HandOver, ThePathIsBuiltOnlyFromAVersionOfValidForm) {
    AppState app;
    app.paths.root = "/opt/hb";
#ifdef _WIN32
    EXPECT_EQ(siblingProgramPath(app, "V600", "hb7210"), "/opt/hb/V600/hb7210.exe");
#else
    EXPECT_EQ(siblingProgramPath(app, "V600", "hb7210"), "/opt/hb/V600/hb7210");
    // The trailing NUL and space are dropped, and the path uses V600 alone.
    EXPECT_EQ(siblingProgramPath(app, std::string("V600\0 ", 6), "hb7210"), "/opt/hb/V600/hb7210");
#endif
    // Each of these fails the form, so an empty path comes back.
    for (const char* bad : {"../x", "V6/0", "V..", "X600", "", "V6000"})
        EXPECT_EQ(siblingProgramPath(app, bad, "hb7210"), "") << bad;
}

TEST(HandOver, AnInvalidSoftwareVersionInTheTableStartsNothing) {
    struct Launcher : ProcessLauncher {
        int starts = 0;
        bool startDetached(const std::string&) override { return ++starts, true; }
        void exitNow() override { ADD_FAILURE() << "must not exit"; }
    } launcher;
    testing::ScriptedPrompter prompter;
    AppState app;
    app.paths.root = "/opt/hb";
    // The software half is not of valid form: nothing is started, "file error." is shown, and
    // exitNow, which would fail the test, is never reached.
    app.versions.FirmPairs = {{"../../bin/sh", "V600"}};
    startMatchingSoftware(app, prompter, launcher, "V600", "hb7210", {});
    EXPECT_EQ(launcher.starts, 0);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"file error."});
    // Cleared so texts() holds only the message for a data version that no pair lists.
    prompter.shown.clear();
    startMatchingSoftware(app, prompter, launcher, "V500", "hb7210", {});
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{"Fail to start the software. This version does not exist."});
}

}  // namespace
}  // namespace hb
