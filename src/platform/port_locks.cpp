#include "platform/port_locks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "data/numbers.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace hb {
namespace {

namespace fs = std::filesystem;

// Where programs put the lock files of serial devices: the system's lock folder first, then the
// folders Qt's serial port and older programs fall back to.
constexpr const char* kLockFolders[] = {
    "var/lock",  "run/lock", "var/lock/lockdev", "var/spool/locks", "var/spool/uucp",
    "etc/locks", "tmp",      "var/tmp"};

// "LCK..ttyUSB0", "LCK..pts_3", "LCK.._tmp_radio", "LCK.._dev_ttyUSB0" for one device path.
void addNames(std::vector<std::string>& names, const std::string& device) {
    const auto add = [&](std::string name) {
        if (name.empty()) return;
        std::replace(name.begin(), name.end(), '/', '_');
        name = "LCK.." + name;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    add(fs::path(device).filename().string());
    add(device.starts_with("/dev/") ? device.substr(5) : device);
    add(device);
}

// The first bytes of a regular file; nothing is opened that could block (a FIFO, a device).
std::string head(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    char buffer[128] = {};
    in.read(buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(in.gcount()));
}

bool isDigitOrSpace(char c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == '\n';
}

}  // namespace

int ownProcessNumber() {
#ifdef _WIN32
    return -1;
#else
    return static_cast<int>(::getpid());
#endif
}

int processNumberOf(std::string_view text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return static_cast<int>(parseInteger(text).value_or(0));
}

int lockFilePid(const fs::path& file) {
    const std::string bytes = head(file);
    // The binary form: the process number as the four bytes of an int of this computer.
    if (bytes.size() == sizeof(std::int32_t) &&
        !std::all_of(bytes.begin(), bytes.end(), isDigitOrSpace)) {
        std::int32_t pid = 0;
        std::memcpy(&pid, bytes.data(), sizeof pid);
        return std::max(pid, 0);
    }
    // The text forms: the number on the first line, padded with spaces or not.
    const std::string_view text(bytes);
    return processNumberOf(trimSpaces(text.substr(0, text.find_first_of("\r\n"))));
}

std::vector<fs::path> PortLocks::lockFiles(const std::string& device) const {
    std::vector<std::string> names;
    addNames(names, device);
    // A link (a udev name, the simulated radio's link) may be opened while another program
    // holds the device it leads to under that device's own name.
    std::error_code ec;
    const fs::path target = fs::canonical(device, ec);
    if (!ec) addNames(names, target.string());

    std::vector<fs::path> out;
    std::vector<fs::path> seen;  // /var/lock is often a link to /run/lock
    for (const char* folder : kLockFolders) {
        for (const std::string& name : names) {
            const fs::path file = root_ / folder / name;
            std::error_code missing;
            if (!fs::exists(fs::symlink_status(file, missing))) continue;
            const fs::path same = fs::weakly_canonical(file, missing);
            if (std::find(seen.begin(), seen.end(), same) != seen.end()) continue;
            seen.push_back(same);
            out.push_back(file);
        }
    }
    return out;
}

std::vector<PortHolder> PortLocks::holders(const std::string& device) const {
    std::vector<PortHolder> out;
    for (const fs::path& file : lockFiles(device)) {
        const int pid = lockFilePid(file);
        if (pid <= 0 || pid == ownProcessNumber() || !runs(pid)) continue;
        if (std::none_of(out.begin(), out.end(), [&](const PortHolder& h) { return h.pid == pid; }))
            out.push_back({pid, programOf(pid)});
    }
    return out;
}

void PortLocks::removeStale(const std::string& device) const {
    // Without /proc nothing tells that a process is gone.
    std::error_code ec;
    if (!fs::is_directory(root_ / "proc", ec)) return;
    for (const fs::path& file : lockFiles(device)) {
        const int pid = lockFilePid(file);
        if (pid > 0 && pid != ownProcessNumber() && !runs(pid)) fs::remove(file, ec);
    }
}

std::string PortLocks::programOf(int pid) const {
    const std::string text = head(root_ / "proc" / std::to_string(pid) / "comm");
    return std::string(trimSpaces(std::string_view(text).substr(0, text.find_first_of("\r\n"))));
}

bool PortLocks::runs(int pid) const {
    std::error_code ec;
    return pid > 0 && fs::exists(root_ / "proc" / std::to_string(pid), ec);
}

}  // namespace hb
