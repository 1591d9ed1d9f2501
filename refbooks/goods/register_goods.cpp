/*
 * Binds three procedure names to the code that runs them, so callers can start the two forms and
 * the level change by name; registration must come before the first such call.
 */
#include "refbooks/goods/register_goods.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "refbooks/goods/goods_form.h"
#include "refbooks/goods/priority_form.h"
#include "refbooks/goods/priority_level.h"

namespace refbooks {

void registerGoods() {
    core::setNamedProcedure(core::Proc::Update_STV, [] { core::callProcedure<GoodsForm>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Update_ACC, [] { core::callProcedure<PriorityForm>(core::RequestCode()); });
    // By name the direction comes in RequestCode: 1 raises, any other value lowers.
    core::setNamedProcedure(core::Proc::Change_ACC, [] {
        const rt::Byte direction = core::RequestCode() == 1 ? 1 : 0;
        // The direction is copied out first, because Change_ACC passes this same RequestCode on to
        // the procedure.
        core::RequestCode() = 0;
        Change_ACC(direction);
    });
}

}  // namespace refbooks
