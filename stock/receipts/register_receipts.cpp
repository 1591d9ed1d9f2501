#include "stock/receipts/register_receipts.h"

namespace stock {

void registerReceipts() {}

}  // namespace stock
