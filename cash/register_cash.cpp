/*
 * Ties the names of the cash procedures to the code that runs them, so that other parts can start
 * them by name.
 */
#include "cash/register_cash.h"

#include "cash/cash_form.h"
#include "cash/cash_list.h"
#include "cash/cash_picker.h"
#include "cash/cash_posting_window.h"
#include "cash/fiction_form.h"
#include "cash/fiction_list.h"
#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"

namespace cash {

void registerCash() {
    using namespace core::Proc;
    // The request code is read when the procedure is called, not when it is registered, so each
    // call gets its caller's current request.
    core::setNamedProcedure(Browse_Kas, [] { core::callProcedure<CashList>(core::RequestCode()); });
    core::setNamedProcedure(Update_KAS, [] { core::callProcedure<CashForm>(core::RequestCode()); });
    core::setNamedProcedure(KAS_Pro, [] { core::callProcedure<CashPostingWindow>(core::RequestCode()); });
    // Both names are qualified because a plain Select_Kas would find the function in cash and hide
    // the procedure name.
    core::setNamedProcedure(core::Proc::Select_Kas, [] { cash::Select_Kas(); });
    core::setNamedProcedure(Browse_Fiction, [] { core::callProcedure<FictionList>(core::RequestCode()); });
    core::setNamedProcedure(Make_Fiction, [] { core::callProcedure<FictionForm>(core::RequestCode()); });
}

}  // namespace cash
