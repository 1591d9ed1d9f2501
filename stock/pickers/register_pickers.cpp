#include "stock/pickers/register_pickers.h"

#include "core/framework/procedure.h"
#include "core/mainwindow/procedure_table.h"
#include "stock/pickers/move_picker.h"
#include "stock/pickers/reservation_recount.h"
#include "stock/pickers/sales_picker.h"
#include "stock/pickers/warehouse_choice.h"

namespace stock {

void registerPickers() {
    core::setNamedProcedure("Select:STV:Out", [] { core::callProcedure<SalesPicker>(core::RequestCode()); });
    core::setNamedProcedure("Select:STV:Res", [] { core::callProcedure<MovePicker>(core::RequestCode()); });
    core::setNamedProcedure("Rescan:Reserv", [] { core::callProcedure<ReservationRecount>(core::RequestCode()); });
    core::setNamedProcedure("Select:Warehouse", [] { core::callProcedure<WarehouseChoice>(core::RequestCode()); });
}

}  // namespace stock
