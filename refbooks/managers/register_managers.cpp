#include "refbooks/managers/register_managers.h"

namespace refbooks {

void registerManagers() {}

}  // namespace refbooks
