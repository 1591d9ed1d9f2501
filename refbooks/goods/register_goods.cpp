#include "refbooks/goods/register_goods.h"

#include "core/framework/procedure.h"
#include "core/mainwindow/procedure_table.h"
#include "refbooks/goods/goods_form.h"
#include "refbooks/goods/priority_form.h"
#include "refbooks/goods/priority_level.h"

namespace refbooks {

void registerGoods() {
    core::setNamedProcedure("Update:STV", [] { core::callProcedure<GoodsForm>(core::RequestCode()); });
    core::setNamedProcedure("Update:ACC", [] { core::callProcedure<PriorityForm>(core::RequestCode()); });
    // By name the direction comes in RequestCode: 1 raises, any other value lowers.
    core::setNamedProcedure("Change:ACC", [] {
        const rt::Byte direction = core::RequestCode() == 1 ? 1 : 0;
        core::RequestCode() = 0;
        Change_ACC(direction);
    });
}

}  // namespace refbooks
