#include "stock/receipts/register_receipts.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "stock/receipts/receipt_header_form.h"
#include "stock/receipts/receipt_line_form.h"
#include "stock/receipts/receipt_lines_list.h"
#include "stock/receipts/receipts_list.h"

namespace stock {

void registerReceipts() {
    core::setNamedProcedure("Browse:In", [] { Browse_In(); });
    core::setNamedProcedure("Update:HN", [] { Update_HN(); });
    core::setNamedProcedure("Browse:InData", [] { Browse_InData(); });
    core::setNamedProcedure("Update:InData", [] { core::callProcedure<ReceiptLineForm>(core::RequestCode()); });
}

}  // namespace stock
