#include "stock/sales/register_sales.h"

namespace stock {

void registerSales() {}

}  // namespace stock
