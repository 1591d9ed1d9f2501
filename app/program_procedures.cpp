#include "app/program_procedures.h"

#include "refbooks/register_refbooks.h"
#include "stock/register_stock.h"

namespace app {

void registerProgramProcedures() {
    refbooks::registerRefbooks();
    stock::registerStock();
}

}  // namespace app
