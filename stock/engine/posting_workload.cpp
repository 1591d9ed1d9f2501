/*
 * Posts a run of lines of three kinds in turn through the shared HN, NData and STV buffers. post()
 * keeps the files in use for its whole run; for each number postOne() fills the buffers and calls
 * the matching posting. A done result is tallied, a text saying that files are held leads to a
 * pause and another attempt, and another refusal ends the run.
 */
#include "stock/engine/posting_workload.h"

#include "core/data/file_use.h"
#include "core/data/records.h"
#include "platform/numeric/decimal.h"
#include "platform/store/wait_hook.h"
#include "platform/text/cp1251.h"
#include "stock/engine/move_line_posting.h"
#include "stock/engine/receipt_line_posting.h"
#include "stock/engine/sale_line_posting.h"

namespace stock::engine::workload {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::STV;

namespace {

// The buffers as a form leaves them before its posting.
void prime(rt::Long waybill, rt::Long from, rt::Long to) {
    // Filled afresh before each attempt, because a posting reads stored records into these same
    // buffers.
    HN.clear();
    HN->ID = waybill;
    HN->From = from;
    HN->To_ = to;
    HN->Pay_Type = static_cast<rt::Byte>(kPayType);
    NData.clear();
    NData->ID_HN = waybill;
    NData->ID_Tov = kGoods;
    NData->Kol = 1;
    NData->Price = kPrice;
    NData->Price_ = kPrice;
    STV.clear();
    STV->ID = kGoods;
}

Result postOne(int kind) {
    switch (kind) {
    case 0: prime(kSale, 1, kBuyer); return addSaleLine({*HN, *NData, *STV}, true);
    case 1: {
        prime(kReceipt, kSupplier, 1);
        core::Goods prices{};
        prices.Price_U = kPrice;
        return addReceiptLine({*HN, *NData, *STV}, prices, false);
    }
    default: prime(kMove, 1, 2); return addMoveLine({*HN, *NData, *STV}, true);
    }
}

// A held file is recognised by the exact text alone, so new wording in the postings must be
// followed here, or the run ends as a failure.
bool held(const Result& r) {
    return r.text == std::string("Не могу начать транзакцию"_cp) || r.text == std::string("Не могу захватить файлы"_cp);
}

}  // namespace

// With n = 4 and first = 2 the kinds posted are 2, 0, 1, 2.
Tally post(int n, int first) {
    Tally t;
    core::FileUse use(std::vector<rt::FileBase*>{&HN, &STV, &NData, &core::CLI, &core::ACLI, &core::STP});
    for (int i = first; i < first + n && t.failure.empty(); ++i) {
        for (;;) {
            const Result r = postOne(i % 3);
            if (r.done()) {
                ++t.done[static_cast<std::size_t>(i % 3)];
                break;
            }
            if (!held(r)) {
                t.failure = r.text;
                break;
            }
            ++t.retries;
            rt::store::waitFor(std::chrono::milliseconds(10));
        }
    }
    return t;
}

}  // namespace stock::engine::workload
