#include "platform/host_system_facts.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "data/numbers.h"

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hb {
namespace {

namespace fs = std::filesystem;

// The first line of a small text file, without its line end and surrounding spaces.
std::string firstLine(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char buffer[128] = {};
    in.read(buffer, sizeof buffer - 1);
    std::string_view text(buffer, static_cast<std::size_t>(in.gcount()));
    text = text.substr(0, text.find_first_of("\r\n"));
    return std::string(trimSpaces(text));
}

// A process number made of digits only.
int pidOf(std::string_view text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return static_cast<int>(parseInteger(text).value_or(0));
}

void addHolder(std::vector<PortHolder>& to, PortHolder holder) {
    const bool known =
        std::any_of(to.begin(), to.end(), [&](const PortHolder& h) { return h.pid == holder.pid; });
    if (!known) to.push_back(std::move(holder));
}

int ownPid() {
#ifdef _WIN32
    return -1;
#else
    return static_cast<int>(::getpid());
#endif
}

}  // namespace

std::string HostSystemFacts::programOf(int pid) const {
    return firstLine(root_ / "proc" / std::to_string(pid) / "comm");
}

bool HostSystemFacts::alive(int pid) const {
    std::error_code ec;
    return fs::exists(root_ / "proc" / std::to_string(pid), ec);
}

std::vector<PortHolder> HostSystemFacts::lockHolders(const std::string& path) const {
    std::vector<PortHolder> out;
    // A device under /dev is locked by its name ("LCK..ttyUSB0"), another path by the whole
    // path with its slashes as underscores ("LCK.._tmp_radio"), as Qt's serial port does.
    std::string whole = path;
    std::replace(whole.begin(), whole.end(), '/', '_');
    const std::string names[] = {"LCK.." + fs::path(path).filename().string(), "LCK.." + whole};
    for (const char* folder : {"var/lock", "run/lock", "tmp"}) {
        for (const std::string& name : names) {
            // A lock file holds the process number as text on its first line.
            const int pid = pidOf(firstLine(root_ / folder / name));
            if (pid > 0 && pid != ownPid() && alive(pid)) addHolder(out, {pid, programOf(pid)});
        }
    }
    return out;
}

std::vector<PortHolder> HostSystemFacts::openHolders(const std::string& path) const {
    std::vector<PortHolder> out;
    std::error_code ec;
    // The links in /proc name the device itself, not a link to it (the simulated radio's).
    const fs::path device = fs::weakly_canonical(path, ec);
    if (ec) return out;
    for (fs::directory_iterator p(root_ / "proc", ec), end; !ec && p != end; p.increment(ec)) {
        const int pid = pidOf(p->path().filename().string());
        if (pid <= 0 || pid == ownPid()) continue;
        std::error_code fdError;
        // Another user's processes do not show their files: skipped.
        for (fs::directory_iterator fd(p->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
             fd.increment(fdError)) {
            std::error_code linkError;
            if (fs::read_symlink(fd->path(), linkError) == device && !linkError) {
                addHolder(out, {pid, programOf(pid)});
                break;
            }
        }
    }
    return out;
}

std::vector<PortHolder> HostSystemFacts::holders(const std::string& path) const {
    std::vector<PortHolder> out = lockHolders(path);
    for (PortHolder& h : openHolders(path)) addHolder(out, std::move(h));
    return out;
}

DeviceFacts HostSystemFacts::device(const std::string& path) {
    DeviceFacts facts;
#ifndef _WIN32
    facts.known = true;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // A folder on the way that this user may not search hides the device: it may exist.
        facts.exists = errno != ENOENT && errno != ENOTDIR;
        facts.mayOpen = false;
        return facts;
    }
    facts.mayOpen = ::access(path.c_str(), R_OK | W_OK) == 0;
    if (const passwd* user = ::getpwuid(::getuid())) facts.user = user->pw_name;
    const gid_t gid = status.st_gid;
    const group* owner = ::getgrgid(gid);
    facts.group = owner ? owner->gr_name : std::to_string(gid);
    facts.groupMayOpen = (status.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);

    // This login's groups.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    groups.resize(static_cast<std::size_t>(std::max(count, 0)));
    facts.loginHasGroup =
        ::getegid() == gid || std::find(groups.begin(), groups.end(), gid) != groups.end();
    // The groups the group database gives the user now, which a new login would have.
    if (const passwd* user = ::getpwuid(::getuid())) {
        int listed = 64;
        std::vector<gid_t> all(static_cast<std::size_t>(listed));
        if (::getgrouplist(user->pw_name, user->pw_gid, all.data(), &listed) < 0) {
            all.resize(static_cast<std::size_t>(listed));
            ::getgrouplist(user->pw_name, user->pw_gid, all.data(), &listed);
        }
        all.resize(static_cast<std::size_t>(std::max(listed, 0)));
        facts.userInGroup = std::find(all.begin(), all.end(), gid) != all.end();
    }
    if (facts.mayOpen) facts.holders = holders(path);
#else
    (void)path;
#endif
    return facts;
}

}  // namespace hb
