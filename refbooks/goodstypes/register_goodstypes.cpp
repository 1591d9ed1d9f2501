/*
 * Ties Browse:TTV and Update:TTV to the goods types list and form.
 */
#include "refbooks/goodstypes/register_goodstypes.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "refbooks/goodstypes/goods_type_form.h"
#include "refbooks/goodstypes/goods_type_list.h"

namespace refbooks {

void registerGoodsTypes() {
    // RequestCode is read inside the lambda, so the request is the one set for that call, not the
    // value at registration.
    core::setNamedProcedure(core::Proc::Browse_TTV, [] { core::callProcedure<GoodsTypeList>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Update_TTV, [] { core::callProcedure<GoodsTypeForm>(core::RequestCode()); });
}

}  // namespace refbooks
