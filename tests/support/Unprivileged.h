#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs `work` as a user without privileges and returns what it returned (0 to 99): right here,
// or, when the tests run as root (who may read and write anything), in a child process as the
// user nobody. 100 and above say the child could not run it.
inline int AsAnUnprivilegedUser(const std::function<int()>& work) {
    if (::geteuid() != 0)
        return work();
    constexpr uid_t kNobody = 65534;
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(dropped ? work() : 100);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}
