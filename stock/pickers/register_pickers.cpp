#include "stock/pickers/register_pickers.h"

namespace stock {

void registerPickers() {}

}  // namespace stock
