/*
 * Adds, changes and deletes cash operations and moves the stored totals by the same amounts in one
 * transaction. The totals are records of the same file, so they are reached through the alias AKAS
 * while KAS stays on the operation. Change and delete first read the stored operation through the
 * alias, then position KAS on it, write, and apply the collected total changes. Any return before
 * the commit leaves the transaction uncommitted, and the kept buffers then go back to what the
 * caller had.
 */
#include "cash/engine/operation_writes.h"

#include "cash/engine/cash_totals.h"
#include "core/framework/kept_buffers.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/framework/record_file.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/numeric/decimal_error.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"

#include <array>

namespace cash {

using namespace rt::literals;
using core::AKAS;
using core::KAS;

namespace {

Result failed(int rc) {
    return refused(Refusal::Failed, rt::errorText() + " " + core::Kas_File, {}, rc);
}
Result totalsFailed(int rc) {
    return refused(Refusal::Failed, "Ошибка при изменении общих денежных сумм. Операция отменена."_cp,
                   "Ошибка!"_cp, rc);
}
Result changedElsewhere() {
    return refused(Refusal::ChangedElsewhere, "Запись изменена другой станцией"_cp, {}, rt::err::RecordChanged);
}

// Changes of the three total records, written once each.
class TotalMoves {
public:
    // Only collects in memory; nothing reaches the file before write(). Several moves may fall on
    // one total and are summed first.
    void move(rt::Long nal, const rt::Decimal& amount) {
        delta_[static_cast<std::size_t>(kindTotalId(nal))] += amount;
        delta_[kAllTotalId] += amount;
    }
    // 0, or the code of the read or write that failed.
    int write() {
        for (rt::Long id = 1; id <= kAllTotalId; ++id) {
            const rt::Decimal& d = delta_[static_cast<std::size_t>(id)];
            // A total whose changes cancel out is neither read nor written. When 1200 changes its
            // kind, the kinds get -1200 and +1200 and the total of all gets 0.
            if (d == rt::Decimal(0)) continue;
            AKAS.clear();
            AKAS->ID = id;
            if (int rc = AKAS.get("BY_ID")) return rc;
            // A sum that does not fit the field comes back as an error code, so write() reports it
            // like a failed read or write.
            if (!AKAS->Many.tryAssign(AKAS->Many + d)) return rt::err::DriverError;
            if (int rc = AKAS.put()) return rc;
        }
        return 0;
    }

private:
    // Indexed by the ID of the total record, 1 to 3; element 0 is not used.
    std::array<rt::Decimal, 4> delta_{rt::Decimal(0), rt::Decimal(0), rt::Decimal(0), rt::Decimal(0)};
};

// The operation as stored now, read through the alias (the KAS buffer stays the caller's);
// refused when it is gone or posted meanwhile.
Result readUnposted(rt::Long id, core::CashOperation& out) {
    AKAS.clear();
    AKAS->ID = id;
    if (AKAS.get("BY_ID") != 0) return changedElsewhere();
    out = *AKAS;
    // The stored mark decides, not the caller's copy, which may date from before the posting.
    if (out.Prov == 1) return alreadyPosted();
    return done();
}

// KAS made current on the stored operation.
int positionOn(rt::Long id) {
    // The put and the erase act on the record KAS stands on, and readUnposted has moved only the
    // alias.
    KAS.clear();
    KAS->ID = id;
    return KAS.get("BY_ID");
}

}  // namespace

Result insertCashOperation(const core::CashOperation& given) {
    const core::CashOperation op = given;  // the caller may pass the KAS buffer itself
    core::FileUse use{KAS, AKAS};
    core::KeptBuffers kept{KAS, AKAS};
    rt::store::Transaction tx({&KAS});
    if (!tx) return failed(tx.error());
    *KAS = op;
    if (int rc = KAS.add()) {
        // An identifier already in use gets its own reason, so the caller can tell it from a
        // failure of the file.
        if (rc == rt::err::DuplicateKey)
            return refused(Refusal::DuplicateKey, "Первичный ключ"_cp, {}, rc);
        return failed(rc);
    }
    TotalMoves totals;
    totals.move(op.Nal, op.Many);
    // The operation is already added here; leaving without a commit takes it back together with
    // any total written before the failure.
    if (int rc = totals.write()) return totalsFailed(rc);
    if (int rc = tx.commit()) return failed(rc);
    *KAS = op;
    kept.release();
    return done();
}

Result changeCashOperation(const core::CashOperation& originalGiven, const core::CashOperation& editedGiven,
                           core::CashOperation* stored) {
    // Both are copied because either may be the KAS buffer, which positionOn overwrites.
    const core::CashOperation original = originalGiven, edited = editedGiven;
    core::FileUse use{KAS, AKAS};
    core::KeptBuffers kept{KAS, AKAS};
    rt::store::Transaction tx({&KAS});
    if (!tx) return failed(tx.error());
    core::CashOperation now{};
    if (Result r = readUnposted(original.ID, now); !r.done()) return r;
    // The whole record is compared, so a change elsewhere to a field other than the amount refuses
    // the save too. A posted operation never gets here and is told as already posted.
    if (!core::sameRecord(core::cashOperationRecord, &now, &original)) {
        if (stored) *stored = now;
        return changedElsewhere();
    }
    if (int rc = positionOn(original.ID)) return failed(rc);
    *KAS = edited;
    if (int rc = KAS.put()) return failed(rc);
    TotalMoves totals;
    // The old amount is taken off its old kind and the new one added to its new kind. From 1000 to
    // 1200 within one kind, that total and the total of all each move by 200.
    totals.move(now.Nal, -rt::Decimal(now.Many));
    totals.move(edited.Nal, edited.Many);
    if (int rc = totals.write()) return totalsFailed(rc);
    if (int rc = tx.commit()) return failed(rc);
    *KAS = edited;
    kept.release();
    return done();
}

Result deleteCashOperation(const core::CashOperation& originalGiven) {
    const core::CashOperation original = originalGiven;
    core::FileUse use{KAS, AKAS};
    core::KeptBuffers kept{KAS, AKAS};
    rt::store::Transaction tx({&KAS});
    if (!tx) return failed(tx.error());
    core::CashOperation now{};
    if (Result r = readUnposted(original.ID, now); !r.done()) return r;
    if (int rc = positionOn(original.ID)) return failed(rc);
    if (int rc = KAS.erase()) return failed(rc);
    TotalMoves totals;
    // The amount taken off is the one stored now. If the caller read 1000 and 900 is stored, the
    // totals drop by 900.
    totals.move(now.Nal, -rt::Decimal(now.Many));
    if (int rc = totals.write()) return totalsFailed(rc);
    if (int rc = tx.commit()) return failed(rc);
    kept.release();
    return done();
}

}  // namespace cash
