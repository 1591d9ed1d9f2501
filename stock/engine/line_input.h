#pragma once
// What a line posting of a waybill is given: the waybill, the line as the form has it and
// the line's goods. The posting works on the record buffers (HN, ND, STV), which it loads
// from these first; inside its transaction it reads the stored records again by their
// identifiers.
//
//   const Result r = engine::addSaleLine({*HN, *NData, *STV}, ignoreReservations);

#include "core/data/records/goods.h"
#include "core/data/records/waybill_headers.h"
#include "core/data/records/waybill_lines.h"

namespace stock::engine {

struct LineInput {
    core::WaybillHeader waybill;
    core::WaybillLine line;  // its goods, quantity and prices; for change and delete its ID
    core::Goods goods;
};

// The buffers HN, ND and STV := the input.
void takeInput(const LineInput& in);

}  // namespace stock::engine
