/*
 * Tests the document layer: hasUnsavedChanges, which compares the current record with the file
 * snapshot, and the DocumentCommands that open, make, save and recover data files. Each
 * DocumentTest starts after prepareStartupConfiguration with the built-in version table and a
 * TempDir. ScriptedPrompter supplies queued answers and dialog paths and records every message and
 * reason, RecordingWindows records window calls and the caption, and RecordingLauncher records
 * attempts to start another program version. Tests check the returned result, the messages in
 * order, the document state and the bytes on disk. Opening checks the version, then the length,
 * then the contents, and a refused open leaves the document as it was.
 */
#include "data/document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/record_layout.h"
#include "data/version_table.h"
#include "lang/messages.h"
#include "support/document_fakes.h"
#include "support/fifo_writer.h"
#include "support/scripted_prompter.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace hb {
namespace {

using testing::FixedClock;
using testing::RecordingLauncher;
using testing::RecordingWindows;
using testing::ScriptedPrompter;
using testing::TempDir;

// The message shown for any read or write failure; the specific reason goes to the prompter's
// reasons list.
const std::string kFileError = "file error.";

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}
// Shown when the version text at the start of a file is malformed.
const std::string kUnknownVersion = "Unknown version Of DataFile!";
// Shown when a file has the wrong length, and when the user agrees to start a version that the
// table does not list.
const std::string kNoSuchSoftware = "Fail to start the software. This version does not exist.";

// ---- Unsaved changes ----

struct ChangeCase {
    const char* what;
    // Edits a copy of the built-in record.
    std::function<void(RadioData&)> change;
    // Whether that edit must make hasUnsavedChanges true.
    bool counts;
};

TEST(UnsavedChanges, OnlyTheListedFieldsCount) {
    const RadioData base = builtInRecord(ModelIdentity{}, {2024, 1, 31});
    // Edits that must not count: tone kinds and codes, fine offsets, option words 45 and 50, the
    // carried blocks, slots above the channel count, the version and the current group. The rest
    // must count.
    const ChangeCase cases[] = {
        {"nothing", [](RadioData&) {}, false},
        {"receive tone kind and index",
         [](RadioData& r) {
             r.Ch[0][0].DecType = 1;
             r.Ch[0][0].DecQt = 5;
         },
         false},
        {"transmit DCS code",
         [](RadioData& r) {
             r.Ch[2][0].EncType = 2;
             r.Ch[2][0].EncDqt = 9;
         },
         false},
        {"fine offsets",
         [](RadioData& r) {
             r.Ch[0][0].RxFine = 30;
             r.Ch[0][0].TxFine = -4;
         },
         false},
        {"option word 45", [](RadioData& r) { r.Opt[45] = 3; }, false},
        {"option word 50", [](RadioData& r) { r.Opt[50] = 3; }, false},
        {"carried blocks",
         [](RadioData& r) {
             r.KeyFunc[0] = 1;
             r.ScanPar[2] = 7;
             r.Dtmf.SideTone = 0;
             r.Fleet.IdOwn = 9;
             r.TestFre[0].TfRx.set("1");
             r.Autodial[0].AutodialNo = 3;
             r.FleetId[0].EntryId = 8;
         },
         false},
        {"slot above the count",
         [](RadioData& r) {
             // The built-in count is one, so Ch[0][5] is above it and ignored.
             r.Ch[0][5].Scan = 1;
             r.Ch[0][5].ChNo = 9;
         },
         false},
        {"version and current group",
         [](RadioData& r) {
             r.Version.set("V600");
             r.CurBand = 3;
         },
         false},
        {"scan flag", [](RadioData& r) { r.Ch[0][0].Scan = 0; }, true},
        {"busy flag", [](RadioData& r) { r.Ch[5][0].Busy = 1; }, true},
        {"RB flag", [](RadioData& r) { r.Ch[3][0].Rb = 1; }, true},
        {"receive frequency", [](RadioData& r) { r.Ch[1][0].RxFre.set("28200000"); }, true},
        {"use flag", [](RadioData& r) { r.Ch[1][0].ChUsed = 0; }, true},
        {"channel number", [](RadioData& r) { r.Ch[4][0].ChNo = 2; }, true},
        {"channel count", [](RadioData& r) { r.BandChCount[2] = 2; }, true},
        {"model block", [](RadioData& r) { r.Model.RadioMark = 68; }, true},
        {"make date", [](RadioData& r) { r.Model.MakeDate.set("20200101"); }, true},
        {"message line 2", [](RadioData& r) { r.MsgLine2.set("HELLO"); }, true},
        {"option word 0", [](RadioData& r) { r.Opt[0] = 7; }, true},
        {"option word 44", [](RadioData& r) { r.Opt[44] = 7; }, true},
    };
    for (const auto& c : cases) {
        RadioData cur = base;
        c.change(cur);
        // Arguments are the current record first and the file snapshot second.
        EXPECT_EQ(hasUnsavedChanges(cur, base), c.counts) << c.what;
    }
}

