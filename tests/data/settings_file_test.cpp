/*
 * Checks the settings profile: the system language from locale names and identifiers, boolean
 * texts, and the language chosen on first and later starts. It also covers how readSettings writes
 * back the values in force, and the writers for comm settings, port choice, adapter and verify
 * keys, which add keys beside the existing text. OtherProcessLocker plays a second process sharing
 * the file: it can refuse the lock, run that process's own change inside lock() before granting
 * it, and look at the file as each lock is released. The fixture gives every test a fresh folder,
 * the settings path inside it, a default AppState and helpers for the raw text and for one stored
 * key.
 */
#include "data/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "data/model.h"
#include "data/profile_file.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

using std::string;

const SystemLocale kEnglishSystem{std::nullopt, "en_US.UTF-8"};
const SystemLocale kChineseSystem{std::nullopt, "zh_CN.UTF-8"};

// Another process's share of the settings file: what it stores while it holds the lock, just
// before it lets go, and whether it lets this process have the lock at all.
class OtherProcessLocker : public FileLocker {
  public:
    // When false, lock() returns no lock, and the writes in the tests below are expected to fail
    // without touching the file.
    bool grants = true;
    // Runs inside lock() before the lock is handed out, so its write lands before this process
    // loads the file; a callback that writes through the same locker clears itself first, or the
    // nested lock() would run it again without end.
    std::function<void()> changeBeforeRelease;  // the other process's own load-change-save
    // Called from Held's destructor before held is lowered, so it sees held at 1 and the file as
    // it stands while the lock is still held.
    std::function<void()> atUnlock;             // sees the file as this process leaves it
    mutable int held = 0;                       // locks held now

    std::unique_ptr<FileLock> lock(const std::filesystem::path&) const override {
        if (!grants) return nullptr;
        if (changeBeforeRelease) changeBeforeRelease();
        // The Held keeps a reference to this locker, which must outlive every lock it hands out;
        // the fixture member does.
        return std::make_unique<Held>(*this);
    }

  private:
    struct Held : FileLock {
        explicit Held(const OtherProcessLocker& l) : locker(l) { ++locker.held; }
        ~Held() override {
            if (locker.atUnlock) locker.atUnlock();
            --locker.held;
        }
        const OtherProcessLocker& locker;
    };
};

class SettingsFileTest : public ::testing::Test {
  protected:
    OtherProcessLocker locker;
    testing::TempDir dir;
    // Declared after dir because members are built in declaration order and this one reads
    // dir.path().
    std::filesystem::path path = settingsFilePath(dir.path());
    AppState state;

    void writeFile(const string& content) { dir.write("language/mysetup.ini", content); }
    string fileText() const { return dir.read("language/mysetup.ini"); }
    std::optional<string> stored(std::string_view key) const {
        return readProfileString(path, kSettingsSection, key);
    }
};

// Only mainland China locales give Chinese, whatever the separator, script part or encoding; other
// Chinese regions, bare zh, C, POSIX and an empty name give English.
TEST(SystemLanguage, OnlyMainlandChineseLocalesGiveChinese) {
    struct Case {
        const char* name;
        Lang expected;
    };
    const Case names[] = {
        {"zh_CN.UTF-8", Lang::Chinese}, {"zh_CN", Lang::Chinese},
        {"zh-CN", Lang::Chinese},       {"zh_CN.GB18030", Lang::Chinese},
        {"zh_Hans_CN", Lang::Chinese},  {"zh_TW.UTF-8", Lang::English},
        {"zh_HK", Lang::English},       {"zh", Lang::English},
        {"en_US.UTF-8", Lang::English}, {"C", Lang::English},
        {"POSIX", Lang::English},       {"", Lang::English},
    };
    for (const Case& c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(systemLanguageFromLocaleName(c.name), c.expected);
    }
    EXPECT_EQ(systemLanguageFromLcid(0x0804), Lang::Chinese);
    EXPECT_EQ(systemLanguageFromLcid(0x0404), Lang::English);
    EXPECT_EQ(systemLanguageFromLcid(0x0409), Lang::English);
    // The identifier decides when there is one.
    EXPECT_EQ(systemLanguageOf({0x0409, "zh_CN"}), Lang::English);
    EXPECT_EQ(systemLanguageOf({0x0804, ""}), Lang::Chinese);
}

