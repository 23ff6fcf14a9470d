#pragma once
// The settings file <root>/language/mysetup.ini: serial settings and the interface language,
// all in section "language" as decimal text.
//
// Reading decides these cases the file format leaves open:
// - A missing file, or a file that cannot be read, holds no keys.
// - A missing "IsFirstRun", or one that is not a boolean, counts as a first run: the language
//   comes from the system locale and "IsFirstRun" is written as "0".
// - A missing or non-numeric "comPort", "Handshaking", "StopBit" or "CurrentLanguage" keeps the
//   value in force (port 1, handshaking 0, stop bits 1, the system language).
// - "CurrentLanguage" 2 is Chinese, any other number English.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/app_state.h"
#include "data/file_lock.h"
#include "data/profile_file.h"
#include "lang/text.h"

namespace hb {

inline constexpr std::string_view kSettingsSection = "language";

namespace setting_key {
inline constexpr std::string_view kIsFirstRun = "IsFirstRun";
inline constexpr std::string_view kComPort = "comPort";
// The serial device path outside Windows, beside the port number.
inline constexpr std::string_view kComPortDevice = "comPortDevice";
inline constexpr std::string_view kHandshaking = "Handshaking";
inline constexpr std::string_view kStopBit = "StopBit";
inline constexpr std::string_view kCurrentLanguage = "CurrentLanguage";
// The adapter behind the port (Settings::Adapter).
inline constexpr std::string_view kComPortSerial = "comPortSerial";
inline constexpr std::string_view kComPortUsbId = "comPortUsbId";
inline constexpr std::string_view kComPortBusPlace = "comPortBusPlace";
// "1" or "0": the write confirmation's check box.
inline constexpr std::string_view kVerifyAfterWrite = "VerifyAfterWrite";
}  // namespace setting_key

// <root>/language/mysetup.ini
std::filesystem::path settingsFilePath(const std::filesystem::path& root);

// The system's default locale, as the platform reports it: a Windows locale identifier, or
// elsewhere a locale name such as "zh_CN.UTF-8".
struct SystemLocale {
    std::optional<unsigned> lcid;
    std::string name;
};

// Chinese for the locale identifier 0x0804 (Chinese, People's Republic of China), English for
// every other.
Lang systemLanguageFromLcid(unsigned lcid);
// Chinese for a Chinese locale of mainland China ("zh_CN", "zh_CN.UTF-8", "zh-CN",
// "zh_Hans_CN", ...), English for every other name, Taiwan, Hong Kong, "C" and "" included.
Lang systemLanguageFromLocaleName(std::string_view name);
// The identifier when there is one, else the name.
Lang systemLanguageOf(const SystemLocale& locale);

// "1", "0", "True", "False" in any case, or any whole number (non-zero is true).
std::optional<bool> parseProfileBool(std::string_view text);

// The serial settings of a loaded settings file ("comPort", "Handshaking", "StopBit", the
// device path and its adapter) and the verify check box; missing or non-numeric values keep
// those in force. Writes nothing.
void readCommSettings(const ProfileFile& file, Settings& settings);

// Every function below that writes loads, changes and saves the file under the locker's lock,
// so a change that another process made meanwhile is kept. When the lock cannot be had, or the
// file cannot be read (a file that is too large included), nothing is written and they return
// false.

// The start-up read: fills the settings, the language state and the model identity of `state`
// from the file, then writes back "comPort", "CurrentLanguage" and, on a first run,
// "IsFirstRun" = "0". Returns false when that write failed or was left out; the values in
// memory are set either way.
bool readSettings(AppState& state, const std::filesystem::path& settingsPath,
                  const SystemLocale& locale, const FileLocker& locker);

// Stores "comPort", "Handshaking", "StopBit", the device path ("comPortDevice") and its
// adapter's keys; the extra keys are written when set, or to clear ones the file holds.
bool writeCommSettings(const std::filesystem::path& settingsPath, const Settings& settings,
                       const FileLocker& locker);
// Stores only the port choice: "comPort", the device path and the adapter as above.
bool writePortChoice(const std::filesystem::path& settingsPath, const Settings& settings,
                     const FileLocker& locker);
// Stores "VerifyAfterWrite" as 1 or 0.
bool writeVerifyAfterWrite(const std::filesystem::path& settingsPath, bool verify,
                           const FileLocker& locker);
// Stores "CurrentLanguage" as 1 or 2.
bool writeCurrentLanguage(const std::filesystem::path& settingsPath, Lang lang,
                          const FileLocker& locker);

}  // namespace hb
