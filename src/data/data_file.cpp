/*
 * Implements the whole-file reads and all-or-nothing saves over the native file layer. Reads open
 * the path through native::openForReading, which also reports the size, then read up to the
 * smaller of that size and the limit. A save first resolves a link and asks refusalOf whether the
 * existing entry may be replaced. It then creates a randomly named temporary sibling, writes and
 * flushes it in finishNewFile, renames it over the target and flushes the folder. keepCopy uses
 * the same create-new and finish steps, but tries numbered names instead of replacing anything.
 * Failures travel as a FileFailure, which is written to the caller's pointer only when one is
 * given.
 */
#include "data/data_file.h"

#include <algorithm>
#include <random>

#include "data/native_file.h"

namespace hb {

namespace fs = std::filesystem;

// Building from a u8string makes std::filesystem take the bytes as UTF-8, whatever the platform's
// narrow encoding is.
fs::path fsPath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

namespace {

// Stores the failure only when the caller passed a place for it, then returns the given result, so
// each error exit is a single return such as failWith(why, f, std::nullopt).
template <typename T>
T failWith(FileFailure* why, const FileFailure& failure, T result) {
    if (why) *why = failure;
    return result;
}

bool fail(FileFailure* why, const FileFailure& failure) {
    return failWith(why, failure, false);
}

// Separates a name clash from every other creation failure: the retry loops in
// createTemporarySibling and keepCopy go on only for this cause.
bool exists(const FileFailure& failure) {
    return failure.cause == std::errc::file_exists;
}

// Creates a file of a short new name beside the target: a fixed prefix and a random part, so
// that every name the system accepts for the target can be saved.
bool createTemporarySibling(const fs::path& target, native::File& file, fs::path& temp,
                            FileFailure& why) {
    // The random part is eight hex digits, taken four bits at a time from the low end of one
    // random_device draw; a draw of 0x1F gives ".hbf1000000.tmp".
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    // Up to 100 names are tried. Only a clash leads to another try; any other failure from
    // createNew ends the search at once, and after 100 clashes why holds the last clash.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".hb";
        for (unsigned bits = random(), i = 0; i < 8; ++i, bits >>= 4) name += kHex[bits & 0xF];
        name += ".tmp";
        temp = target.parent_path() / name;
        if (native::createNew(temp, file, why)) return true;
        if (!exists(why)) return false;
    }
    return false;
}

// Writes, flushes and closes a file just created; removes it again on any error.
bool finishNewFile(native::File& file, const fs::path& path, std::span<const std::uint8_t> bytes,
                   const SaveSystem& system, FileFailure& why) {
    // The flush runs only after a complete write, and a close error counts only when nothing
    // failed before it, so why keeps the first failure.
    bool ok = native::writeAll(file, bytes, why);
    if (ok) {
        if (const std::error_code flushed = system.flushFile(file.fd())) {
            why = failureOf(flushed);
            ok = false;
        }
    }
    // The close runs on every path, so the descriptor is released even after a failed write or
    // flush.
    const std::error_code closed = file.close();
    if (ok && closed) {
        why = failureOf(closed);
        ok = false;
    }
    if (!ok) {
        // The removal's own error is dropped so that it cannot replace the reason already in why.
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    return ok;
}

// Why the existing thing at target may not be replaced; nothing when it may.
std::optional<FileFailure> refusalOf(const fs::path& target, const fs::file_status& status,
                                     const SaveSystem& system) {
    // A missing target is a first save and passes. A regular file passes only when system.mayWrite
    // agrees. A folder, or any other kind of entry, is refused without an error code.
    switch (status.type()) {
        case fs::file_type::not_found:
            return std::nullopt;
        case fs::file_type::regular:
            if (system.mayWrite(target)) return std::nullopt;
            return FileFailure{FileProblem::NoPermission,
                               std::make_error_code(std::errc::permission_denied)};
        case fs::file_type::directory:
            return FileFailure{FileProblem::IsFolder, {}};
        default:
            return FileFailure{FileProblem::NotRegularFile, {}};
    }
}

}  // namespace

namespace {

// Up to maxBytes of a file into a byte vector or a string, read in place.
template <class Buffer>
std::optional<Buffer> readPrefix(const std::string& path, std::size_t maxBytes, FileFailure* why) {
    native::File file;
    std::uintmax_t size = 0;
    FileFailure failure;
    if (!native::openForReading(fsPath(path), file, size, failure))
        return failWith(why, failure, std::nullopt);
    // What the file holds now, never more than asked for.
    Buffer bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(maxBytes, size)), 0);
    std::size_t got = 0;
    // Both buffer types keep their bytes contiguous, so one byte span over data() serves both
    // instantiations.
    const std::span<std::uint8_t> buffer(reinterpret_cast<std::uint8_t*>(bytes.data()),
                                         bytes.size());
    if (!native::readUpTo(file, buffer, got, failure)) return failWith(why, failure, std::nullopt);
    // readUpTo may deliver fewer bytes than were allocated, for example when the file shrank after
    // its size was taken; the result keeps only what was read.
    bytes.resize(got);
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readFilePrefix(const std::string& path,
                                                        std::size_t maxBytes, FileFailure* why) {
    return readPrefix<std::vector<std::uint8_t>>(path, maxBytes, why);
}

std::optional<std::string> readTextPrefix(const std::string& path, std::size_t maxBytes,
                                          FileFailure* why) {
    return readPrefix<std::string>(path, maxBytes, why);
}

// Opens the file rather than only examining the path, so the same regular-file refusals apply as
// for reads; the size is the one the open reports.
std::optional<std::uintmax_t> regularFileSize(const std::string& path, FileFailure* why) {
    native::File file;
    std::uintmax_t size = 0;
    FileFailure failure;
    if (!native::openForReading(fsPath(path), file, size, failure))
        return failWith(why, failure, std::nullopt);
    return size;
}

SaveSystem systemSave() {
    return {native::userMayWrite, native::flushToDisk, native::flushFolder};
}

bool replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                         FileFailure* why) {
    return replaceFileContents(path, bytes, why, systemSave());
}

