/*
 * Starts the program; its result becomes the process exit code.
 */
#include "core/program_start.h"

int main() { return core::ProgramStart(); }