TEST(UnsavedChanges, SlotsAreMatchedByChannelNumber) {
    RadioData file = builtInRecord(ModelIdentity{}, {2024, 1, 31});
    file.BandChCount[0] = 3;
    for (int k = 1; k <= 3; ++k) {
        // Gives channels 10, 20 and 30, each with its own receive frequency.
        file.slot(0, k).ChNo = static_cast<std::int16_t>(k * 10);
        file.slot(0, k).RxFre.set(std::to_string(28000000 + k));
    }
    RadioData swapped = file;
    // Swaps channels 10 and 30; slots within the count are matched by ChNo and not by position, so
    // the swap alone changes nothing.
    std::swap(swapped.Ch[0][0], swapped.Ch[0][2]);
    EXPECT_FALSE(hasUnsavedChanges(swapped, file));

    RadioData swappedAndChanged = swapped;
    swappedAndChanged.slot(0, 1).HiCut = 1;  // channel 30, now in slot 1
    EXPECT_TRUE(hasUnsavedChanges(swappedAndChanged, file));

    // Changing a channel's number counts, because it no longer matches any channel in the
    // snapshot.
    RadioData renumbered = file;
    renumbered.slot(0, 2).ChNo = 21;  // channel 20 is gone
    EXPECT_TRUE(hasUnsavedChanges(renumbered, file));
}

TEST(UnsavedChanges, OutOfRangeCountsAreComparedWithoutReadingPastTheGroup) {
    RadioData file = builtInRecord(ModelIdentity{}, {2024, 1, 31});
    // A count far past the group's slots must be capped: an edit in Ch[5][59] is still seen, and
    // nothing past the group is read.
    file.BandChCount[5] = 32000;
    RadioData cur = file;
    EXPECT_FALSE(hasUnsavedChanges(cur, file));
    cur.Ch[5][59].Echo = 5;
    EXPECT_TRUE(hasUnsavedChanges(cur, file));
}

// ---- The document commands ----

class DocumentTest : public ::testing::Test {
  protected:
    DocumentTest() {
        app.paths = {dir.file("root/V700"), dir.file("root")};
        app.versions = builtInVersionTable();
        // Each test starts from the new, unsaved built-in document.
        prepareStartupConfiguration(app, FixedClock{});
    }

    // A data file of the given version and length, made from the built-in record.
    std::string dataFile(std::string_view version, std::size_t size = kRecordSize,
                         std::function<void(RadioData&)> change = {}) const {
        RadioData r = builtInRecord(ModelIdentity{}, {2023, 5, 6});
        // KQ47 ended by a NUL, like the built-in model code.
        r.Model.ModelCode.setWithNul("KQ47");
        if (change) change(r);
        const auto bytes = encodeRecord(r);
        std::string s(bytes.begin(), bytes.end());
        // The version text is written over the first bytes as given, so malformed versions can be
        // planted in an otherwise valid record.
        s.replace(0, version.size(), version);
        // Cuts or pads with 'x' to make short and over-long files.
        s.resize(size, 'x');
        return s;
    }

    DocumentCommands& commands() { return commands_; }

    TempDir dir;
    AppState app;
    ScriptedPrompter prompter;
    RecordingWindows windows;
    RecordingLauncher launcher;
    int portClosed = 0;

  private:
    // HandOver carries the launcher, the program name and a callback, counted in portClosed, that
    // closes the port.
    DocumentCommands commands_{app, prompter, windows,
                               HandOver{launcher, "hb7210", [this] { ++portClosed; }}};
};

struct RefusedCase {
    const char* what;
    std::string content;  // empty: the path is a folder
    // Answers queued for the prompter, used in order.
    std::vector<Answer> answers;
    OpenResult result;
    // Every message expected, in order.
    std::vector<std::string> messages;
};

