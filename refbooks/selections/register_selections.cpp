#include "refbooks/selections/register_selections.h"

namespace refbooks {

void registerSelections() {}

}  // namespace refbooks