// True and false match in any case, and spaces around a number are ignored; any non-zero number,
// -1 included, is true, while other words and empty text give no value.
TEST(SystemLanguage, BooleanTexts) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    const Case cases[] = {{"1", true},      {"0", false},          {"True", true},
                          {"FALSE", false}, {"true", true},        {" 0 ", false},
                          {"-1", true},     {"yes", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseProfileBool(c.text), c.expected);
    }
}

// With no file at all, the system language is taken and recorded as system and previous too;
// IsFirstRun is cleared in memory and written as 0, with CurrentLanguage 2 for Chinese and the
// default port 1.
TEST_F(SettingsFileTest, FirstStartOnChineseSystemChoosesChineseAndRecordsIt) {
    ASSERT_TRUE(readSettings(state, path, kChineseSystem, locker));
    EXPECT_EQ(state.language.current, Lang::Chinese);
    EXPECT_EQ(state.language.system, Lang::Chinese);
    EXPECT_EQ(state.language.previous, Lang::Chinese);
    EXPECT_FALSE(state.settings.IsFirstRun);
    EXPECT_EQ(state.settings.ComPort, 1);
    EXPECT_EQ(stored("IsFirstRun"), "0");
    EXPECT_EQ(stored("CurrentLanguage"), "2");
    EXPECT_EQ(stored("comPort"), "1");
}

TEST_F(SettingsFileTest, FirstStartOnOtherSystemsChoosesEnglish) {
    const SystemLocale locales[] = {
        kEnglishSystem, {std::nullopt, "zh_TW.UTF-8"}, {0x0404, ""}, {0x0409, ""}};
    for (const SystemLocale& locale : locales) {
        SCOPED_TRACE(locale.name + std::to_string(locale.lcid.value_or(0)));
        // A saved Chinese choice does not count on a first start.
        writeFile("[language]\nIsFirstRun=1\nCurrentLanguage=2\n");
        AppState fresh;
        ASSERT_TRUE(readSettings(fresh, path, locale, locker));
        EXPECT_EQ(fresh.language.current, Lang::English);
        EXPECT_EQ(stored("IsFirstRun"), "0");
        EXPECT_EQ(stored("CurrentLanguage"), "1");
    }
}

TEST_F(SettingsFileTest, LaterStartTakesTheSavedLanguageAndKeepsTheFile) {
    // CR LF line ends are kept as well: the file comes back byte for byte because nothing written
    // differs from what was there.
    const string before =
        "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\nHandshaking=2\r\nStopBit=2\r\n"
        "CurrentLanguage=2\r\n";
    writeFile(before);
    ASSERT_TRUE(readSettings(state, path, kEnglishSystem, locker));
    EXPECT_EQ(state.language.current, Lang::Chinese);
    EXPECT_EQ(state.language.system, Lang::English);
    EXPECT_EQ(state.language.previous, Lang::English);
    EXPECT_FALSE(state.settings.IsFirstRun);
    EXPECT_EQ(state.settings.ComPort, 3);
    EXPECT_EQ(state.settings.Handshaking, 2);
    EXPECT_EQ(state.settings.StopBit, 2);
    // comPort and CurrentLanguage are written back with the values read: "3" stays "3".
    EXPECT_EQ(fileText(), before);
}

