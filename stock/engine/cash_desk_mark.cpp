/*
 * Turns the Is_Pay flag of an open waybill from 0 to 2, in the form's record alone while it is
 * unsaved, otherwise in HN inside a transaction with a 2 second timeout, and hands the flag found
 * in the file back to the form.
 */
#include "stock/engine/cash_desk_mark.h"

#include "core/data/file_use.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"

#include <chrono>
#include <string>

namespace stock::engine {

using namespace rt::literals;
using core::HN;

namespace {

// The flag as stored after the mark, in `flag`.
Result mark(rt::Long id, rt::Byte& flag) {
    const std::string prefix("Ошибка записи в файл HN "_cp);
    rt::store::Transaction tx({&HN}, {.locks = {}, .timeout = std::chrono::seconds(2)});
    if (!tx) return failedStep(prefix);
    HN.clear();
    HN->ID = id;
    if (HN.get("BY_ID") != 0) return failedStep(prefix);
    if (HN->Is_Pay == 0) {
        HN->Is_Pay = 2;
        if (HN.put() != 0) return failedStep(prefix);
    }
    flag = HN->Is_Pay;
    if (tx.commit() != 0) return failedStep(prefix);
    return done();
}

}  // namespace

Result markPaidAtCashDesk(core::WaybillHeader& header, bool stored) {
    if (!stored) {
        if (header.Is_Pay == 0) header.Is_Pay = 2;
        return done();
    }
    core::FileUse files{HN};
    // mark() clears and reloads the shared HN buffer, so the caller's record is kept here and put
    // back on success and failure alike.
    const core::WaybillHeader keep = *HN;
    rt::Byte flag = header.Is_Pay;
    Result out = mark(header.ID, flag);
    *HN = keep;
    if (out.done()) header.Is_Pay = flag;
    return out;
}

}  // namespace stock::engine
