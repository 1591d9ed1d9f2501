#include "app/program_procedures.h"

#include "cash/register_cash.h"
#include "refbooks/register_refbooks.h"
#include "stock/register_stock.h"

namespace app {

void registerProgramProcedures() {
    refbooks::registerRefbooks();
    stock::registerStock();
    cash::registerCash();
}

}  // namespace app
