/*
 * Recalculates the lines of a waybill with or without sales tax and brings the header into line
 * with them. repriceWaybill saves the HN buffer and runs reprice under guarded; reprice checks the
 * header, rewrites the lines while summing them, and writes the header last. Totals reach the
 * caller only when the whole run is done.
 */
#include "stock/engine/waybill_repricing.h"

#include "core/data/file_use.h"
#include "core/data/records.h"
#include "platform/errors/error_state.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"
#include "stock/engine/sale_rules.h"
#include "stock/engine/waybill_presenting.h"

#include <chrono>
#include <string>

namespace stock::engine {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::STV;
using rt::Decimal;

namespace {

std::string withError(std::string text) {
    return text + rt::errorText() + std::to_string(rt::errorCode());
}

Result failure(std::string_view text) { return refusal(text, "Ошибка"_cp, Icon::Stop); }

Result reprice(rt::Long waybillId, bool withTax, RepricedTotals& totals) {
    rt::store::Transaction tx({&HN, &NData}, {.locks = {}, .timeout = std::chrono::seconds(5)});
    if (!tx) return failure(withError(std::string("Не могу начать транзакцию. Попробуйте позже. "_cp)));
    // The header as stored: a waybill presented meanwhile keeps its prices.
    HN->ID = waybillId;
    if (HN.get("BY_ID") != 0) return failure(withError("HN "));
    if (HN->Is_Pay == 1) return alreadyPresented();
    Decimal sum(0);
    // The waybill ID is the start key, so it must be set after the clear and before the order is
    // positioned.
    NData.clear();
    NData->ID_HN = waybillId;
    NData.setOrderAt("BY_HN");
    // Lines come grouped by waybill in this order, so the first line of another waybill ends the
    // loop.
    while (NData.next() == 0 && NData->ID_HN == waybillId) {
        STV->ID = NData->ID_Tov;
        if (STV.get("BY_ID") != 0) return failure(withError(std::to_string(NData->ID_Tov)));
        // The price is always derived from the untaxed Price_, so repeated switching does not
        // compound: 100.00 at 5 becomes 105.00 and returns to 100.00.
        NData->Price = taxedPrice(NData->Price_.value(), STV->NNal.value(), withTax);
        // Each line's amount is rounded before it is added, so the total is a sum of rounded
        // amounts.
        sum = sum + (NData->Price.value() * NData->Kol.value()).rounded(2);
        if (NData.put() != 0) return failure(withError(std::to_string(NData->ID)));
    }
    // The old total must be taken before the assignment below. If Total goes from 100 to 105, a
    // Current of 40 becomes 45.
    const Decimal before = HN->Total.value();
    if (!HN->Total.tryAssign(sum) || !HN->Current.tryAssign(HN->Current.value() + HN->Total.value() - before))
        return failure(overflowText());
    HN->UseNal = withTax ? 1 : 0;
    if (HN.put() != 0) return failure(withError("HN "));
    if (tx.commit() != 0) return failure(withError("HN "));
    totals = {HN->Total.value(), HN->Current.value()};
    return done();
}

}  // namespace

Result repriceWaybill(rt::Long waybillId, bool withTax, RepricedTotals& totals) {
    core::FileUse files{HN, NData, STV};
    // reprice works in the shared HN buffer, so the caller's record is put back on success and on
    // refusal alike.
    const core::WaybillHeader keep = *HN;
    RepricedTotals t;
    Result out = guarded([&] { return reprice(waybillId, withTax, t); });
    *HN = keep;
    if (out.done()) totals = t;
    return out;
}

}  // namespace stock::engine