TEST_F(DocumentTest, EachRefusalShowsItsMessageAndLeavesTheDocumentAlone) {
    // V650 is in no pair, so a file of that version brings the question; V600 is listed.
    app.versions.FirmPairs = {{"V700", "V700"}, {"V700", "V600"}, {"V610", "V610"}};
    // The question text for a V650 file against program V700, as the prompter must show it.
    const std::string question650 =
        msg::incompatibleVersionQuestion(Lang::English, "V650", msg::VersionSource::File, "V700");
    const RefusedCase cases[] = {
        {"V, two digits and a space",
         dataFile("V70 "),
         {},
         OpenResult::UnknownVersion,
         {kUnknownVersion}},
        {"lower-case v", dataFile("v700"), {}, OpenResult::UnknownVersion, {kUnknownVersion}},
        {"letter among the digits",
         dataFile("V7A0"),
         {},
         OpenResult::UnknownVersion,
         {kUnknownVersion}},
        {"NUL in the version",
         dataFile(std::string("V70\0", 4)),
         {},
         OpenResult::UnknownVersion,
         {kUnknownVersion}},
        {"empty file", std::string(), {}, OpenResult::UnknownVersion, {kUnknownVersion}},
        {"three bytes", "V70", {}, OpenResult::UnknownVersion, {kUnknownVersion}},
        // The version is checked before the length, the length before the contents.
        {"unlisted version, No",
         dataFile("V650", 10),
         {Answer::No},
         OpenResult::Incompatible,
         {question650}},
        {"unlisted version, Yes",
         dataFile("V650"),
         {Answer::Yes},
         OpenResult::Incompatible,
         {question650, kNoSuchSoftware}},
        {"one byte too long",
         dataFile("V700", kRecordSize + 1),
         {},
         OpenResult::WrongLength,
         {kNoSuchSoftware}},
        {"too short", dataFile("V600", 100), {}, OpenResult::WrongLength, {kNoSuchSoftware}},
    };
    // Taken before any attempt: every refused open must leave both records equal to these.
    const RadioData cur = app.doc.CurData, file = app.doc.FileData;
    for (const auto& c : cases) {
        prompter.shown.clear();
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        // The same file name is written again for each case.
        dir.write("refused.dat", c.content);
        EXPECT_EQ(commands().openDataFile(dir.file("refused.dat")), c.result) << c.what;
        EXPECT_EQ(prompter.texts(), c.messages) << c.what;
        EXPECT_TRUE(app.doc.CurData == cur && app.doc.FileData == file) << c.what;
        EXPECT_TRUE(app.doc.IsNewDoc) << c.what;
    }
    // No case starts another version or calls a window, not even Yes on an unlisted version.
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_TRUE(windows.calls.empty());
}

TEST_F(DocumentTest, AFileThatCannotBeReadIsAFileErrorWithItsReason) {
    std::filesystem::create_directories(dir.path() / "folder.dat");
    // mkfifo makes a FIFO the read must refuse by its type.
    ASSERT_EQ(::mkfifo(dir.file("fifo.dat").c_str(), 0666), 0);
    const testing::FifoWriter writer(dir.path() / "fifo.dat");
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing.dat"), "no such file or folder"},
        {dir.file("folder.dat"), "is a folder"},
        // Refused at once: opening a FIFO would wait for a writer.
        {dir.file("fifo.dat"), "not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        prompter.shown.clear();
        prompter.reasons.clear();
        EXPECT_EQ(commands().openDataFile(path), OpenResult::FileError) << path;
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{kFileError}) << path;
        // A reason is the path, a colon and a space, then the failure's text.
        EXPECT_EQ(prompter.reasons, std::vector<std::string>{path + ": " + reason});
    }
}

TEST_F(DocumentTest, TheQuestionForAnIncompatibleFileIsAskedWithYesAndNo) {
    app.versions.FirmPairs = {{"V700", "V600"}};
    dir.write("a.dat", dataFile("V700"));
    prompter.answers = {Answer::No};
    EXPECT_EQ(commands().openDataFile(dir.file("a.dat")), OpenResult::Incompatible);
    ASSERT_EQ(prompter.shown.size(), 1u);
    // Versions appear with a point after the first digit, V700 as V7.00, and lines are joined with
    // CR LF.
    EXPECT_EQ(prompter.shown[0].text,
              "incompatible version. It may cause unknown error.To start the corresponding "
              "software version, or not?\r\nDataFile version is V7.00\r\nprogramming software "
              "is V7.00");
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNo);
}

