#pragma once
// Runs a piece of a test as a user that file permissions bind (POSIX). As root, permissions do
// not bind, so the piece runs in a child process that has become the unprivileged user "nobody";
// as any other user it runs in this process.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace hb::testing {

// The piece's result (0..124), or nothing when the privileges could not be dropped. In the child
// the piece must not use gtest assertions: its result is all the parent sees.
inline std::optional<int> runUnprivileged(const std::function<int()>& piece) {
    if (::geteuid() != 0) return piece();
    constexpr int kCannotDrop = 125;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(kCannotDrop);
        ::_exit(piece());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
    if (WEXITSTATUS(status) == kCannotDrop) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace hb::testing
