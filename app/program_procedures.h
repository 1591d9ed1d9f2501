#pragma once

namespace app {

// Registers the procedures of every subsystem built so far in the procedure table; the
// program (and the scenario runner) calls it before ProgramStart. The one place that names
// every subsystem.
void registerProgramProcedures();

}  // namespace app
