#pragma once

namespace refbooks {

// Puts the reference books' procedures into the procedure table (core/framework/procedure_table.h).
void registerRefbooks();

}  // namespace refbooks
