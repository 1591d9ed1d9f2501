#pragma once

namespace stock {

// Puts the stock documents' procedures into the procedure table (core/framework/procedure_table.h).
void registerStock();

}  // namespace stock
