#include "core/program_start.h"

#include <cstdio>

namespace core {

int ProgramStart() {
    // Placeholder until the main window exists.
    std::puts("Квелт: складской учёт. Главное окно ещё не построено.");
    return 0;
}

}  // namespace core
