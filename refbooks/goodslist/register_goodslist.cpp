#include "refbooks/goodslist/register_goodslist.h"

namespace refbooks {

void registerGoodsList() {}

}  // namespace refbooks
