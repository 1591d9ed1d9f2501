/*
 * Loads a line's form data into the shared record buffers and does the steps the line postings
 * have in common. The buffers are global, so each step works on whatever HN, NData and STP hold
 * when it is called.
 */
#include "stock/engine/line_steps.h"

#include "core/data/records.h"
#include "platform/text/cp1251.h"
#include "stock/engine/line_amount.h"

namespace stock::engine {

using namespace rt::literals;
using core::NData;

void takeInput(const LineInput& in) {
    *core::HN = in.waybill;
    *NData = in.line;
    *core::STV = in.goods;
}

bool readPayType() {
    core::STP->ID = core::HN->Pay_Type;
    return core::STP.get("BY_ID") == 0 && validPair(core::STP->No);
}

Result writeChangedLine(const rt::Decimal& q0, const rt::Decimal& q1, const rt::Decimal& price,
                        const rt::Decimal& netPrice, bool withError) {
    // The open quantity moves by the same difference as the line. With 2 open, a change from 5 to
    // 4 leaves 1, while a change to 2 gives -1 and is refused before the put.
    NData->OST = NData->OST.value() - q0 + q1;
    if (NData->OST.value().sign() < 0)
        return updateFailure("Получение отрицательного остатка для этого пункта накладной. Операция запрещена."_cp,
                             withError);
    NData->Kol = q1;
    NData->Price = price;
    NData->Price_ = netPrice;
    if (NData.put() != 0) return updateFailure("NDATA:");
    return done();
}

Result committed(rt::store::Transaction& tx) {
    if (tx.commit() != 0) return updateFailure("NDATA:");
    return done();
}

}  // namespace stock::engine