TEST_F(DocumentTest, YesHandsTheFileToTheListedSoftwareVersion) {
    app.versions.FirmPairs = {{"V700", "V700"}, {"V610", "V600"}};
    dir.write("old.dat", dataFile("V600"));
    prompter.answers = {Answer::Yes};
    // V600 maps to program V610, so Yes starts hb7210 in root/V610, with .exe added on Windows.
    EXPECT_EQ(commands().openDataFile(dir.file("old.dat")), OpenResult::Incompatible);
    ASSERT_EQ(launcher.started.size(), 1u);
#ifdef _WIN32
    EXPECT_EQ(launcher.started[0], dir.file("root") + "/V610/hb7210.exe");
#else
    EXPECT_EQ(launcher.started[0], dir.file("root") + "/V610/hb7210");
#endif
    // After a successful start the port callback runs once and the program exits once.
    EXPECT_EQ(portClosed, 1);
    EXPECT_EQ(launcher.exits, 1);
    EXPECT_EQ(prompter.shown.size(), 1u);  // the question only

    // When the other program does not start, this one says so and keeps running.
    launcher.startSucceeds = false;
    prompter.shown.clear();
    prompter.answers = {Answer::Yes};
    commands().openDataFile(dir.file("old.dat"));
    EXPECT_EQ(prompter.texts().back(), kFileError);
    EXPECT_EQ(launcher.exits, 1);
}

TEST_F(DocumentTest, AListedOlderFileOpensAsARecordOfThisVersion) {
    // A listed V600 file opens as a V700 record in both the current data and the snapshot; its
    // model code and band type become the identity.
    dir.write("data/old.dat", dataFile("V600", kRecordSize, [](RadioData& r) {
                  r.Model.ModelCode.setWithNul("T51");
                  r.Model.BandType = 1;
                  r.MsgLine1.set("OLD");
              }));
    prompter.openPaths = {dir.file("data/old.dat")};
    ASSERT_TRUE(commands().fileOpen());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(app.doc.CurData.Version.raw(), "V700");
    EXPECT_EQ(app.doc.FileData.Version.raw(), "V700");
    EXPECT_EQ(app.id.DataVer, "V700");
    EXPECT_EQ(app.id.ModelType, "T51");
    // Band type 1 gives this band text and its lower limit.
    EXPECT_EQ(app.id.BandText, "24.715000 - 30.105000 MHz");
    EXPECT_DOUBLE_EQ(app.id.BandLo, 24.715);
    EXPECT_EQ(app.doc.CurData.MsgLine1.code(), "OLD");
    EXPECT_FALSE(app.doc.IsNewDoc);
    EXPECT_FALSE(hasUnsavedChanges(app.doc));
    // Opening a file sends replaced and language where a new document sends refresh.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"close", "replaced", "channels", "caption",
                                                       "language", "cascade"}));
    EXPECT_EQ(windows.caption, "HB-7210[24.715000 - 30.105000 MHz][File Name:old.dat]");
}

TEST_F(DocumentTest, OpeningRefusedByTheTableNamesOnlyExactPairs) {
    // A pair matches only when both versions match: the pair V700 and V600 refuses a V700 file,
    // and the pair V700 and V700 lets it open.
    app.versions.FirmPairs = {{"V700", "V600"}};
    dir.write("a.dat", dataFile("V700"));
    prompter.answers = {Answer::No};
    EXPECT_EQ(commands().openDataFile(dir.file("a.dat")), OpenResult::Incompatible);
    app.versions.FirmPairs = {{"V700", "V700"}};
    EXPECT_EQ(commands().openDataFile(dir.file("a.dat")), OpenResult::Opened);
}

TEST_F(DocumentTest, AFailedOpenKeepsTheEarlierFileForSave) {
    dir.write("first.dat", dataFile("V700"));
    dir.write("refused.dat", dataFile("V700", 5));
    prompter.openPaths = {dir.file("first.dat"), dir.file("refused.dat")};
    ASSERT_TRUE(commands().fileOpen());
    EXPECT_EQ(app.doc.CurFileName, dir.file("first.dat"));

    // The five-byte file fails the length check, and neither CurFileName nor PrevFileName moves to
    // it.
    EXPECT_FALSE(commands().fileOpen());
    EXPECT_EQ(app.doc.CurFileName, dir.file("first.dat"));
    EXPECT_EQ(app.doc.PrevFileName, dir.file("first.dat"));
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kNoSuchSoftware});

    app.doc.CurData.MsgLine2.set("CHANGED");
    prompter.shown.clear();
    // Save then writes to the first file, after an OK/Cancel overwrite question that names only
    // its file part.
    ASSERT_TRUE(commands().fileSave());
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{"\"first.dat\"file will be Overwrite,Continue?"});
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::OkCancel);
    // Only the first kRecordSize bytes are decoded; the record written holds the edit.
    EXPECT_EQ(decodeRecord(std::span<const std::uint8_t>(
                               reinterpret_cast<const std::uint8_t*>(dir.read("first.dat").data()),
                               kRecordSize))
                  .MsgLine2.code(),
              "CHANGED");
    // The refused file is never written.
    EXPECT_EQ(dir.read("refused.dat").size(), 5u);
}

