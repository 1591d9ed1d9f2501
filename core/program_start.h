#pragma once

namespace core {

// The program's main body; returns the process exit code.
int ProgramStart();

}  // namespace core
