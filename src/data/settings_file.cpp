/*
 * Reads and writes the settings file through ProfileFile, with every key in the kSettingsSection
 * section. readSettings is the start-up read: it sets the defaults and the system language, loads
 * the file, fills the serial settings through readCommSettings, and writes the port and language
 * back under the lock. Each write function goes through updateFile, which locks, reloads the file,
 * applies one change and saves, so keys that other writers stored in between survive. The locale
 * helpers choose Chinese or English from a Windows identifier or a locale name.
 */
#include "data/settings_file.h"

#include "data/model.h"
#include "data/numbers.h"
#include "data/profile_file.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// An extra key: written when it has a value, or to clear one the file holds.
bool setExtra(ProfileFile& file, std::string_view key, const std::string& value) {
    // An empty value with no key in the file needs no write and counts as success; an empty value
    // with a key present is written, which clears it.
    if (value.empty() && !file.get(kSettingsSection, key)) return true;
    return file.set(kSettingsSection, key, value);
}

bool setPortChoice(ProfileFile& file, const Settings& settings) {
    const AdapterId& a = settings.Adapter;
    // The && chain stops at the first set that fails and returns false.
    return file.set(kSettingsSection, setting_key::kComPort, std::to_string(settings.ComPort)) &&
           setExtra(file, setting_key::kComPortDevice, settings.PortDevice) &&
           setExtra(file, setting_key::kComPortSerial, a.serialNumber) &&
           setExtra(file, setting_key::kComPortUsbId, a.usbId) &&
           setExtra(file, setting_key::kComPortBusPlace, a.busPlace);
}

// Locks the settings file; its folder is made first, as the lock lies beside the file.
std::unique_ptr<FileLock> lockFile(const fs::path& path, const FileLocker& locker) {
    std::error_code ec;
    // Any error from creating the folder is dropped into ec; the lock attempt follows either way.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    return locker.lock(path);
}

// Loads the file, applies `change` and saves, all under the lock; a file that cannot be read is
// left alone.
template <typename Change>
bool updateFile(const fs::path& path, const FileLocker& locker, Change change) {
    const std::unique_ptr<FileLock> lock = lockFile(path, locker);
    // Without the lock nothing is loaded or written.
    if (!lock) return false;
    auto file = ProfileFile::load(path);
    // An unreadable file, or a change that returns false, skips the save; the lock stays held
    // until the return, so it covers the save.
    return file && change(*file) && file->save(path);
}

}  // namespace

fs::path settingsFilePath(const fs::path& root) {
    return root / "language" / "mysetup.ini";
}

Lang systemLanguageFromLcid(unsigned lcid) {
    // Only this one identifier counts: 0x0404, for example, gives English.
    return lcid == 0x0804 ? Lang::Chinese : Lang::English;
}

Lang systemLanguageFromLocaleName(std::string_view name) {
    // language[_script][_territory][.codeset][@modifier], with "_" or "-" between the parts.
    name = name.substr(0, name.find_first_of(".@"));
    const std::size_t first = name.find_first_of("_-");
    const std::size_t last = name.find_last_of("_-");
    // A name with no separator, such as "zh", "C" or "", is English.
    if (first == std::string_view::npos) return Lang::English;
    // The language is taken before the first separator and the territory after the last, so a
    // script between them is skipped: "zh_Hans_CN" gives "zh" and "CN", while "zh_TW" gives
    // English.
    const bool chinese = equalsIgnoreCase(name.substr(0, first), "zh") &&
                         equalsIgnoreCase(name.substr(last + 1), "CN");
    return chinese ? Lang::Chinese : Lang::English;
}

Lang systemLanguageOf(const SystemLocale& locale) {
    // When an identifier is present it decides, and the name is ignored.
    return locale.lcid ? systemLanguageFromLcid(*locale.lcid)
                       : systemLanguageFromLocaleName(locale.name);
}

std::optional<bool> parseProfileBool(std::string_view text) {
    text = trimSpaces(text);
    if (equalsIgnoreCase(text, "true")) return true;
    if (equalsIgnoreCase(text, "false")) return false;
    // Any whole number is accepted: "2" gives true, "0" gives false, and "yes" gives no value.
    if (const auto n = parseInteger(text)) return *n != 0;
    return std::nullopt;
}

