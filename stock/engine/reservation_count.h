#pragma once
// The recount of a goods' reservations: the reservations (RES, through ARES) of the goods
// are summed into STV:Reserv[1..9] and the expired ones deleted, then the goods are written
// back. No transaction: RES is locked from lock() to the end of the scan, STV while it is
// written; deletes stay done whatever follows.
//
// A reservation holds until its day and time: kept while RES:DATE is after today, or is
// today and RES:TIME is not before the clock. A kept one counts for its warehouse and the
// total; one of a warehouse outside 1..8 counts for the total only.

#include "core/data/records/reservations.h"
#include "core/names/warehouses.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"
#include "platform/store/lock_set.h"
#include "stock/engine/posting.h"

#include <array>

namespace stock::engine {

// Whether the reservation still holds at the day and clock time given.
bool reservationHolds(const core::Reservation& r, rt::Long today, rt::Long clock);

class ReservationCount {
public:
    explicit ReservationCount(rt::Long goods);
    ReservationCount(const ReservationCount&) = delete;
    ReservationCount& operator=(const ReservationCount&) = delete;

    // Locks RES (ten attempts of a second while it is locked elsewhere) and stands before
    // the goods' first reservation; the refusal when it cannot.
    Result start();
    // Reads up to n reservations; true when the goods' reservations are done (RES is then
    // unlocked). `read` counts every record read.
    bool scan(int n, int& read);
    // Locks STV (ten attempts of two seconds); false when it could not (the write goes on).
    bool lockGoods();
    // Reads the goods again and sets their nine reservation sums; the refusal on failure.
    Result write();
    // Gives back what is locked.
    void unlock();

private:
    rt::Long goods_;
    std::array<rt::Decimal, core::AllWarehouses> sums_{};
    rt::store::LockSet resLock_, goodsLock_;
};

}  // namespace stock::engine
