/*
 * Tests one waybill header against a report's choices as a chain of early refusals, keeping no
 * state between calls.
 */
#include "reportsources/sources/movement_rule.h"

namespace reportsources {

namespace {
bool client(rt::Long party) { return party >= 100; }
}  // namespace

bool movementFits(const MovementChoices& c, const core::WaybillHeader& h) {
    // One common bit is enough. A Pay_Type of 0 shares none, so it fails even with mask 255.
    if ((h.Pay_Type & c.payMask) == 0) return false;
    if (h.Date_N < c.startDate || h.Date_N > c.endDate) return false;
    switch (c.kind) {
    case 1:
        if (client(h.To_) || !client(h.From)) return false;
        break;
    case 2:
        if (!client(h.To_) || client(h.From)) return false;
        break;
    case 3:
        if (client(h.To_) || client(h.From)) return false;
        break;
    default: return false;
    }
    if (c.warehouse != 9) {
        if (c.kind == 1 && h.To_ != c.warehouse) return false;
        if (c.kind == 2 && h.From != c.warehouse) return false;
        // A move fits from either end: for warehouse 4, both 4 to 7 and 2 to 4 pass.
        if (c.kind == 3 && h.From != c.warehouse && h.To_ != c.warehouse) return false;
    }
    // Moves have no client side, so kind 3 ignores the chosen client.
    if (c.useClient != 0) {
        if (c.kind == 1 && h.From != c.client) return false;
        if (c.kind == 2 && h.To_ != c.client) return false;
    }
    if (c.payState == 2 && h.Is_Pay == 0) return false;
    if (c.payState == 3 && h.Is_Pay != 0) return false;
    return true;
}

}  // namespace reportsources
