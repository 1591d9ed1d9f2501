#pragma once
// The number of a new waybill: entry "In" of section "Nakl" of the station's .\quelt.ini
// (1 when missing), advanced at once, so receipts, sales and moves of one station share one
// series and a number is used up whether the waybill is saved or not.

#include "platform/numeric/types.h"

namespace stock::engine {

rt::Long takeWaybillNumber();

}  // namespace stock::engine
