#pragma once

namespace cash {

// Puts the cash book's procedures into the procedure table (core/framework/procedure_table.h).
void registerCash();

}  // namespace cash
