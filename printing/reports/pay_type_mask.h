#pragma once
// PayTypeMask: the payment types a sales report takes, one bit per type (the bit's value is
// the STP:ID of the type). One value for all threads; the windows that filter by payment
// type set it to 255 when they open, and Select:Type:Price edits it.

#include "platform/numeric/types.h"

namespace printing::reports {

extern rt::Byte PayTypeMask;

// True when the waybill's payment type has a bit in common with the mask (type 0 never).
inline bool payTypeTaken(rt::Byte payType, rt::Byte mask) { return (payType & mask) != 0; }

}  // namespace printing::reports