// Any flag text not read as false counts as a first start, "yes" and a missing key included, and
// is rewritten as 0. A false flag is left as spelled, so "False" stays "False"; the key matches in
// any case, with spaces around '='.
TEST_F(SettingsFileTest, FirstRunFlagSpellings) {
    struct Case {
        const char* line;
        bool firstRun;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"IsFirstRun=True\n", true, "0"},       {"IsFirstRun=1\n", true, "0"},
        {"IsFirstRun=yes\n", true, "0"},        {"", true, "0"},
        {"IsFirstRun=False\n", false, "False"}, {"isfirstrun = 0\n", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeFile(string("[language]\nCurrentLanguage=2\n") + c.line);
        AppState fresh;
        ASSERT_TRUE(readSettings(fresh, path, kEnglishSystem, locker));
        EXPECT_EQ(fresh.language.current, c.firstRun ? Lang::English : Lang::Chinese);
        EXPECT_FALSE(fresh.settings.IsFirstRun);
        EXPECT_EQ(stored("IsFirstRun"), c.storedAfter);
    }
}

// A value that is not a number keeps the value in force: comPort stays 1 and is written back as 1,
// while " 3 " still reads as 3. StopBit is absent, so the 1 set beforehand stays.
TEST_F(SettingsFileTest, MissingOrNonNumericValuesKeepTheValuesInForce) {
    writeFile("[language]\nIsFirstRun=0\ncomPort=abc\nHandshaking= 3 \nCurrentLanguage=x\n");
    state.settings.StopBit = 1;
    ASSERT_TRUE(readSettings(state, path, kChineseSystem, locker));
    EXPECT_EQ(state.settings.ComPort, 1);
    EXPECT_EQ(state.settings.Handshaking, 3);
    EXPECT_EQ(state.settings.StopBit, 1);
    EXPECT_EQ(state.language.current, Lang::Chinese);
    EXPECT_EQ(stored("comPort"), "1");
    EXPECT_EQ(stored("CurrentLanguage"), "2");
}

TEST_F(SettingsFileTest, SetsTheModelIdentityAndReadsTheDevice) {
    // Set beforehand to show that readSettings overwrites the identity: model name, type, band,
    // band limits and data version come out the same whatever was there.
    state.id.ModelType = "W614";
    state.id.setBand(kBandText1);
    state.id.DataVer = "V600";
    writeFile("[language]\nIsFirstRun=0\ncomPortDevice=/dev/ttyUSB0\n");
    ASSERT_TRUE(readSettings(state, path, kEnglishSystem, locker));
    EXPECT_EQ(state.id.ModelName, "HB-7210");
    EXPECT_EQ(state.id.ModelType, "KQ47");
    EXPECT_EQ(state.id.BandText, "28.000000 - 29.700000 MHz");
    EXPECT_DOUBLE_EQ(state.id.BandLo, 28.0);
    EXPECT_DOUBLE_EQ(state.id.BandHi, 29.7);
    EXPECT_EQ(state.id.DataVer, "V700");
    EXPECT_EQ(state.settings.PortDevice, "/dev/ttyUSB0");
}

TEST_F(SettingsFileTest, UnreadableFileIsLeftAlone) {
    // A folder at the settings path cannot be read: readSettings reports false, keeps the start-up
    // values, Chinese from the system and port 1, and leaves the folder and its content in place.
    std::filesystem::create_directories(path / "inside");
    EXPECT_FALSE(readSettings(state, path, kChineseSystem, locker));
    EXPECT_EQ(state.language.current, Lang::Chinese);
    EXPECT_EQ(state.settings.ComPort, 1);
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
}

TEST_F(SettingsFileTest, CommSettingsAndLanguageAreWrittenBesideTheRest) {
    // The language key changes where it stands, and missing keys are added at the end of the
    // section in the order comPort, comPortDevice, Handshaking, StopBit; the comment line and
    // other keys stay, and a later read gets every value back.
    writeFile("; mine\n[language]\nIsFirstRun=0\nCurrentLanguage=1\n");
    Settings s;
    s.ComPort = 3;
    s.Handshaking = 2;
    s.StopBit = 2;
    s.PortDevice = "/dev/ttyS2";
    ASSERT_TRUE(writeCommSettings(path, s, locker));
    ASSERT_TRUE(writeCurrentLanguage(path, Lang::Chinese, locker));
    EXPECT_EQ(fileText(),
              "; mine\n[language]\nIsFirstRun=0\nCurrentLanguage=2\ncomPort=3\n"
              "comPortDevice=/dev/ttyS2\nHandshaking=2\nStopBit=2\n");

    ASSERT_TRUE(readSettings(state, path, kEnglishSystem, locker));
    EXPECT_EQ(state.settings.ComPort, 3);
    EXPECT_EQ(state.settings.Handshaking, 2);
    EXPECT_EQ(state.settings.StopBit, 2);
    EXPECT_EQ(state.settings.PortDevice, "/dev/ttyS2");
    EXPECT_EQ(state.language.current, Lang::Chinese);
}

