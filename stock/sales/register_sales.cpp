#include "stock/sales/register_sales.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "stock/sales/sale_header_form.h"
#include "stock/sales/sale_line_form.h"
#include "stock/sales/sale_lines_list.h"
#include "stock/sales/sales_list.h"

namespace stock {

void registerSales() {
    core::setNamedProcedure("Browse:Out", [] { core::callProcedure<SalesList>(core::RequestCode()); });
    core::setNamedProcedure("Browse:OutData", [] { core::callProcedure<SaleLinesList>(core::RequestCode()); });
    core::setNamedProcedure("Update:HN:Out", [] { Update_HN_Out(); });
    core::setNamedProcedure("Update:OutData", [] { Update_OutData(); });
}

}  // namespace stock
