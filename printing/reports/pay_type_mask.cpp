/*
 * Defines the shared payment type mask, with all eight bits set at first.
 */
#include "printing/reports/pay_type_mask.h"

namespace printing::reports {

rt::Byte PayTypeMask = 255;

}  // namespace printing::reports
