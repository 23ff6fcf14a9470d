#include "data/backups.h"

#include <algorithm>
#include <cstdio>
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

bool isBackup(const fs::directory_entry& entry) {
    std::error_code ec;
    const std::string name = entry.path().filename().string();
    return entry.is_regular_file(ec) && name.size() > 4 && name[0] >= '0' && name[0] <= '9' &&
           name.substr(name.size() - 4) == ".dat";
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
    if (folder_.empty()) return std::nullopt;
    const auto kept = keepCopy(folder_, backupName(now_(), kind, model, serial), bytes, why);
    if (kept) prune();
    return kept;
}

std::vector<fs::path> BackupShelf::list() const {
    // By the time in the name, then, within one second, by the time the file was made.
    struct Entry {
        std::string stamp;
        fs::file_time_type made;
        fs::path path;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isBackup(*it)) continue;
        std::error_code timeError;
        entries.push_back({it->path().filename().string().substr(0, kStampSize),
                           it->last_write_time(timeError), it->path()});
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
