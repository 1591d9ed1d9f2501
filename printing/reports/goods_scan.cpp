/*
 * Walks the goods records through the shared STV buffer. Call start() first, then
 * onlyWithStockAt() if wanted, then next() until it returns false. A read error is reported once
 * and blocks further reads until start() is called again.
 */
#include "printing/reports/goods_scan.h"

#include "core/data/records.h"
#include "core/login/login_state.h"
#include "core/names/messages.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/store/nonzero_order.h"

namespace printing::reports {

using core::SEL;
using core::STV;
using core::TTV;

void GoodsScan::start() {
    error_ = false;
    STV.clear();
    TTV.clear();
    STV.setOrder("BY_TTV");
}

void GoodsScan::onlyWithStockAt(int warehouse) {
    // False only for a file declared without those orders: every goods item is read then.
    rt::store::onlyNonzero(STV, "Ost", static_cast<std::uint32_t>(warehouse));
}

bool GoodsScan::next() {
    if (error_) return false;
    const int rc = STV.next();
    if (rc == 0) return true;
    if (rc != rt::err::RecordNotAvailable) {
        error_ = true;
        core::StandardMessage(core::Msg::ReadFailed, STV.label());
    }
    return false;
}

long GoodsScan::records() const { return static_cast<long>(STV.records()); }

bool GoodsScan::inSelection(rt::Long goodsId) {
    SEL.clear();
    SEL->ID_HS = core::CurrentSel;
    SEL->ID = goodsId;
    // Any failed read, not just a missing record, counts as outside the selection.
    return SEL.get("BY_ID") == 0;
}

void GoodsScan::loadType(long type) {
    TTV.clear();
    TTV->ID = static_cast<rt::Long>(type);
    // A read error is treated like a missing type, without a message.
    if (TTV.get("BY_ID") != 0) TTV.clear();
}

}  // namespace printing::reports
