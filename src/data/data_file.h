#pragma once
// Whole-file reads and writes of data files. Paths are UTF-8 text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hb {

// A UTF-8 path as a filesystem path, on every platform.
std::filesystem::path fsPath(const std::string& utf8);

// Up to maxBytes from the start of a file; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFilePrefix(const std::string& path,
                                                        std::size_t maxBytes);
// The size of a regular file; nothing when there is no such file or it cannot be examined.
std::optional<std::uintmax_t> regularFileSize(const std::string& path);

// Writes the bytes to a temporary file in the target's folder and renames it over the target,
// so the target is either the old file or the complete new one. False on any error; the
// temporary file is removed again then.
bool replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace hb