TEST_F(SettingsFileTest, PortChoiceWritesTheDeviceOnlyWhenThereIsOneToKeepOrClear) {
    Settings s;
    s.ComPort = 4;
    // With no device and no stored device key, only comPort is written; once a device has been
    // stored, clearing it writes an empty value in its place.
    ASSERT_TRUE(writePortChoice(path, s, locker));
    EXPECT_EQ(stored("comPort"), "4");
    EXPECT_EQ(stored("comPortDevice"), std::nullopt);

    s.PortDevice = "/dev/ttyUSB1";
    ASSERT_TRUE(writePortChoice(path, s, locker));
    EXPECT_EQ(stored("comPortDevice"), "/dev/ttyUSB1");

    s.PortDevice.clear();
    ASSERT_TRUE(writePortChoice(path, s, locker));
    EXPECT_EQ(stored("comPortDevice"), "");
}

// Adapter holds serial number, USB id and bus place, as the keys show; an empty part gets no key
// when the file has none for it, as the absent comPortSerial shows. VerifyAfterWrite is stored as
// 1 and reads back true.
TEST_F(SettingsFileTest, TheAdapterAndTheVerifyChoiceAreKeptUnderExtraKeys) {
    writeFile("[language]\nIsFirstRun=0\n");
    Settings s;
    s.ComPort = 0;
    s.PortDevice = "/dev/ttyUSB1";
    s.Adapter = {"", "1a86:7523", "/sys/devices/usb1/1-3/1-3:1.0"};
    ASSERT_TRUE(writePortChoice(path, s, locker));
    ASSERT_TRUE(writeVerifyAfterWrite(path, true, locker));
    EXPECT_EQ(fileText(),
              "[language]\nIsFirstRun=0\ncomPort=0\ncomPortDevice=/dev/ttyUSB1\n"
              "comPortUsbId=1a86:7523\ncomPortBusPlace=/sys/devices/usb1/1-3/1-3:1.0\n"
              "VerifyAfterWrite=1\n");
    ASSERT_TRUE(readSettings(state, path, kEnglishSystem, locker));
    EXPECT_EQ(state.settings.Adapter, s.Adapter);
    EXPECT_TRUE(state.settings.VerifyAfterWrite);

    // Another adapter with a serial number: the place it no longer needs is cleared.
    s.Adapter = {"A50285BI", "0403:6001", ""};
    // writeCommSettings stores the adapter too; the bus place is now empty, and its existing key
    // is kept with an empty value.
    ASSERT_TRUE(writeCommSettings(path, s, locker));
    EXPECT_EQ(stored("comPortSerial"), "A50285BI");
    EXPECT_EQ(stored("comPortBusPlace"), "");
    ASSERT_TRUE(readSettings(state, path, kEnglishSystem, locker));
    EXPECT_EQ(state.settings.Adapter, s.Adapter);
}

TEST_F(SettingsFileTest, DevicePathWithLineBreakIsRefusedAndFileKept) {
    const string before = "[language]\ncomPort=1\n";
    writeFile(before);
    Settings s;
    s.ComPort = 2;
    // The device text holds a line break followed by a section and a key, which would add lines to
    // the file; the whole write is refused and the file stays byte for byte.
    s.PortDevice = "/dev/tty\n[language]\nCurrentLanguage=2";
    EXPECT_FALSE(writeCommSettings(path, s, locker));
    EXPECT_EQ(fileText(), before);
}

