#include "refbooks/goodslist/register_goodslist.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "refbooks/goodslist/goods_list.h"
#include "refbooks/goodslist/goods_picker.h"

namespace refbooks {

void registerGoodsList() {
    // The goods book is never a picker: Select:STV is.
    core::setNamedProcedure(core::Proc::Browse_STV, [] { core::callProcedure<GoodsList>(core::Request::None); });
    core::setNamedProcedure(core::Proc::Select_STV, [] { core::callProcedure<GoodsPicker>(core::RequestCode()); });
}

}  // namespace refbooks
