/*
 * Spawns a program with posix_spawnp and leaves a detached thread to collect its exit status,
 * behind a starter function that can be replaced.
 */
#include "reportengine/export/program_start.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace reportengine {

int startProgram(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return ENOENT;
    std::vector<char*> args;
    // The array borrows the strings of argv, which outlive the spawn call, and has to end with a
    // null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) return error;
    // Only reaps the child when it ends.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}

namespace {
ProgramStarter& starter() {
    static ProgramStarter s;
    return s;
}
const ProgramStarter kDefault = startProgram;
}  // namespace

// An unset std::function tests as false, so kDefault answers until a starter is put in.
const ProgramStarter& programStarter() { return starter() ? starter() : kDefault; }
void setProgramStarter(ProgramStarter s) { starter() = std::move(s); }

}  // namespace reportengine