// Each writer takes the lock before loading, so a change the other process stores while holding
// the lock is in what this process loads and saves; atUnlock checks that the lock is still held
// when the save is done, and held is 0 afterwards.
TEST_F(SettingsFileTest, EachChangeIsLoadedAndSavedUnderTheLock) {
    writeFile("[language]\nIsFirstRun=0\nCurrentLanguage=1\ncomPort=1\n");
    // The desktop program stores the language while a port search of the command line stores
    // what it found, and holds the lock until its save is done.
    locker.changeBeforeRelease = [&] {
        Settings found;
        found.ComPort = 4;
        found.StopBit = 2;
        locker.changeBeforeRelease = nullptr;
        ASSERT_TRUE(writeCommSettings(path, found, locker));
    };
    locker.atUnlock = [&] { EXPECT_EQ(locker.held, 1) << "nothing is written after the unlock"; };
    ASSERT_TRUE(writeCurrentLanguage(path, Lang::Chinese, locker));
    EXPECT_EQ(locker.held, 0);
    EXPECT_EQ(stored("CurrentLanguage"), "2");
    EXPECT_EQ(stored("comPort"), "4") << "the other change is kept";
    EXPECT_EQ(stored("StopBit"), "2");

    // The start-up write-back keeps it too.
    locker.changeBeforeRelease = [&] {
        locker.changeBeforeRelease = nullptr;
        ASSERT_TRUE(writeCurrentLanguage(path, Lang::English, locker));
    };
    ASSERT_TRUE(readSettings(state, path, kChineseSystem, locker));
    EXPECT_EQ(state.language.current, Lang::English);
    EXPECT_EQ(stored("CurrentLanguage"), "1");
}

TEST_F(SettingsFileTest, WithoutTheLockNothingIsWritten) {
    const string before = "[language]\nIsFirstRun=0\nCurrentLanguage=2\ncomPort=3\n";
    writeFile(before);
    locker.grants = false;
    Settings s;
    s.ComPort = 5;
    // With the lock refused, each writer reports false; readSettings still reads the values but
    // reports false too, and the file is unchanged.
    EXPECT_FALSE(writeCommSettings(path, s, locker));
    EXPECT_FALSE(writePortChoice(path, s, locker));
    EXPECT_FALSE(writeCurrentLanguage(path, Lang::English, locker));
    // Start-up still reads what is there.
    EXPECT_FALSE(readSettings(state, path, kEnglishSystem, locker));
    EXPECT_EQ(state.settings.ComPort, 3);
    EXPECT_EQ(state.language.current, Lang::Chinese);
    EXPECT_EQ(fileText(), before);
}

TEST_F(SettingsFileTest, AFileTooLargeGivesTheStartupValuesAndIsKept) {
    // kMostProfileBytes semicolons after the keys push the file past the limit, so even the keys
    // at its start are not read: the port stays 1, and the language comes from the English system.
    const string huge =
        "[language]\nIsFirstRun=0\nCurrentLanguage=2\ncomPort=3\n" + string(kMostProfileBytes, ';');
    writeFile(huge);
    std::ostringstream log;
    // std::clog goes into a string to catch the "too large" line; its old buffer is given back
    // before any check, and no ASSERT stands between the two, so later output never reaches the
    // destroyed stream.
    std::streambuf* const old = std::clog.rdbuf(log.rdbuf());
    EXPECT_FALSE(readSettings(state, path, kEnglishSystem, locker));
    Settings s;
    EXPECT_FALSE(writeCommSettings(path, s, locker));
    std::clog.rdbuf(old);
    EXPECT_EQ(state.settings.ComPort, 1);
    EXPECT_EQ(state.language.current, Lang::English);
    EXPECT_NE(log.str().find("too large"), string::npos) << log.str();
    EXPECT_EQ(fileText(), huge);
}

}  // namespace
}  // namespace hb
