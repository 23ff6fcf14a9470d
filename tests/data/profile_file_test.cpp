/*
 * Tests ProfileFile, which reads and edits INI-style text. Section and key names match without
 * regard to case, and values are trimmed. set rewrites only the line it changes, or appends a key
 * to its section or a new section at the end, keeping comments, blank lines and line endings. set
 * also refuses any section, key or value that would change the file's structure. readProfileString
 * and writeProfileString work on disk: they create missing folders, leave no temporary file, and
 * refuse files above kMostProfileBytes or paths that are folders.
 */
#include "data/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace hb {
namespace {

using namespace std::string_literals;
using std::nullopt;
using std::optional;
using std::string;

TEST(ProfileFileRead, NamesMatchWithoutCaseAndValuesAreTrimmed) {
    // The s literal keeps the embedded NUL, so Cut shows that a value ends at it. Lines before any
    // section, lines starting with ';' and lines without '=' are not keys, and the first of two
    // repeated keys wins.
    const string text =
        "; a comment\n"
        "top=before any section\n"
        "[Language]\n"
        "  comPort =  3  \n"
        "IsFirstRun=0\n"
        ";CurrentLanguage=2\n"
        "Empty=\n"
        "Cut= 12 \0junk\n"s
        "Twice=first\n"
        "Twice=second\n"
        "no equals sign\n"
        "[ other ]\n"
        "comPort=9\n";
    const ProfileFile file = ProfileFile::fromText(text);
    struct Case {
        const char* section;
        const char* key;
        optional<string> expected;
    };
    const Case cases[] = {
        {"language", "comPort", "3"},
        {"LANGUAGE", "COMPORT", "3"},
        {"language", "isfirstrun", "0"},
        {"language", "Empty", ""},
        {"language", "Cut", "12"},
        {"language", "Twice", "first"},
        {"other", "comPort", "9"},
        {"language", "top", nullopt},
        {"language", "CurrentLanguage", nullopt},
        {"language", "no equals sign", nullopt},
        {"missing", "comPort", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(string(c.section) + "/" + c.key);
        EXPECT_EQ(file.get(c.section, c.key), c.expected);
    }
}

// A section header that repeats an earlier one, in any case, is ignored for reading and for
// writing.
TEST(ProfileFileRead, ARepeatedSectionCountsOnlyTheFirstTime) {
    const string text =
        "[language]\ncomPort=3\n"
        "[other]\nx=1\n"
        "[LANGUAGE]\ncomPort=7\nOnlyInSecond=1\n";
    ProfileFile file = ProfileFile::fromText(text);
    EXPECT_EQ(file.get("language", "comPort"), "3");
    EXPECT_EQ(file.get("language", "OnlyInSecond"), nullopt);
    // Written where it is read from: into the first section.
    ASSERT_TRUE(file.set("language", "OnlyInSecond", "2"));
    EXPECT_EQ(file.text(),
              "[language]\ncomPort=3\nOnlyInSecond=2\n"
              "[other]\nx=1\n"
              "[LANGUAGE]\ncomPort=7\nOnlyInSecond=1\n");
    EXPECT_EQ(file.get("language", "OnlyInSecond"), "2");
}

TEST(ProfileFileRead, ByteOrderMarkDoesNotHideTheFirstSection) {
    // The bytes before the first header do not stop it being recognised, and they are kept when
    // the file is rewritten, as are the CR LF endings.
    const string text = "\xEF\xBB\xBF[language]\r\ncomPort=2\r\n";
    ProfileFile file = ProfileFile::fromText(text);
    EXPECT_EQ(file.get("language", "comPort"), "2");
    ASSERT_TRUE(file.set("language", "comPort", "5"));
    EXPECT_EQ(file.text(), "\xEF\xBB\xBF[language]\r\ncomPort=5\r\n");
}

TEST(ProfileFileWrite, KeepsEveryOtherLineAndTheLineEndings) {
    const string crlf =
        "; settings\r\n"
        "[language]\r\n"
        "  COMPORT = 1\r\n"
        "IsFirstRun=1\r\n"
        "\r\n"
        "; about the other section\r\n"
        "[Other]\r\n"
        "x=1\r\n";
    struct Case {
        const char* what;
        const char* section;
        const char* key;
        const char* value;
        string expected;
    };
    // Replacing a value writes key=value with no spaces around '=' but keeps the line's indent and
    // the key's spelling. A new key goes after the last key of its section, ahead of the blank
    // line and comment before the next section. A new section is appended after a blank line.
    const Case cases[] = {
        {"replace in place, key spelling kept", "Language", "comPort", "3",
         "; settings\r\n[language]\r\n  COMPORT=3\r\nIsFirstRun=1\r\n\r\n"
         "; about the other section\r\n[Other]\r\nx=1\r\n"},
        {"new key after the last key of its section", "language", "StopBit", "2",
         "; settings\r\n[language]\r\n  COMPORT = 1\r\nIsFirstRun=1\r\nStopBit=2\r\n\r\n"
         "; about the other section\r\n[Other]\r\nx=1\r\n"},
        {"new key in the last section", "other", "y", "7",
         "; settings\r\n[language]\r\n  COMPORT = 1\r\nIsFirstRun=1\r\n\r\n"
         "; about the other section\r\n[Other]\r\nx=1\r\ny=7\r\n"},
        {"new section at the end", "Window", "MainLeft", "100",
         crlf + "\r\n[Window]\r\nMainLeft=100\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileFile file = ProfileFile::fromText(crlf);
        ASSERT_TRUE(file.set(c.section, c.key, c.value));
        EXPECT_EQ(file.text(), c.expected);
        EXPECT_EQ(file.get(c.section, c.key), c.value);
    }
}

TEST(ProfileFileWrite, LfFilesStayLfAndAnUnfinishedLastLineIsEnded) {
    // A last line with no ending gets one before the new key. Files using LF alone keep LF.
    ProfileFile file = ProfileFile::fromText("[language]\ncomPort=1");
    ASSERT_TRUE(file.set("language", "StopBit", "2"));
    EXPECT_EQ(file.text(), "[language]\ncomPort=1\nStopBit=2\n");

    ProfileFile header = ProfileFile::fromText("[language]\n");
    ASSERT_TRUE(header.set("language", "comPort", "4"));
    EXPECT_EQ(header.text(), "[language]\ncomPort=4\n");
}

TEST(ProfileFileWrite, ACarriageReturnEndingTheFileStaysInItsLine) {
    // Ending such a line with a LF alone would turn the CR into part of a CR LF: the header
    // below would become "[language]", and a value would lose its last character.
    ProfileFile header = ProfileFile::fromText("[language \r");
    ASSERT_TRUE(header.set("language", "comPort", "7"));
    EXPECT_EQ(header.get("language", "comPort"), "7");
    EXPECT_EQ(ProfileFile::fromText(header.text()).get("language", "comPort"), "7");

    // The CR at the end of the file stays in the value, and the line then gets its own full
    // ending.
    ProfileFile value = ProfileFile::fromText("[a]\nk=v\r");
    ASSERT_TRUE(value.set("a", "x", "1"));
    EXPECT_EQ(value.text(), "[a]\nk=v\r\r\nx=1\n");
    EXPECT_EQ(ProfileFile::fromText(value.text()).get("a", "k"), "v\r");
}

// An empty profile takes the platform's line ending: CR LF on Windows, LF elsewhere.
TEST(ProfileFileWrite, EmptyProfileGetsSectionAndKey) {
    ProfileFile file;
    ASSERT_TRUE(file.set("language", "comPort", "1"));
    EXPECT_EQ(file.get("language", "comPort"), "1");
#ifdef _WIN32
    EXPECT_EQ(file.text(), "[language]\r\ncomPort=1\r\n");
#else
    EXPECT_EQ(file.text(), "[language]\ncomPort=1\n");
#endif
}

TEST(ProfileFileWrite, RefusesWhatWouldBreakTheFile) {
    const string text = "[language]\ncomPort=1\n";
    struct Case {
        string section;
        string key;
        string value;
    };
    // Line breaks or NUL in a value, and '=', an empty name, a leading space or a leading ';' in a
    // key are refused. So are ']', an empty name or a line break in a section. Each case must
    // return false and leave the text unchanged.
    const Case cases[] = {
        {"language", "comPort", "1\n[evil]\nx=1"},
        {"language", "comPort", "1\r"},
        {"language", "comPort", "1\0"s + "2"},
        {"language", "a=b", "1"},
        {"language", "", "1"},
        {"language", " comPort", "1"},
        {"language", ";comPort", "1"},
        {"lang]uage", "comPort", "1"},
        {"", "comPort", "1"},
        {"language\n", "comPort", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section + "/" + c.key + "/" + c.value);
        ProfileFile file = ProfileFile::fromText(text);
        EXPECT_FALSE(file.set(c.section, c.key, c.value));
        EXPECT_EQ(file.text(), text);
    }
}

TEST(ProfileFileDisk, WriteCreatesFolderAndFileAndLeavesNoTemporaryFile) {
    testing::TempDir dir;
    // The language folder does not exist yet; writing creates it together with the file.
    const auto path = dir.path() / "language" / "mysetup.ini";
    EXPECT_EQ(readProfileString(path, "language", "comPort"), nullopt);
    ASSERT_TRUE(writeProfileString(path, "language", "comPort", "3"));
    ASSERT_TRUE(writeProfileString(path, "language", "StopBit", "2"));
    EXPECT_EQ(readProfileString(path, "LANGUAGE", "comport"), "3");
    EXPECT_EQ(readProfileString(path, "language", "StopBit"), "2");
    // Only the profile itself may remain in the folder after the two writes.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        EXPECT_EQ(entry.path().filename(), "mysetup.ini");
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(ProfileFileDisk, RewritingKeepsTheRestOfAnExistingFile) {
    testing::TempDir dir;
    const string before = "; keep me\r\n[language]\r\ncomPort=1\r\nCurrentLanguage=2\r\n";
    dir.write("mysetup.ini", before);
    ASSERT_TRUE(writeProfileString(dir.file("mysetup.ini"), "language", "comPort", "7"));
    EXPECT_EQ(dir.read("mysetup.ini"),
              "; keep me\r\n[language]\r\ncomPort=7\r\nCurrentLanguage=2\r\n");
}

TEST(ProfileFileDisk, AFileAboveTheLimitIsNeitherReadNorReplaced) {
    testing::TempDir dir;
    const string head = "[language]\ncomPort=3\n";
    // Padded with ';' comment bytes to exactly kMostProfileBytes. One more byte makes the file too
    // large, and the log message names the limit.
    const string atLimit = head + string(kMostProfileBytes - head.size(), ';');
    dir.write("at-limit.ini", atLimit);
    dir.write("too-large.ini", atLimit + ";");
    std::ostringstream log;
    const auto loaded = ProfileFile::load(dir.path() / "at-limit.ini", log);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->get("language", "comPort"), "3");
    EXPECT_EQ(log.str(), "");

    EXPECT_FALSE(ProfileFile::load(dir.path() / "too-large.ini", log).has_value());
    EXPECT_EQ(log.str(), dir.file("too-large.ini") +
                             ": the file is too large (more than 1048576 bytes); it is not used\n");
    std::ostringstream ignored;
    // Redirects std::clog so writeProfileString's message about the large file is discarded, then
    // restores it.
    std::streambuf* const old = std::clog.rdbuf(ignored.rdbuf());
    EXPECT_FALSE(writeProfileString(dir.path() / "too-large.ini", "language", "comPort", "4"));
    std::clog.rdbuf(old);
    EXPECT_EQ(dir.read("too-large.ini"), atLimit + ";");
}

TEST(ProfileFileDisk, PathThatIsNoFileIsNeitherReadNorReplaced) {
    testing::TempDir dir;
    const auto path = dir.path() / "mysetup.ini";
    // The profile path is a folder that holds another folder. Loading and writing both fail, and
    // the folder is left intact.
    std::filesystem::create_directories(path / "inside");
    EXPECT_FALSE(ProfileFile::load(path).has_value());
    EXPECT_FALSE(writeProfileString(path, "language", "comPort", "1"));
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
}

}  // namespace
}  // namespace hb
