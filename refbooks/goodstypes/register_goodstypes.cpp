#include "refbooks/goodstypes/register_goodstypes.h"

namespace refbooks {

void registerGoodsTypes() {}

}  // namespace refbooks