TEST_F(DocumentTest, OpenAsksAboutUnsavedChangesFirst) {
    dir.write("a.dat", dataFile("V700"));
    app.doc.CurData.Ch[0][0].Scan = 0;
    // The unsaved-change question comes before the open dialog, and Cancel stops without taking a
    // path from openPaths.
    prompter.answers = {Answer::Cancel};
    prompter.openPaths = {dir.file("a.dat")};
    EXPECT_FALSE(commands().fileOpen());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"File has been modify,save it now?"});
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(prompter.openPaths.size(), 1u);  // the dialog never opened

    prompter.answers = {Answer::No};
    // No drops the changes and opens a.dat, whose Scan is 1.
    EXPECT_TRUE(commands().fileOpen());
    EXPECT_EQ(app.doc.CurData.Ch[0][0].Scan, 1);
}

TEST_F(DocumentTest, OpenDialogCancelledChangesNothing) {
    // With no open path queued, the dialog counts as cancelled.
    EXPECT_FALSE(commands().fileOpen());
    EXPECT_EQ(app.doc.CurFileName, "new.dat");
    EXPECT_TRUE(windows.calls.empty());
}

TEST_F(DocumentTest, SaveOfANewDocumentAsksForAName) {
    // A new document goes to Save As with new.dat proposed; on success the chosen name is adopted
    // and IsNewDoc is cleared.
    prompter.savePaths = {dir.file("saved.dat")};
    ASSERT_TRUE(commands().fileSave());
    EXPECT_EQ(prompter.proposedSaveNames, std::vector<std::string>{"new.dat"});
    EXPECT_TRUE(prompter.shown.empty());  // no overwrite question in Save As
    EXPECT_EQ(app.doc.CurFileName, dir.file("saved.dat"));
    EXPECT_FALSE(app.doc.IsNewDoc);
    EXPECT_EQ(windows.caption, "HB-7210[28.000000 - 29.700000 MHz][File Name:saved.dat]");
    const std::string bytes = dir.read("saved.dat");
    ASSERT_EQ(bytes.size(), kRecordSize);
    EXPECT_EQ(bytes.substr(0, 4), "V700");
    // The six bytes at offset 18018 hold the model code: KQ47, a NUL and a space.
    EXPECT_EQ(bytes.substr(18018, 6), std::string("KQ47\0 ", 6));
}

TEST_F(DocumentTest, SavingOverALongerFileLeavesExactlyOneRecordAndNoTemporaryFile) {
    dir.write("big.dat", std::string(50000, 'z'));
    app.doc.CurFileName = dir.file("big.dat");
    app.doc.IsNewDoc = false;
    // The 50000-byte file must end as exactly one record: the tail of the old contents may not
    // survive.
    ASSERT_TRUE(commands().saveToCurFileName());
    const auto expected = encodeRecord(app.doc.CurData);
    EXPECT_EQ(dir.read("big.dat"), std::string(expected.begin(), expected.end()));
    // One entry in the folder, so no temporary file remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(DocumentTest, OverwriteCancelledWritesNothing) {
    dir.write("keep.dat", "old");
    app.doc.CurFileName = dir.file("keep.dat");
    app.doc.IsNewDoc = false;
    prompter.answers = {Answer::Cancel};
    // Cancel at the overwrite question returns false before anything is written.
    EXPECT_FALSE(commands().fileSave());
    EXPECT_EQ(dir.read("keep.dat"), "old");
}

