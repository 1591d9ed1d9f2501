#include "stock/pickers/reservation_recount.h"

#include "core/data/records/goods.h"
#include "core/framework/procedure_codes.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_codes.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"

#include <string>

namespace stock {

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

void error(std::string_view text) { rt::message(text, "Ошибка"_cp, rt::Icon::None, rt::Button::Ok); }

}  // namespace

bool reservationHolds(const core::Reservation& r, rt::Long today, rt::Long clock) {
    return r.DATE > today || (r.DATE == today && r.TIME >= clock);
}

ReservationRecount::ReservationRecount() : Procedure("Rescan:Reserv", {&ARES, &STV}) {}

void ReservationRecount::layout(rt::Window& w) {
    w.setCaption("Перерасчет зарезервированного товара"_cp);
    w.setSize(240, 60);
    w.prompt(kText, std::string("Перерасчет заказов для "_cp) + std::string(rt::clip(STV->Name.view())));
    w.progress(kProgress, 0, static_cast<int>(ARES.records()));
    w.setTimer(50);
}

void ReservationRecount::setup() {
    ProcResponse = core::Response::Cancelled;
    goods_ = STV->ID;
    if (lockFile(ARES, 1) != 0) {
        error("Не могу захватить файл."_cp);
        leave();
    }
    locked_ = true;
    ARES.clear();
    ARES->ID_STV = goods_;
    ARES.setOrderAt("BY_STV");
    sums_.fill(rt::Decimal(0));
    phase_ = 1;
}

void ReservationRecount::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Timer) return;
    if (phase_ == 1) scan();
    else write();
}

void ReservationRecount::scan() {
    const rt::Long today = rt::today(), clock = rt::clockTime();
    for (int i = 0; i < kPerTick; ++i) {
        const int rc = ARES.next();
        window().setProgress(kProgress, ++read_);
        if (rc != 0 || ARES->ID_STV != goods_) {
            ARES.unlock();
            locked_ = false;
            phase_ = 2;
            return;
        }
        if (reservationHolds(*ARES, today, clock)) {
            const int w = ARES->ID_QLT;
            if (w >= 1 && w <= 8) sums_[static_cast<std::size_t>(w - 1)] += ARES->KOL.value();
            sums_[8] += ARES->KOL.value();
        } else {
            ARES.erase();
        }
    }
}

void ReservationRecount::write() {
    if (lockFile(STV, 2) != 0) error("Не могу захватить файл STV"_cp);
    STV->ID = goods_;
    if (STV.get("BY_ID") != 0) fail("Не могу найти запись в файле STV"_cp);
    for (int n = 1; n <= 9; ++n) STV->Reserv[n] = sums_[static_cast<std::size_t>(n - 1)];
    if (STV.put() != 0) fail("Не могу обновить запись в файле STV"_cp);
    STV.unlock();
    window().close();
}

void ReservationRecount::fail(std::string_view text) {
    STV.unlock();
    error(text);
    leave();
}

void ReservationRecount::onReturn() {
    if (locked_) ARES.unlock();
    locked_ = false;
}

}  // namespace stock
