/*
 * Enters the receipt procedures in the procedure table, so that other code can call them by name
 * without knowing their classes.
 */
#include "stock/receipts/register_receipts.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "stock/receipts/receipt_header_form.h"
#include "stock/receipts/receipt_line_form.h"
#include "stock/receipts/receipt_lines_list.h"
#include "stock/receipts/receipts_list.h"

namespace stock {

void registerReceipts() {
    core::setNamedProcedure(core::Proc::Browse_In, [] { Browse_In(); });
    core::setNamedProcedure(core::Proc::Update_HN, [] { Update_HN(); });
    core::setNamedProcedure(core::Proc::Browse_InData, [] { Browse_InData(); });
    // RequestCode is read when the procedure is called, not at registration, so the form gets its
    // caller's request.
    core::setNamedProcedure(core::Proc::Update_InData, [] { core::callProcedure<ReceiptLineForm>(core::RequestCode()); });
}

}  // namespace stock