TEST_F(DocumentTest, AFailedSaveReportsAndTheChangesStayUnsaved) {
    app.doc.CurData.Opt[3] = 99;
    app.doc.CurFileName = dir.file("no/such/folder/a.dat");
    app.doc.IsNewDoc = false;
    // The missing folders are not made; the save fails with the file error and the changes stay
    // unsaved.
    EXPECT_FALSE(commands().saveToCurFileName());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kFileError});
    EXPECT_TRUE(hasUnsavedChanges(app.doc));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no"));

    // A folder of the file's name cannot be replaced either.
    std::filesystem::create_directories(dir.path() / "taken.dat");
    app.doc.CurFileName = dir.file("taken.dat");
    prompter.shown.clear();
    // A folder named like the file is refused and left in place.
    EXPECT_FALSE(commands().saveToCurFileName());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kFileError});
    EXPECT_TRUE(hasUnsavedChanges(app.doc));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken.dat"));
    // Set back to a path that still fails, so the Save As below starts from a known name.
    app.doc.CurFileName = dir.file("no/such/folder/a.dat");

    // Save As to a place that fails keeps the name the document had.
    prompter.savePaths = {dir.file("no/such/b.dat")};
    EXPECT_FALSE(commands().fileSaveAs());
    // The failed Save As keeps the name the document had.
    EXPECT_EQ(app.doc.CurFileName, dir.file("no/such/folder/a.dat"));
    EXPECT_TRUE(hasUnsavedChanges(app.doc));
}

TEST_F(DocumentTest, SaveAsKeepsOffTheFilesTheProgramWritesButMaySaveOverTheOwnFile) {
    dir.write("trace.txt", "trace lines");
    app.openOutputs = {dir.file("trace.txt")};
    app.doc.CurFileName = dir.file("a.dat");
    prompter.savePaths = {dir.file("./trace.txt")};
    // Paths are compared as files and not as texts: ./trace.txt still matches the open output
    // trace.txt, so nothing is written.
    EXPECT_FALSE(commands().fileSaveAs());
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{"\"" + dir.file("./trace.txt") +
                                       "\" is the same file as the output \"" +
                                       dir.file("trace.txt") + "\"; nothing was written."});
    EXPECT_EQ(dir.read("trace.txt"), "trace lines");
    EXPECT_EQ(app.doc.CurFileName, dir.file("a.dat"));

    prompter.savePaths = {dir.file("a.dat")};
    // Saving over the document's own file is allowed and leaves one record of kRecordSize bytes.
    EXPECT_TRUE(commands().fileSaveAs());
    EXPECT_EQ(std::filesystem::file_size(dir.file("a.dat")), kRecordSize);
}

TEST_F(DocumentTest, AFailedSaveInAReadOnlyFolderKeepsTheOldFile) {
    dir.write("ro/a.dat", "previous contents");
    const auto folder = dir.path() / "ro";
    namespace fs = std::filesystem;
    // Read and search only, so no entry can be added or replaced in the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    app.doc.CurData.Opt[3] = 99;
    app.doc.CurFileName = dir.file("ro/a.dat");
    app.doc.IsNewDoc = false;
    // As root, run by a user that the folder's mode binds.
    const auto failedAsItShould = testing::runUnprivileged([&] {
        const bool saved = commands().saveToCurFileName();
        const bool told = prompter.texts() == std::vector<std::string>{kFileError} &&
                          prompter.reasons.size() == 1 &&
                          prompter.reasons[0] == dir.file("ro/a.dat") + ": permission denied";
        // The checks fold into 0 when all hold and 1 otherwise, and the outer test compares that
        // value.
        return !saved && told && hasUnsavedChanges(app.doc) ? 0 : 1;
    });
    // Write permission is restored before any assertion or skip, so no later step meets a
    // read-only folder.
    fs::permissions(folder, fs::perms::owner_all);
    if (!failedAsItShould) GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_EQ(*failedAsItShould, 0);
    EXPECT_EQ(dir.read("ro/a.dat"), "previous contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "nothing left beside it";
}

TEST_F(DocumentTest, AFailedSaveOnAFullDiskKeepsTheOldFile) {
    const testing::SmallDisk disk(dir.path() / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "this user may not mount a file system";
    const std::string path = (disk.path() / "a.dat").string();
    app.doc.CurFileName = path;
    app.doc.IsNewDoc = false;
    // A first save fits, and its bytes become the baseline.
    ASSERT_TRUE(commands().saveToCurFileName());
    const std::string saved = TempDir::readPath(path);
    disk.fill();

    app.doc.CurData.Opt[3] = 99;
    EXPECT_FALSE(commands().saveToCurFileName());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kFileError});
    // The reason names the path and the no-space text.
    EXPECT_EQ(prompter.reasons, std::vector<std::string>{path + ": no space left on the disk"});
    EXPECT_TRUE(hasUnsavedChanges(app.doc));
    EXPECT_EQ(TempDir::readPath(path), saved);
}

