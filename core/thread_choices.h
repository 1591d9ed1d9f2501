#pragma once
// The current warehouse and price column of the calling program thread (No_Quelt, PriceNo).
// Every program thread starts with warehouse 1 and price column 0; the document lists set
// them (the warehouse choice, the price column) before they call their forms, and the forms
// and pickers on the thread read them.

#include "platform/numeric/types.h"

namespace core {

// No_Quelt: the warehouse 1..8 (0 in a list showing all warehouses).
rt::Byte& No_Quelt();
// PriceNo: the price column 1..8 (0: none chosen).
rt::Long& PriceNo();

}  // namespace core
