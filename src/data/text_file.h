#pragma once
// Reading a whole text file that the user names (a CSV or JSON file to import): only a regular
// file, and only up to a size no such file comes near, so a wrong path never blocks or fills
// the memory.
#include <cstddef>
#include <string>

namespace hb {

inline constexpr std::size_t kMaxTextFileBytes = 16 * 1024 * 1024;

struct TextFile {
    enum class Status { Read, CannotRead, TooLarge };
    Status status = Status::CannotRead;
    std::string text;
};

TextFile readTextFile(const std::string& path, std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace hb