TEST_F(DocumentTest, SavingOntoADeviceOrFifoReplacesNothing) {
    ASSERT_EQ(::mkfifo(dir.file("fifo.dat").c_str(), 0666), 0);
    app.doc.CurData.Opt[3] = 99;
    app.doc.CurFileName = dir.file("fifo.dat");
    app.doc.IsNewDoc = false;
    EXPECT_FALSE(commands().saveToCurFileName());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kFileError});
    EXPECT_EQ(prompter.reasons,
              std::vector<std::string>{dir.file("fifo.dat") + ": not a regular file"});
    // The FIFO is refused by its type and is still a FIFO afterwards.
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "fifo.dat"));
    EXPECT_TRUE(hasUnsavedChanges(app.doc));
}

TEST_F(DocumentTest, AReadIsCompletedOnlyWhenItsFileIsSaved) {
    app.doc.CurData.MsgLine1.setWithNul("FROM RADIO");
    app.doc.CurFileName = dir.file("radio.dat");
    // A save that succeeds reports the read as completed and does not make the recovery folder.
    ASSERT_TRUE(commands().saveAfterRead(dir.path() / "recovery"));
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Read Data Completed."});
    EXPECT_EQ(decodeRecord(bytesOf(dir.read("radio.dat"))).MsgLine1.code(), "FROM RADIO");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "recovery"));
}

TEST_F(DocumentTest, AReadWhoseFileCannotBeSavedIsKeptAside) {
    app.doc.CurData.MsgLine1.setWithNul("FROM RADIO");
    const std::string target = dir.file("no/such/folder/radio.dat");
    app.doc.CurFileName = target;
    const auto recovery = dir.path() / "user" / "recovery";
    // When the save fails, the record is kept in the recovery folder under the file's name, and
    // the message ends with that path after CR LF.
    EXPECT_FALSE(commands().saveAfterRead(recovery));
    const std::string kept = (recovery / "radio.dat").string();
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{kFileError,
                                        "The radio was read, but the file could not be saved. "
                                        "The data read is kept in:\r\n" +
                                            kept}));
    EXPECT_EQ(prompter.reasons, std::vector<std::string>{target + ": no such file or folder"});
    const std::string bytes = TempDir::readPath(kept);
    ASSERT_EQ(bytes.size(), kRecordSize);
    EXPECT_EQ(bytes.substr(0, 4), "V700");
    EXPECT_EQ(decodeRecord(bytesOf(bytes)).MsgLine1.code(), "FROM RADIO");

    // A second such read keeps its own copy; in Chinese.
    app.language.current = Lang::Chinese;
    prompter.shown.clear();
    // A second failure gets radio-2.dat with the message in Chinese, and the first copy is
    // untouched.
    EXPECT_FALSE(commands().saveAfterRead(recovery));
    EXPECT_EQ(prompter.texts().back(), "已读取对讲机数据，但文件未能保存。读取的数据保存在：\r\n" +
                                           (recovery / "radio-2.dat").string());
    EXPECT_EQ(TempDir::readPath(kept), bytes);

    // Kept as a data file whatever the name asked for.
    app.doc.CurFileName = "/no/such/folder/radio";
    EXPECT_FALSE(commands().saveAfterRead(recovery));
    // A name without .dat is kept as radio-3.dat, the next free number.
    const std::string third = (recovery / "radio-3.dat").string();
    EXPECT_EQ(prompter.texts().back().substr(prompter.texts().back().size() - third.size()), third);

    // Nowhere to keep it: said so.
    dir.write("user/blocked", "a file where the folder should be");
    app.language.current = Lang::English;
    prompter.shown.clear();
    // A file where the recovery folder must go, and an empty recovery path, both give the sentence
    // that no copy could be kept.
    EXPECT_FALSE(commands().saveAfterRead(dir.path() / "user" / "blocked"));
    EXPECT_EQ(prompter.texts().back(),
              "The radio was read, but the file could not be saved, and no copy could be kept.");
    EXPECT_FALSE(commands().saveAfterRead({}));
    EXPECT_EQ(prompter.texts().back(),
              "The radio was read, but the file could not be saved, and no copy could be kept.");
}

