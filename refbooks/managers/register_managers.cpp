/*
 * Makes Update:MN run the manager form with the RequestCode in force when it is called.
 */
#include "refbooks/managers/register_managers.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "refbooks/managers/manager_form.h"

namespace refbooks {

void registerManagers() {
    core::setNamedProcedure(core::Proc::Update_MN, [] { core::callProcedure<ManagerForm>(core::RequestCode()); });
}

}  // namespace refbooks