bool replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes,
                         FileFailure* why, const SaveSystem& system) {
    std::error_code ec;
    fs::path target = fsPath(path);
    // Saving through a link replaces the file it points to, not the link.
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::canonical(target, ec);
        if (ec) return fail(why, failureOf(ec));
        target = std::move(resolved);
    }
    const fs::file_status status = fs::status(target, ec);
    // With an error_code, fs::status reports type none only when the status could not be found out
    // at all; a missing target reports not_found, which refusalOf allows.
    if (status.type() == fs::file_type::none) return fail(why, failureOf(ec));
    if (const auto refusal = refusalOf(target, status, system)) return fail(why, *refusal);

    native::File file;
    fs::path temp;
    FileFailure failure;
    // The temporary lives in the target's own folder so that the rename below replaces the target
    // in one step.
    if (!createTemporarySibling(target, file, temp, failure)) return fail(why, failure);
    // The replaced file's permissions carry over to the new one.
    if (status.type() == fs::file_type::regular) fs::permissions(temp, status.permissions(), ec);
    if (!finishNewFile(file, temp, bytes, system, failure)) return fail(why, failure);
    // If the rename fails, the temporary is removed, so a failed save leaves no trace.
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return fail(why, failureOf(ec));
    }
    // The folder flush only helps the rename reach the disk; its outcome does not change the
    // result.
    system.flushFolder(target.parent_path());
    return true;
}

std::string utf8Of(const fs::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

std::optional<std::string> keepCopy(const fs::path& folder, std::string_view name,
                                    std::span<const std::uint8_t> bytes, FileFailure* why) {
    // filename() drops any folder parts of the given name, so the copy always lands directly in
    // folder; an empty name, "." or ".." becomes "read.dat".
    fs::path given = fsPath(std::string(name)).filename();
    if (given.empty() || given == "." || given == "..") given = "read.dat";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return failWith(why, failureOf(ec), std::nullopt);

    const SaveSystem system = systemSave();
    FileFailure failure;
    // For the name "log.txt", n=1 tries "log.txt", n=2 "log-2.txt", and so on up to n=1000. A
    // failure other than a clash, or a failed write, ends the loop with its reason in failure.
    for (int n = 1; n <= 1000; ++n) {
        fs::path candidate = folder / given;
        if (n > 1) {
            fs::path numbered = given.stem();
            numbered += "-" + std::to_string(n);
            numbered += given.extension();
            candidate = folder / numbered;
        }
        native::File file;
        if (!native::createNew(candidate, file, failure)) {
            if (exists(failure)) continue;
            break;
        }
        if (!finishNewFile(file, candidate, bytes, system, failure)) break;
        system.flushFolder(folder);
        return utf8Of(candidate);
    }
    return failWith(why, failure, std::nullopt);
}

}  // namespace hb
