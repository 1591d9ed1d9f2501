/*
 * Reads the three stored totals of the cash book and recomputes them from the operations. Totals
 * and operations share one file, told apart only by identifier, so the scan starts after the
 * totals. The rebuild sums through KAS, writes through AKAS and takes effect only at the commit;
 * failures come back as refusals with a text to show.
 */
#include "cash/engine/cash_totals.h"

#include "core/framework/kept_buffers.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records/cash_operations.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/numeric/decimal_error.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"

#include <chrono>

namespace cash {

using namespace rt::literals;
using core::AKAS;
using core::KAS;

namespace {

std::string fileError() { return rt::errorText() + " " + core::Kas_File; }

bool readTotal(rt::Long id, rt::Decimal& into) {
    AKAS.clear();
    AKAS->ID = id;
    if (AKAS.get("BY_ID") != 0) return false;
    into = AKAS->Many;
    return true;
}

}  // namespace

Result readCashTotals(CashTotals& totals) {
    core::FileUse use{AKAS};
    core::KeptBuffers kept{AKAS};
    // Zeroing first means that a total which could not be read shows 0, not an earlier value.
    // Reading stops at the first failure.
    totals = CashTotals{};
    if (!readTotal(1, totals.cash) || !readTotal(2, totals.nonCash) || !readTotal(kAllTotalId, totals.all))
        return refused(Refusal::Failed, fileError(), "Ошибка."_cp, rt::errorCode());
    return done();
}

Result rebuildCashTotals(CashTotals* rebuilt) {
    core::FileUse use{KAS, AKAS};
    core::KeptBuffers kept{KAS, AKAS};
    // The lock spans both the scan and the writes, so no operation can slip in between and be
    // missing from the sums. Returning before the commit leaves the stored totals unchanged.
    rt::store::Transaction tx({&KAS}, {.locks = {&KAS},
                                       .timeout = std::chrono::seconds(5),
                                       .lockRounds = 1,
                                       .lockWaitSeconds = 5});
    if (!tx) {
        if (tx.error() == rt::err::FileLocked)
            return refused(Refusal::Busy,
                           "Не могу захватить файл кассовых операций для обработки.\nОперация прекращена."_cp,
                           "Ошибка."_cp, tx.error());
        return refused(Refusal::Failed, fileError(), "Ошибка."_cp, tx.error());
    }
    CashTotals sums;
    KAS.clear();
    // Starting at 4 keeps records 1 to 3, the totals themselves, out of the sums.
    KAS->ID = kFirstOperationId;
    KAS.setOrderAt("BY_ID");
    int rc = 0;
    // Adding amounts or storing a sum in Many can overflow; the exception becomes a refusal.
    try {
        while ((rc = KAS.next()) == 0) {
            const rt::Decimal many = KAS->Many;
            (KAS->Nal == 0 ? sums.cash : sums.nonCash) += many;
            sums.all += many;
        }
        // Running out of records is the normal end of the scan; any other code means the sums are
        // incomplete and must not be written.
        if (rc != rt::err::RecordNotAvailable) return refused(Refusal::Failed, fileError(), "Ошибка."_cp, rc);
        // For amounts 1000 and -300 in cash and 50 in non-cash, this writes 700, 50 and 750.
        for (auto [id, sum] : {std::pair{rt::Long{1}, sums.cash}, {2, sums.nonCash}, {kAllTotalId, sums.all}}) {
            AKAS.clear();
            AKAS->ID = id;
            if ((rc = AKAS.get("BY_ID")) != 0) return refused(Refusal::Failed, fileError(), "Ошибка."_cp, rc);
            AKAS->Many = sum;
            if ((rc = AKAS.put()) != 0) return refused(Refusal::Failed, fileError(), "Ошибка."_cp, rc);
        }
    } catch (const rt::DecimalError&) {
        return refused(Refusal::Invalid, "Итоговая сумма не умещается в поле записи."_cp, "Ошибка."_cp);
    }
    if ((rc = tx.commit()) != 0) return refused(Refusal::Failed, fileError(), "Ошибка."_cp, rc);
    // Filled only after the commit, so the caller never receives sums that were not stored.
    if (rebuilt) *rebuilt = sums;
    return done();
}

}  // namespace cash
