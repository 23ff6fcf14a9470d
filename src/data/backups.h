#pragma once
// Automatic backups: what every successful read brought from the radio and what every write
// is about to send, kept as data files in a per-user folder, named by the time, the kind of
// transfer, the radio's model and serial number. The newest ones are kept, the rest removed.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_failure.h"

namespace hb {

// A moment of the local clock, as the backups are named by it.
struct BackupTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class BackupShelf {
  public:
    static constexpr std::size_t kKept = 100;

    // folder empty: no backups are kept (there is no per-user data folder).
    BackupShelf(std::filesystem::path folder, std::function<BackupTime()> now,
                std::size_t kept = kKept)
        : folder_(std::move(folder)), now_(std::move(now)), kept_(kept) {}

    const std::filesystem::path& folder() const { return folder_; }

    // Keeps the bytes of a data file as "2026-12-13_171800_read_KQ47_SN1234.dat" (the serial
    // number only when known), then removes all but the newest backups; no other file of the
    // folder is ever removed. Returns the new file's path, or nothing with the reason in *why.
    std::optional<std::string> keep(std::string_view kind, std::string_view model,
                                    std::string_view serial, std::span<const std::uint8_t> bytes,
                                    FileFailure* why = nullptr) const;

    // The backups in the folder (regular files whose whole name has the form backupName gives,
    // "-2", "-3" ... of a second backup in the same second included), newest first; none while
    // the folder is not there. Nothing, with the reason in *why, when the folder cannot be read
    // or is not a folder.
    std::optional<std::vector<std::filesystem::path>> listed(FileFailure* why = nullptr) const;
    // The same, with no backups for a folder that cannot be read.
    std::vector<std::filesystem::path> list() const {
        return listed().value_or(std::vector<std::filesystem::path>{});
    }

  private:
    void prune() const;

    std::filesystem::path folder_;
    std::function<BackupTime()> now_;
    std::size_t kept_;
};

// The kinds of transfer a backup is kept for.
inline constexpr std::string_view kBackupKinds[] = {"read", "write"};

// The name of a backup; characters that do not belong in a file name become '-'.
std::string backupName(const BackupTime& time, std::string_view kind, std::string_view model,
                       std::string_view serial);

}  // namespace hb
