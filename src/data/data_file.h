#pragma once
// Whole-file reads and writes of data files and profile files. Paths are UTF-8 text.
//
// Nothing here opens a path that is not a regular file (a folder, device, FIFO or socket), and
// no open waits. A save never replaces anything but a regular file that this user may write,
// and it replaces it whole or not at all.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/file_failure.h"

namespace hb {

// A UTF-8 path as a filesystem path, on every platform.
std::filesystem::path fsPath(const std::string& utf8);
// A filesystem path as UTF-8 text, on every platform.
std::string utf8Of(const std::filesystem::path& p);

// Up to maxBytes from the start of a regular file; nothing when it cannot be read, and then
// the reason in *why.
std::optional<std::vector<std::uint8_t>> readFilePrefix(const std::string& path,
                                                        std::size_t maxBytes,
                                                        FileFailure* why = nullptr);
// The same as text, for files read whole as text (CSV, JSON).
std::optional<std::string> readTextPrefix(const std::string& path, std::size_t maxBytes,
                                          FileFailure* why = nullptr);
// The size of a regular file; nothing when there is no such file or it cannot be examined.
std::optional<std::uintmax_t> regularFileSize(const std::string& path, FileFailure* why = nullptr);

// What a save asks of the system besides writing. Tests replace parts of it.
struct SaveSystem {
    // Whether this user may write the existing regular file at the path.
    std::function<bool(const std::filesystem::path&)> mayWrite;
    // Flushes an open file's data to the disk (before it is renamed over the target).
    std::function<std::error_code(int fd)> flushFile;
    // Flushes a folder's entries (after the rename), where the system offers it.
    std::function<void(const std::filesystem::path&)> flushFolder;
};
// The system's own checks and flushes.
SaveSystem systemSave();

// Saves the bytes as the file at path: they go to a new temporary file of a short name in the
// same folder, flushed to the disk, which is then renamed over the target, so the target is
// either the old file or the complete new one. A link is followed: the file it points to is
// replaced and the link kept. Refused: a target that is not a regular file, or a regular file
// that this user may not write. False on any error, with the reason in *why; nothing is left
// behind then.
bool replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                         FileFailure* why = nullptr);
bool replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                         FileFailure* why, const SaveSystem& system);

// Saves the bytes as a new file in folder (made when missing) and returns its path: the name
// given, or the first free one of "<stem>-2<ext>", "<stem>-3<ext>", ... Never replaces a file.
std::optional<std::string> keepCopy(const std::filesystem::path& folder, std::string_view name,
                                    std::span<const std::uint8_t> bytes,
                                    FileFailure* why = nullptr);

}  // namespace hb
