/*
 * Enters the sales procedures in the procedure table; the lambdas read RequestCode at the call,
 * not at registration.
 */
#include "stock/sales/register_sales.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "stock/sales/sale_header_form.h"
#include "stock/sales/sale_line_form.h"
#include "stock/sales/sale_lines_list.h"
#include "stock/sales/sales_list.h"

namespace stock {

void registerSales() {
    core::setNamedProcedure(core::Proc::Browse_Out, [] { core::callProcedure<SalesList>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Browse_OutData, [] { core::callProcedure<SaleLinesList>(core::RequestCode()); });
    // Goes through Update_HN_Out and not straight to the form, because that function checks the
    // waybill's sender first.
    core::setNamedProcedure(core::Proc::Update_HN_Out, [] { Update_HN_Out(); });
    core::setNamedProcedure(core::Proc::Update_OutData, [] { Update_OutData(); });
}

}  // namespace stock
