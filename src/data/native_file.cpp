/*
 * Wraps each platform's open, read, write, flush and permission calls behind one set of functions
 * that report failures as FileFailure values. A File owns one descriptor and closes it when
 * destroyed or move-assigned. openForReading and createNew move a new descriptor into the caller's
 * File only on success, so that File is left as it was when they fail. Errors come from errno,
 * read right after the failing call.
 */
#include "data/native_file.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hb::native {

namespace {

std::error_code lastError() {
    // Must be called straight after the failing call, before anything else can change errno.
    return {errno, std::generic_category()};
}

FileFailure notRegular(bool folder) {
    // No system code is kept: the file exists but is of the wrong kind, so describeFailure adds no
    // system text.
    return {folder ? FileProblem::IsFolder : FileProblem::NotRegularFile, {}};
}

}  // namespace

File& File::operator=(File&& other) noexcept {
    // Without the check, self-assignment would close the descriptor it is about to keep.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

#ifdef _WIN32

std::error_code File::close() {
    if (fd_ < 0) return {};
    const int result = _close(std::exchange(fd_, -1));
    return result == 0 ? std::error_code{} : lastError();
}

bool openForReading(const std::filesystem::path& path, File& file, std::uintmax_t& size,
                    FileFailure& why) {
    struct _stat64 st {};
    // The kind is checked again on the open descriptor, since the path may change between the two
    // looks.
    if (_wstat64(path.c_str(), &st) != 0) return why = failureOf(lastError()), false;
    if ((st.st_mode & _S_IFMT) != _S_IFREG) return why = notRegular(st.st_mode & _S_IFDIR), false;
    File opened(_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
    if (opened.fd() < 0) return why = failureOf(lastError()), false;
    if (_fstat64(opened.fd(), &st) != 0) return why = failureOf(lastError()), false;
    if ((st.st_mode & _S_IFMT) != _S_IFREG) return why = notRegular(false), false;
    size = static_cast<std::uintmax_t>(st.st_size);
    file = std::move(opened);
    return true;
}

bool readUpTo(const File& file, std::span<std::uint8_t> buffer, std::size_t& got,
              FileFailure& why) {
    got = 0;
    while (got < buffer.size()) {
        // _read takes an unsigned count and returns an int, so reads go in 1 MiB chunks: a 3 MiB
        // buffer takes three reads. A zero return means end of file and leaves got below the
        // buffer size.
        const std::size_t chunk = std::min<std::size_t>(buffer.size() - got, 1 << 20);
        const int n = _read(file.fd(), buffer.data() + got, static_cast<unsigned>(chunk));
        if (n < 0) return why = failureOf(lastError()), false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool createNew(const std::filesystem::path& path, File& file, FileFailure& why) {
    // _O_EXCL makes the open fail when the name exists, which failureOf reports as Other.
    File created(_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                        _S_IREAD | _S_IWRITE));
    if (created.fd() < 0) return why = failureOf(lastError()), false;
    file = std::move(created);
    return true;
}

bool writeAll(const File& file, std::span<const std::uint8_t> bytes, FileFailure& why) {
    while (!bytes.empty()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size(), 1 << 20);
        const int n = _write(file.fd(), bytes.data(), static_cast<unsigned>(chunk));
        // A zero return counts as failure too, so the loop cannot spin without progress.
        if (n <= 0) return why = failureOf(lastError()), false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

std::error_code flushToDisk(int fd) {
    return _commit(fd) == 0 ? std::error_code{} : lastError();
}

void flushFolder(const std::filesystem::path&) {
    // Windows offers no flush of a folder's entries; its renames are journalled.
}

bool userMayWrite(const std::filesystem::path& path) {
    // Mode 2 asks for write permission only.
    return _waccess(path.c_str(), 2) == 0;
}

#else

std::error_code File::close() {
    if (fd_ < 0) return {};
    // After EINTR the descriptor is gone all the same on the systems this runs on.
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 || errno == EINTR ? std::error_code{} : lastError();
}

bool openForReading(const std::filesystem::path& path, File& file, std::uintmax_t& size,
                    FileFailure& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return why = failureOf(lastError()), false;
    if (!S_ISREG(st.st_mode)) return why = notRegular(S_ISDIR(st.st_mode)), false;
    // O_NOCTTY stops a terminal reached through a swapped path from becoming this process's
    // controlling terminal.
    File opened(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.fd() < 0) return why = failureOf(lastError()), false;
    // The path may have been replaced between the look and the open.
    if (::fstat(opened.fd(), &st) != 0) return why = failureOf(lastError()), false;
    if (!S_ISREG(st.st_mode)) return why = notRegular(S_ISDIR(st.st_mode)), false;
    size = static_cast<std::uintmax_t>(st.st_size);
    file = std::move(opened);
    return true;
}

bool readUpTo(const File& file, std::span<std::uint8_t> buffer, std::size_t& got,
              FileFailure& why) {
    got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(file.fd(), buffer.data() + got, buffer.size() - got);
        // A signal that interrupts the read does not end it; the read is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return why = failureOf(lastError()), false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool createNew(const std::filesystem::path& path, File& file, FileFailure& why) {
    // The 0666 mode is reduced by the process's umask.
    File created(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
    if (created.fd() < 0) return why = failureOf(lastError()), false;
    file = std::move(created);
    return true;
}

bool writeAll(const File& file, std::span<const std::uint8_t> bytes, FileFailure& why) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(file.fd(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is reported as an I/O error.
        if (n <= 0)
            return why = failureOf(n < 0 ? lastError() : make_error_code(std::errc::io_error)),
                   false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

std::error_code flushToDisk(int fd) {
    return ::fsync(fd) == 0 ? std::error_code{} : lastError();
}

void flushFolder(const std::filesystem::path& folder) {
    // An empty folder stands for a file name with no folder part, which lives in the current
    // directory.
    const File dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot flush a folder; the rename stands all the same.
    if (dir.fd() >= 0) (void)::fsync(dir.fd());
}

bool userMayWrite(const std::filesystem::path& path) {
    // The effective user decides, as it does when the file is opened.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

#endif

}  // namespace hb::native
