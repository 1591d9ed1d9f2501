/*
 * Ties four procedure names to the window classes that serve them, so that a caller can open one
 * by name without including its class. Each entry is a lambda that reads core::RequestCode() when
 * the call is made, not at registration, so the value set just before a call is the one passed on.
 */
#include "stock/pickers/register_pickers.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "stock/pickers/move_picker.h"
#include "stock/pickers/reservation_recount.h"
#include "stock/pickers/sales_picker.h"
#include "stock/pickers/warehouse_choice.h"

namespace stock {

void registerPickers() {
    core::setNamedProcedure(core::Proc::Select_STV_Out, [] { core::callProcedure<SalesPicker>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Select_STV_Res, [] { core::callProcedure<MovePicker>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Rescan_Reserv, [] { core::callProcedure<ReservationRecount>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Select_Warehouse, [] { core::callProcedure<WarehouseChoice>(core::RequestCode()); });
}

}  // namespace stock
