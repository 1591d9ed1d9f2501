/*
 * Recounts one goods item's reservations from a window that works in timer ticks, so that the
 * window can show progress between batches. setup creates the engine's count for the ID in the STV
 * buffer and starts it; onEvent then scans in batches until the count reports its end, and writes
 * the sums on a later tick. The count object lives from setup to onReturn.
 */
#include "stock/pickers/reservation_recount.h"

#include "core/names/procedure_names.h"
#include "core/data/records/goods.h"
#include "core/framework/procedure_codes.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/posting_outcome.h"

#include <string>

namespace stock {

using namespace rt::literals;
using core::ARES;
using core::STV;

namespace {

void error(std::string_view text) { rt::message(text, "Ошибка"_cp, rt::Icon::None, rt::Button::Ok); }

}  // namespace

ReservationRecount::ReservationRecount() : Procedure(core::Proc::Rescan_Reserv, {&ARES, &STV}) {}

void ReservationRecount::layout(rt::Window& w) {
    w.setCaption("Перерасчет зарезервированного товара"_cp);
    w.setSize(240, 60);
    w.prompt(kText, std::string("Перерасчет заказов для "_cp) + std::string(rt::clip(STV->Name.view())));
    w.progress(kProgress, 0, static_cast<int>(ARES.records()));
    w.setTimer(50);
}

void ReservationRecount::setup() {
    // Set before anything can fail, so a refused start, a closed window and a finished recount all
    // report the same response.
    ProcResponse = core::Response::Cancelled;
    count_ = std::make_unique<engine::ReservationCount>(STV->ID);
    if (const engine::Result r = count_->start(); !r.done()) {
        conclude(r);
        leave();
    }
    scanning_ = true;
}

void ReservationRecount::onEvent(const rt::WindowEvent& ev) {
    if (ev.event != rt::Ev::Timer) return;
    if (scanning_) {
        // The tick that ends the scan still returns after drawing the progress, so the write takes
        // a tick of its own: a scan done in one batch needs two ticks in all.
        scanning_ = !count_->scan(kPerTick, read_);
        window().setProgress(kProgress, read_);
        return;
    }
    if (!count_->lockGoods()) error("Не могу захватить файл STV"_cp);
    if (const engine::Result r = count_->write(); !r.done()) {
        conclude(r);
        leave();
    }
    window().close();
}

void ReservationRecount::onReturn() { count_.reset(); }

}  // namespace stock
