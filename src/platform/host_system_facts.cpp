/*
 * Gathers why a serial device may not open: its stat status, open permission, owning group, and
 * whether the login or the group database puts the user in that group. When it may open, it also
 * finds which other processes hold it. holders lists PortLocks' lock-file holders first, then
 * processes found by scanning each /proc/<pid>/fd below root_. Only the first entry per process
 * number is kept. On Windows device returns the default facts.
 */
#include "platform/host_system_facts.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hb {
namespace {

namespace fs = std::filesystem;

// Matches by process number only; the earlier entry wins, so a lock-file holder keeps its program
// name.
void addHolder(std::vector<PortHolder>& to, PortHolder holder) {
    const bool known =
        std::any_of(to.begin(), to.end(), [&](const PortHolder& h) { return h.pid == holder.pid; });
    if (!known) to.push_back(std::move(holder));
}

}  // namespace

std::vector<PortHolder> HostSystemFacts::openHolders(const std::string& path) const {
    std::vector<PortHolder> out;
    std::error_code ec;
    // The links in /proc name the device itself, not a link to it (the simulated radio's).
    const fs::path device = fs::weakly_canonical(path, ec);
    // A path that cannot be resolved gives no holders.
    if (ec) return out;
    // An iteration error ends the scan with the holders found so far.
    for (fs::directory_iterator p(root_ / "proc", ec), end; !ec && p != end; p.increment(ec)) {
        // Names that are not plain numbers ("self", "sys") give 0 and are skipped.
        const int pid = processNumberOf(p->path().filename().string());
        if (pid <= 0 || pid == ownProcessNumber()) continue;
        std::error_code fdError;
        // Another user's processes do not show their files: skipped.
        for (fs::directory_iterator fd(p->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
             fd.increment(fdError)) {
            std::error_code linkError;
            if (fs::read_symlink(fd->path(), linkError) == device && !linkError) {
                addHolder(out, {pid, locks_.programOf(pid)});
                // One match is enough; the rest of this process's descriptors are not read.
                break;
            }
        }
    }
    return out;
}

std::vector<PortHolder> HostSystemFacts::holders(const std::string& path) const {
    std::vector<PortHolder> out = locks_.holders(path);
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
    // access checks with the real user and group, asking for both read and write.
    facts.mayOpen = ::access(path.c_str(), R_OK | W_OK) == 0;
    if (const passwd* user = ::getpwuid(::getuid())) facts.user = user->pw_name;
    const gid_t gid = status.st_gid;
    const group* owner = ::getgrgid(gid);
    // A group the database cannot name is shown by its number.
    facts.group = owner ? owner->gr_name : std::to_string(gid);
    // The group needs both read and write permission; either alone does not count.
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
        // With 64 slots too few, getgrouplist returns -1 and sets listed to the needed count; the
        // list is grown and asked again.
        if (::getgrouplist(user->pw_name, user->pw_gid, all.data(), &listed) < 0) {
            all.resize(static_cast<std::size_t>(listed));
            ::getgrouplist(user->pw_name, user->pw_gid, all.data(), &listed);
        }
        all.resize(static_cast<std::size_t>(std::max(listed, 0)));
        facts.userInGroup = std::find(all.begin(), all.end(), gid) != all.end();
    }
    // Holders are looked up only for a device this user may open.
    if (facts.mayOpen) facts.holders = holders(path);
#else
    (void)path;
#endif
    return facts;
}

}  // namespace hb
