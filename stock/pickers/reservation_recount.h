#pragma once
// Rescan:Reserv ("Перерасчет зарезервированного товара"): sums the reservations (RES) of the
// goods in the STV buffer into STV:Reserv[1..9], deleting the expired ones, and writes the
// goods back; afterwards the STV buffer holds the updated record. Runs on the caller's thread;
// ResponseCode is always 2.
//
// - RES is locked (through ARES) from the opening to the end of the scan: 10 attempts of a
//   second each while it is locked elsewhere, else "Не могу захватить файл." and nothing is
//   changed.
// - The window's timer (every half second) reads at most 20 reservations a tick, by
//   ARES:BY_STV from the goods' first one; the progress bar runs over the whole file.
// - A reservation holds until its day and time: kept while RES:DATE is after today, or is
//   today and RES:TIME is not before the clock. A kept one counts for its warehouse and the
//   total; one of a warehouse outside 1..8 counts for the total only. The others are deleted.
// - The tick after the scan locks STV (10 attempts of 2 seconds; without the lock it goes on
//   after "Не могу захватить файл STV"), reads the goods by STV:BY_ID, sets all nine
//   STV:Reserv and writes it; a failure shows its message and leaves STV:Reserv as it was
//   (the deletes stay done, there is no transaction).
// - Closed during the scan, it leaves STV:Reserv unchanged.

#include "core/framework/procedure.h"
#include "stock/engine/reservation_count.h"

#include <memory>

namespace stock {

using engine::reservationHolds;

class ReservationRecount : public core::Procedure {
public:
    static constexpr int kText = 1, kProgress = 2;
    static constexpr int kPerTick = 20;

    ReservationRecount();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onReturn() override;

    std::unique_ptr<engine::ReservationCount> count_;
    int read_ = 0;
    bool scanning_ = false;
};

}  // namespace stock
