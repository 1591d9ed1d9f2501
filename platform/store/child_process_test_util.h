#pragma once
// For the store's tests that run the child program (store_child.cpp) beside this process:
// started with its arguments, its standard output read, and its end waited for.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace rt::store::testing {

struct Child {
    pid_t pid = -1;
    int out = -1;  // its standard output
};

inline Child spawn(std::vector<std::string> args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        std::vector<char*> argv{const_cast<char*>(RT_STORE_CHILD)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(RT_STORE_CHILD, argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

inline bool waitReady(const Child& c) {
    char r = 0;
    return ::read(c.out, &r, 1) == 1 && r == 'R';
}

inline std::string readAll(const Child& c) {
    std::string s;
    char buf[256];
    for (ssize_t n; (n = ::read(c.out, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
    return s;
}

// The wait status.
inline int finish(Child& c, bool kill) {
    if (kill) ::kill(c.pid, SIGKILL);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    ::close(c.out);
    return status;
}

}  // namespace rt::store::testing
