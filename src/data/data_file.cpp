#include "data/data_file.h"

#include <fstream>
#include <random>
#include <system_error>

namespace hb {

namespace fs = std::filesystem;

fs::path fsPath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<std::vector<std::uint8_t>> readFilePrefix(const std::string& path,
                                                        std::size_t maxBytes) {
    std::error_code ec;
    // A folder opens as a stream on some systems and then fails on read; refuse it up front.
    if (fs::is_directory(fsPath(path), ec)) return std::nullopt;
    std::ifstream in(fsPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(maxBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(maxBytes));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::optional<std::uintmax_t> regularFileSize(const std::string& path) {
    std::error_code ec;
    const fs::path p = fsPath(path);
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec) return std::nullopt;
    return size;
}

namespace {

// A name beside the target that no file has yet, so nothing else is overwritten.
fs::path temporarySibling(const fs::path& target) {
    std::random_device rd;
    std::error_code ec;
    fs::path candidate;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = target.filename();
        name += ".tmp" + std::to_string(rd() % 1000000);
        candidate = target.parent_path() / name;
        if (!fs::exists(fs::symlink_status(candidate, ec))) break;
    }
    return candidate;
}

bool writeAll(const fs::path& p, std::span<const std::uint8_t> bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

}  // namespace

bool replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    fs::path target = fsPath(path);
    // Saving through a link replaces the file it points to, not the link.
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (ec) return false;
        target = resolved;
    }
    if (fs::is_directory(target, ec)) return false;
    const fs::path temp = temporarySibling(target);
    if (!writeAll(temp, bytes)) {
        fs::remove(temp, ec);
        return false;
    }
    // The replaced file's permissions carry over to the new one.
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace hb
