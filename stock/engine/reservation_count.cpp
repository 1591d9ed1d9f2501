#include "stock/engine/reservation_count.h"

#include "core/data/records/goods.h"
#include "platform/datetime/date.h"
#include "stock/engine/line_amount.h"
#include "platform/errors/error_codes.h"
#include "platform/text/cp1251.h"

namespace stock::engine {

using namespace rt::literals;
using core::ARES;
using core::STV;

namespace {

constexpr int kAttempts = 10;

// Up to ten locks of `wait` seconds, again only while the file is locked elsewhere.
int lockFile(rt::FileBase& f, int wait) {
    int rc = 0;
    for (int i = 0; i < kAttempts; ++i) {
        rc = f.lock(wait);
        if (rc != rt::err::FileLocked) break;
    }
    return rc;
}

}  // namespace

bool reservationHolds(const core::Reservation& r, rt::Long today, rt::Long clock) {
    return r.DATE > today || (r.DATE == today && r.TIME >= clock);
}

Result ReservationCount::start() {
    if (lockFile(ARES, 1) != 0) return refusal("Не могу захватить файл."_cp, "Ошибка"_cp);
    resLocked_ = true;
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
        if (rc != 0 || ARES->ID_STV != goods_) {
            ARES.unlock();
            resLocked_ = false;
            return true;
        }
        if (reservationHolds(*ARES, today, clock)) {
            const int w = ARES->ID_QLT;
            if (isWarehouse(w)) sums_[static_cast<std::size_t>(w - 1)] += ARES->KOL.value();
            sums_[kAllWarehouses - 1] += ARES->KOL.value();
        } else {
            ARES.erase();
        }
    }
    return false;
}

bool ReservationCount::lockGoods() {
    goodsLocked_ = lockFile(STV, 2) == 0;
    return goodsLocked_;
}

Result ReservationCount::write() {
    const Result r = guarded([&] {
        STV->ID = goods_;
        if (STV.get("BY_ID") != 0) return refusal("Не могу найти запись в файле STV"_cp, "Ошибка"_cp);
        for (std::size_t n = 1; n <= kAllWarehouses; ++n) STV->Reserv[n] = sums_[n - 1];
        if (STV.put() != 0) return refusal("Не могу обновить запись в файле STV"_cp, "Ошибка"_cp);
        return done();
    });
    STV.unlock();
    goodsLocked_ = false;
    return r;
}

void ReservationCount::unlock() {
    if (resLocked_) ARES.unlock();
    if (goodsLocked_) STV.unlock();
    resLocked_ = goodsLocked_ = false;
}

}  // namespace stock::engine
