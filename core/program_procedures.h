#pragma once

namespace core {

// Registers the procedures of every subsystem built so far in the procedure table; the
// program (and the scenario runner) calls it before ProgramStart. The one place where core
// names the subsystems above it.
void registerProgramProcedures();

}  // namespace core
