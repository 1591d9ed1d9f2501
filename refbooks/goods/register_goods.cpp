#include "refbooks/goods/register_goods.h"

namespace refbooks {

void registerGoods() {}

}  // namespace refbooks
