/*
 * Asks the operator and then drives the acceptance pass from the window's timer, so that the stop
 * button can be pressed between lines. Move_End passes its request on to MoveAcceptance, onOpened
 * starts the pass and each tick takes one step. A refused start, a finished or failed step and the
 * stop button all lead to end, which sets the response and leaves.
 */
#include "stock/moves/move_acceptance.h"

#include "core/names/procedure_names.h"
#include "core/data/records.h"
#include "platform/numeric/decimal.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"
#include "stock/posting_outcome.h"

namespace stock {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::STV;
namespace Response = core::Response;

void Move_End() {
    const rt::Long request = core::RequestCode();
    if (rt::message("Произвести прием товара ?"_cp, "Прием товара."_cp, rt::Icon::Question,
                    rt::Button::Yes | rt::Button::No) != rt::Button::Yes) {
        core::ResponseCode() = Response::Cancelled;
        return;
    }
    core::callProcedure<MoveAcceptance>(request);
}

MoveAcceptance::MoveAcceptance() : Procedure(core::Proc::Move_End, {&HN, &NData, &STV}) {}

void MoveAcceptance::layout(rt::Window& w) {
    w.setCaption("Идет прием товара..."_cp);
    w.setSize(200, 60);
    w.progress(kProgress);
    button(kStop, "Остановить!"_cp, [this] { end(pass_.stop("Прием остановлен по требованию оператора."_cp)); });
}

void MoveAcceptance::onOpened() {
    // end does not return, so the progress bar and the timer are set up only after a successful
    // start.
    if (const engine::Result r = pass_.start(); !r.done()) end(r);
    window().at(kProgress).low = rt::Decimal(0);
    window().at(kProgress).high = rt::Decimal(pass_.lines());
    window().setProgress(kProgress, 0);
    window().setTimer(1);
}

void MoveAcceptance::onEvent(const rt::WindowEvent& ev) {
    // A tick that arrives when the pass is no longer active is ignored.
    if (ev.event != rt::Ev::Timer || !pass_.active()) return;
    const std::optional<engine::Result> r = pass_.step();
    // Drawn before the result is looked at, because end would leave without showing the last step.
    window().setProgress(kProgress, pass_.steps());
    if (r) end(*r);
}

void MoveAcceptance::end(const engine::Result& r) {
    if (windowIsOpen()) window().setTimer(0);
    // When conclude gives no response, the procedure counts as cancelled.
    ProcResponse = conclude(r).value_or(Response::Cancelled);
    leave();
}

// Closed in the middle of the pass: nothing of it survives.
void MoveAcceptance::onReturn() { pass_.abandon(); }

}  // namespace stock
