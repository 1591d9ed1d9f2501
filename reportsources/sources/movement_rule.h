#pragma once
// The choices of a goods-movements report and whether a waybill line's header fits them: a
// payment type among the chosen kinds, a date within the period, the kind (1 receipt: from a
// client to a warehouse, 2 sale: from a warehouse to a client, 3 move: between warehouses;
// clients are 100 and above), the warehouse unless all (9), the client when one is chosen
// (the sender of a receipt, the recipient of a sale), the payment state (2 presented,
// 3 not presented).

#include <string>

#include "core/data/records/waybill_headers.h"
#include "platform/numeric/types.h"

namespace reportsources {

struct MovementChoices {
    rt::Long startDate = 0;
    rt::Long endDate = 0;
    rt::Long warehouse = 9;    // QLT: 1..8, 9 all
    rt::Long useClient = 0;    // UseCli
    rt::Long client = 0;       // the client chosen
    rt::Long useSelection = 0; // UseTempT: the current selection's goods only
    rt::Long kind = 0;         // V_Nakl
    rt::Long payState = 0;     // Type_Nakl: 1 all, 2 presented, 3 not presented
    rt::Long payMask = 255;    // PayTypeMask
    std::string priceName = {}; // Price_Name, only shown
};

bool movementFits(const MovementChoices& c, const core::WaybillHeader& h);

}  // namespace reportsources
