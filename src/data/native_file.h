#pragma once
// The system calls behind reading and saving files, on POSIX systems and on Windows. Used by the
// file layer (data_file.h) only.
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "data/file_failure.h"

namespace hb::native {

// An open file descriptor, closed when it goes.
class File {
  public:
    File() = default;
    explicit File(int fd) : fd_(fd) {}
    ~File() { close(); }
    File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    int fd() const { return fd_; }
    // Closes the file, with the error the system reports then (network file systems report
    // failed writes only here).
    std::error_code close();

  private:
    int fd_ = -1;
};

// Opens a regular file for reading and tells its size. The kind of file is checked before it is
// opened, so a device is never opened (that can have effects) and a FIFO never makes the open
// wait; the open itself does not wait either, should the path change in between.
bool openForReading(const std::filesystem::path& path, File& file, std::uintmax_t& size,
                    FileFailure& why);
// Fills the buffer from the file's current position, up to its end; `got` tells how many bytes
// came.
bool readUpTo(const File& file, std::span<std::uint8_t> buffer, std::size_t& got, FileFailure& why);

// Creates and opens for writing a file of a name that nothing has yet; never opens what exists.
bool createNew(const std::filesystem::path& path, File& file, FileFailure& why);
bool writeAll(const File& file, std::span<const std::uint8_t> bytes, FileFailure& why);
// Flushes the file's data to the disk.
std::error_code flushToDisk(int fd);
// Flushes a folder's entries (a rename just made in it) to the disk, where the system offers it.
void flushFolder(const std::filesystem::path& folder);
// Whether this user may write the existing file, as the system decides on opening it to write.
bool userMayWrite(const std::filesystem::path& path);

}  // namespace hb::native
