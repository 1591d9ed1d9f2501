#include "refbooks/register_refbooks.h"

namespace refbooks {

void registerRefbooks() {}

}  // namespace refbooks
