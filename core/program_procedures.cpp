/*
 * Registers the reference books first, then the stock procedures.
 */
#include "core/program_procedures.h"

#include "refbooks/register_refbooks.h"
#include "stock/register_stock.h"

namespace core {

void registerProgramProcedures() {
    refbooks::registerRefbooks();
    stock::registerStock();
}

}  // namespace core
