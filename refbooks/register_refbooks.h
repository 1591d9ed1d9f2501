#pragma once

namespace refbooks {

// Puts the reference books' procedures into the procedure table (core/mainwindow/procedure_table.h).
void registerRefbooks();

}  // namespace refbooks
