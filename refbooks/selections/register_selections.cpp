/*
 * Ties three procedure names to the selections' list, header form and contents window. The first
 * two read the request code inside their lambda, so they get its value at the call, not at
 * registration; the third is passed 0.
 */
#include "refbooks/selections/register_selections.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "refbooks/selections/selection_contents.h"
#include "refbooks/selections/selection_form.h"
#include "refbooks/selections/selection_list.h"

namespace refbooks {

void registerSelections() {
    core::setNamedProcedure(core::Proc::Select_HS, [] { core::callProcedure<SelectionList>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Update_HS, [] { core::callProcedure<SelectionForm>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Update_TempT, [] { core::callProcedure<SelectionContents>(0); });
}

}  // namespace refbooks
