#include "refbooks/selections/register_selections.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_codes.h"
#include "core/mainwindow/procedure_table.h"
#include "refbooks/selections/selection_contents.h"
#include "refbooks/selections/selection_form.h"
#include "refbooks/selections/selection_list.h"

namespace refbooks {

void registerSelections() {
    core::setNamedProcedure("Select:HS", [] { core::callProcedure<SelectionList>(core::RequestCode()); });
    core::setNamedProcedure("Update:HS", [] { core::callProcedure<SelectionForm>(core::RequestCode()); });
    core::setNamedProcedure("Update:TempT", [] { core::callProcedure<SelectionContents>(0); });
}

}  // namespace refbooks
