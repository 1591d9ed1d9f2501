/*
 * Recounts one goods' reservations in steps that the caller drives. After start() has locked the
 * reservations, scan() is repeated until it returns true, adding up what holds and erasing what
 * has expired; lockGoods() and write() then store the sums. sums_ carries the result from call to
 * call.
 */
#include "stock/engine/reservation_count.h"

#include "core/data/records/goods.h"
#include "platform/datetime/date.h"
#include "stock/engine/line_amount.h"
#include "platform/text/cp1251.h"

namespace stock::engine {

using namespace rt::literals;
using core::ARES;
using core::STV;

bool reservationHolds(const core::Reservation& r, rt::Long today, rt::Long clock) {
    return r.DATE > today || (r.DATE == today && r.TIME >= clock);
}

// Up to ten rounds, again only while the file is locked elsewhere.
ReservationCount::ReservationCount(rt::Long goods)
    : goods_(goods), resLock_({&ARES}, {.rounds = 10, .waitSeconds = 1}), goodsLock_({&STV}, {.rounds = 10, .waitSeconds = 2}) {}

Result ReservationCount::start() {
    if (resLock_.take() != 0) return refusal("Не могу захватить файл."_cp, "Ошибка"_cp);
    ARES.clear();
    ARES->ID_STV = goods_;
    ARES.setOrderAt("BY_STV");
    sums_.fill(rt::Decimal(0));
    return done();
}

bool ReservationCount::scan(int n, int& read) {
    const rt::Long today = rt::today(), clock = rt::clockTime();
    for (int i = 0; i < n; ++i) {
        const int rc = ARES.next();
        ++read;
        // A nonzero code or a record of other goods ends the scan; the reservations are released
        // here, as write() uses only STV.
        if (rc != 0 || ARES->ID_STV != goods_) {
            resLock_.release();
            return true;
        }
        if (reservationHolds(*ARES, today, clock)) {
            const int w = ARES->ID_QLT;
            // Warehouse 3 is kept at index 2, the total at the last index.
            if (isWarehouse(w)) sums_[static_cast<std::size_t>(w - 1)] += ARES->KOL.value();
            sums_[kAllWarehouses - 1] += ARES->KOL.value();
        } else {
            ARES.erase();
        }
    }
    return false;
}

bool ReservationCount::lockGoods() {
    return goodsLock_.take() == 0;
}

Result ReservationCount::write() {
    const Result r = guarded([&] {
        STV->ID = goods_;
        if (STV.get("BY_ID") != 0) return refusal("Не могу найти запись в файле STV"_cp, "Ошибка"_cp);
        for (std::size_t n = 1; n <= kAllWarehouses; ++n) STV->Reserv[n] = sums_[n - 1];
        if (STV.put() != 0) return refusal("Не могу обновить запись в файле STV"_cp, "Ошибка"_cp);
        return done();
    });
    // Stands outside guarded, so the lock is also given back when a step inside refuses.
    goodsLock_.release();
    return r;
}

void ReservationCount::unlock() {
    resLock_.release();
    goodsLock_.release();
}

}  // namespace stock::engine
