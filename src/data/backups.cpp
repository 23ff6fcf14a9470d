#include "data/backups.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <system_error>

#include "data/data_file.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Letters, digits and a few signs survive; spaces and everything else become '-'.
std::string namePart(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= 'z') || c == '.' || c == '+';
        out += plain ? c : '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    while (!out.empty() && out.front() == '-') out.erase(out.begin());
    return out;
}

// "2026-12-13_171800"
constexpr std::size_t kStampSize = 17;

// The whole name as backupName makes it: the time, the kind, the model when known, "SN" and the
// serial number when known, and the "-2", "-3" ... that a second backup of the same second
// gets. A file of the user's that merely starts like one, or has another part after the
// model, is none.
bool isBackupName(const std::string& name) {
    static const std::regex form = [] {
        std::string kinds;
        for (const std::string_view kind : kBackupKinds)
            kinds += (kinds.empty() ? "" : "|") + std::string(kind);
        const std::string part = "[0-9A-Za-z.+-]+";
        return std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{6}_(" + kinds + ")(_" + part +
                          ")?(_SN" + part + ")?(-[0-9]+)?\\.dat");
    }();
    return std::regex_match(name, form);
}

bool isBackup(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec) && isBackupName(entry.path().filename().string());
}

// A backups path that names a file, not a folder, is told as such rather than as missing.
bool isNotAFolder(const fs::path& folder, FileFailure* why) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (ec || !fs::exists(status) || fs::is_directory(status)) return false;
    if (why) *why = {FileProblem::NotFolder, {}};
    return true;
}

}  // namespace

std::string backupName(const BackupTime& t, std::string_view kind, std::string_view model,
                       std::string_view serial) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d%02d%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    std::string name = std::string(stamp) + "_" + namePart(kind);
    if (const std::string m = namePart(model); !m.empty()) name += "_" + m;
    if (const std::string s = namePart(serial); !s.empty()) name += "_SN" + s;
    return name + ".dat";
}

std::optional<std::string> BackupShelf::keep(std::string_view kind, std::string_view model,
                                             std::string_view serial,
                                             std::span<const std::uint8_t> bytes,
                                             FileFailure* why) const {
    if (folder_.empty() || isNotAFolder(folder_, why)) return std::nullopt;
    const auto kept = keepCopy(folder_, backupName(now_(), kind, model, serial), bytes, why);
    if (kept) prune();
    return kept;
}

std::optional<std::vector<fs::path>> BackupShelf::listed(FileFailure* why) const {
    // By the time in the name, then, within one second, by the time the file was made.
    struct Entry {
        std::string stamp;
        fs::file_time_type made;
        fs::path path;
    };
    std::vector<Entry> entries;
    if (folder_.empty()) return std::vector<fs::path>{};
    if (isNotAFolder(folder_, why)) return std::nullopt;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isBackup(*it)) continue;
        std::error_code timeError;
        entries.push_back({it->path().filename().string().substr(0, kStampSize),
                           it->last_write_time(timeError), it->path()});
    }
    // No folder yet: no backups yet.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        if (why) *why = failureOf(ec);
        return std::nullopt;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.stamp != b.stamp) return a.stamp > b.stamp;
        if (a.made != b.made) return a.made > b.made;
        return a.path > b.path;
    });
    std::vector<fs::path> out;
    for (Entry& e : entries) out.push_back(std::move(e.path));
    return out;
}

void BackupShelf::prune() const {
    const std::vector<fs::path> all = list();
    for (std::size_t i = kept_; i < all.size(); ++i) {
        std::error_code ignored;
        fs::remove(all[i], ignored);
    }
}

}  // namespace hb
