#pragma once
// Starting another program with an argument vector, never through a shell: the program is
// looked for on PATH when its name has no "/", and nothing of the arguments is read as shell
// syntax. The program runs on its own; the runtime does not wait for it.

#include <functional>
#include <string>
#include <vector>

namespace reportengine {

// 0 when the program started, else the system's error number (ENOENT: no such program).
using ProgramStarter = std::function<int(const std::vector<std::string>& argv)>;

int startProgram(const std::vector<std::string>& argv);  // UTF-8 arguments

// The starter the exports use (tests put their own); an empty one gives back startProgram.
const ProgramStarter& programStarter();
void setProgramStarter(ProgramStarter starter);

}  // namespace reportengine
