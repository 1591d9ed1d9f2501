#include "refbooks/goodslist/register_goodslist.h"

#include "core/framework/procedure.h"
#include "core/mainwindow/procedure_table.h"
#include "refbooks/goodslist/goods_list.h"
#include "refbooks/goodslist/goods_picker.h"

namespace refbooks {

void registerGoodsList() {
    // The goods book is never a picker: Select:STV is.
    core::setNamedProcedure("Browse:STV", [] { core::callProcedure<GoodsList>(core::Request::None); });
    core::setNamedProcedure("Select:STV", [] { core::callProcedure<GoodsPicker>(core::RequestCode()); });
}

}  // namespace refbooks