TEST_F(DocumentTest, ClosingPromptFollowsTheAnswer) {
    // Nothing changed: no question.
    EXPECT_TRUE(commands().confirmUnsavedChanges());
    EXPECT_TRUE(prompter.shown.empty());

    app.doc.CurData.MsgLine1.set("X");
    prompter.answers = {Answer::No};
    EXPECT_TRUE(commands().confirmUnsavedChanges());
    prompter.answers = {Answer::Cancel};
    EXPECT_FALSE(commands().confirmUnsavedChanges());

    // Yes on a new document is Save As; a cancelled dialog saves nothing and stops.
    prompter.answers = {Answer::Yes};
    // Yes on a new document opens Save As; with no path queued nothing is saved and the result is
    // false.
    EXPECT_FALSE(commands().confirmUnsavedChanges());
    prompter.answers = {Answer::Yes};
    prompter.savePaths = {dir.file("x.dat")};
    EXPECT_TRUE(commands().confirmUnsavedChanges());
    EXPECT_FALSE(hasUnsavedChanges(app.doc));

    // Yes on a document with a file saves to it without the overwrite question.
    app.doc.CurData.MsgLine1.set("Y");
    prompter.shown.clear();
    prompter.answers = {Answer::Yes};
    EXPECT_TRUE(commands().confirmUnsavedChanges());
    // Only the unsaved-change question was shown, with no overwrite question after it.
    EXPECT_EQ(prompter.shown.size(), 1u);

    // A save that fails stops the caller, so the changes are not lost.
    app.doc.CurData.MsgLine1.set("Z");
    app.doc.CurFileName = dir.file("gone/x.dat");
    prompter.answers = {Answer::Yes};
    // A failed save returns false and shows the file error, so the caller stops with the changes
    // still in memory.
    EXPECT_FALSE(commands().confirmUnsavedChanges());
    EXPECT_EQ(prompter.texts().back(), kFileError);
}

TEST_F(DocumentTest, NewAsksFirstAndKeepsTheFileName) {
    dir.write("a.dat", dataFile("V700", kRecordSize, [](RadioData& r) { r.Opt[0] = 5; }));
    ASSERT_EQ(commands().openDataFile(dir.file("a.dat")), OpenResult::Opened);
    // A Windows-style name; the caption below shows only its file part.
    app.doc.CurFileName = "C:\\x\\a.dat";
    app.doc.IsNewDoc = false;
    windows.calls.clear();

    prompter.answers = {Answer::Cancel};
    commands().fileNew();
    // File > New first warns with OK/Cancel that all data will be cleared; Cancel keeps the data
    // and makes no window calls.
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"All data will be cleared."});
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(prompter.shown[0].icon, Icon::Warning);
    EXPECT_EQ(app.doc.CurData.Opt[0], 5);
    EXPECT_TRUE(windows.calls.empty());

    // Without a template File > New keeps the document in memory and refreshes the snapshot.
    app.doc.CurData.Opt[1] = 6;
    commands().fileNew();
    EXPECT_EQ(app.doc.CurData.Opt[1], 6);
    // The snapshot is retaken from the edited data, so the edit no longer counts as unsaved.
    EXPECT_FALSE(hasUnsavedChanges(app.doc));
    EXPECT_EQ(app.doc.CurFileName, "C:\\x\\a.dat");
    EXPECT_FALSE(app.doc.IsNewDoc);
    EXPECT_EQ(windows.caption, "HB-7210[28.000000 - 29.700000 MHz][File Name:a.dat]");
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"close", "refresh", "channels", "caption", "cascade"}));
}

TEST_F(DocumentTest, OpenFromMemoryRunsTheSameChecks) {
    const std::string bytes = dataFile("V700");
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // 3 bytes are too few for a version; 100 bytes carry a valid version but the wrong length.
    EXPECT_EQ(commands().openDataBytes({p, 3}), OpenResult::UnknownVersion);
    EXPECT_EQ(commands().openDataBytes({p, 100}), OpenResult::WrongLength);
    EXPECT_EQ(commands().openDataBytes({p, bytes.size()}), OpenResult::Opened);
}

TEST(Captions, ShowTheFileNameAfterTheLastSeparatorInTheCurrentLanguage) {
    AppState app;
    app.doc.CurFileName = "C:\\data\\a.dat";
    // programCaption begins with MV_3800ZETA and documentCaption with HB-7210; both then give the
    // band text and the file part, with the label in the current language.
    EXPECT_EQ(programCaption(app), "MV_3800ZETA[28.000000 - 29.700000 MHz][File Name:a.dat]");
    app.language.current = Lang::Chinese;
    app.doc.CurFileName = "/home/u/b.dat";
    EXPECT_EQ(documentCaption(app), "HB-7210[28.000000 - 29.700000 MHz][文件名:b.dat]");
    EXPECT_EQ(fileNamePart("plain.dat"), "plain.dat");
    EXPECT_EQ(fileNamePart("dir/"), "");
}

}  // namespace
}  // namespace hb
