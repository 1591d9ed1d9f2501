#include "core/program_procedures.h"

#include "refbooks/register_refbooks.h"

namespace core {

void registerProgramProcedures() {
    refbooks::registerRefbooks();
}

}  // namespace core