void readCommSettings(const ProfileFile& file, Settings& s) {
    // A missing key reads as "", so parseInt16Or keeps the value already in s.
    auto value = [&](std::string_view key) { return file.get(kSettingsSection, key).value_or(""); };
    s.ComPort = parseInt16Or(value(setting_key::kComPort), s.ComPort);
    s.Handshaking = parseInt16Or(value(setting_key::kHandshaking), s.Handshaking);
    s.StopBit = parseInt16Or(value(setting_key::kStopBit), s.StopBit);
    // The device path is taken as stored, even when empty, while the adapter fields below are
    // trimmed.
    if (auto device = file.get(kSettingsSection, setting_key::kComPortDevice))
        s.PortDevice = std::move(*device);
    const auto text = [&](std::string_view key, std::string& into) {
        if (auto v = file.get(kSettingsSection, key)) into = std::string(trimSpaces(*v));
    };
    text(setting_key::kComPortSerial, s.Adapter.serialNumber);
    text(setting_key::kComPortUsbId, s.Adapter.usbId);
    text(setting_key::kComPortBusPlace, s.Adapter.busPlace);
    if (const auto verify = file.get(kSettingsSection, setting_key::kVerifyAfterWrite))
        s.VerifyAfterWrite = parseProfileBool(*verify).value_or(s.VerifyAfterWrite);
}

bool readSettings(AppState& state, const fs::path& settingsPath, const SystemLocale& locale,
                  const FileLocker& locker) {
    Settings& s = state.settings;
    // The port is reset to 1 first, so a file without "comPort" leaves port 1 rather than an
    // earlier value.
    s.ComPort = 1;

    const Lang system = systemLanguageOf(locale);
    state.language = {system, system, system};

    // Reading needs no lock (a save replaces the file whole), but the write-back does.
    const std::unique_ptr<FileLock> lock = lockFile(settingsPath, locker);
    const std::optional<ProfileFile> loaded = ProfileFile::load(settingsPath);
    // A file that cannot be read behaves as one with no keys.
    ProfileFile file = loaded.value_or(ProfileFile{});
    auto value = [&](std::string_view key) { return file.get(kSettingsSection, key); };

    const auto firstRun = value(setting_key::kIsFirstRun);
    s.IsFirstRun = firstRun ? parseProfileBool(*firstRun).value_or(true) : true;

    ModelIdentity& id = state.id;
    // The model identity is fixed here and does not depend on the file.
    id.ModelName = "HB-7210";
    id.ModelType = "KQ47";
    id.DataVer = "V700";
    id.setBand(kBandText0);

    readCommSettings(file, s);

    // On a first run any stored language is ignored, so the system language stays, and "0" is
    // written so that the next start is not a first run.
    if (s.IsFirstRun) {
        s.IsFirstRun = false;
        file.set(kSettingsSection, setting_key::kIsFirstRun, "0");
    } else if (const auto stored = value(setting_key::kCurrentLanguage)) {
        const int current = langIndex(state.language.current);
        // A non-numeric stored value falls back to the current index, which is the system
        // language.
        state.language.current =
            langFromIndex(parseInt16Or(*stored, static_cast<std::int16_t>(current)));
    }

    file.set(kSettingsSection, setting_key::kComPort, std::to_string(s.ComPort));
    file.set(kSettingsSection, setting_key::kCurrentLanguage,
             std::to_string(langIndex(state.language.current)));
    // Short-circuiting attempts the save only when the lock was taken and the file was read, so an
    // unreadable file is never overwritten; the values in memory stay set either way.
    return lock && loaded && file.save(settingsPath);
}

bool writeCommSettings(const fs::path& settingsPath, const Settings& settings,
                       const FileLocker& locker) {
    return updateFile(settingsPath, locker, [&](ProfileFile& file) {
        return setPortChoice(file, settings) &&
               file.set(kSettingsSection, setting_key::kHandshaking,
                        std::to_string(settings.Handshaking)) &&
               file.set(kSettingsSection, setting_key::kStopBit, std::to_string(settings.StopBit));
    });
}

bool writePortChoice(const fs::path& settingsPath, const Settings& settings,
                     const FileLocker& locker) {
    return updateFile(settingsPath, locker,
                      [&](ProfileFile& file) { return setPortChoice(file, settings); });
}

bool writeVerifyAfterWrite(const fs::path& settingsPath, bool verify, const FileLocker& locker) {
    return updateFile(settingsPath, locker, [&](ProfileFile& file) {
        // Stored as "1" or "0", which parseProfileBool reads back.
        return file.set(kSettingsSection, setting_key::kVerifyAfterWrite, verify ? "1" : "0");
    });
}

bool writeCurrentLanguage(const fs::path& settingsPath, Lang lang, const FileLocker& locker) {
    return updateFile(settingsPath, locker, [&](ProfileFile& file) {
        return file.set(kSettingsSection, setting_key::kCurrentLanguage,
                        std::to_string(langIndex(lang)));
    });
}

}  // namespace hb
