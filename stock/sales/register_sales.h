#pragma once

namespace stock {

// Puts this folder's procedures into the procedure table.
void registerSales();

}  // namespace stock
