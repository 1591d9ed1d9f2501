/*
 * Posts the operation in the KAS buffer while the window opens, then closes it without waiting for
 * input. The engine reports its steps through a callback, and its result decides the response the
 * caller gets.
 */
#include "cash/cash_posting_window.h"

#include "cash/engine/posting.h"
#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "core/posting_message.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

namespace cash {

using namespace rt::literals;
using core::CLI;
using core::KAS;
using core::STP;

CashPostingWindow::CashPostingWindow() : Procedure(core::Proc::KAS_Pro, {&CLI, &KAS, &STP}) {}

void CashPostingWindow::layout(rt::Window& w) {
    w.setCaption("Проводка кассовой операции"_cp);
    w.setSize(240, 30);
    w.readOnlyEntry(kProgress, rt::bind(progress_), "@s80");
}

void CashPostingWindow::onOpened() {
    rt::Window& w = window();
    // Posting runs inside this handler, so each new text is drawn explicitly by display, before
    // the next step begins.
    auto say = [&](std::string_view text) {
        progress_ = text;
        w.display(kProgress);
    };
    const Result o = postCashOperation(*KAS, say);
    if (o.done()) {
        ProcResponse = core::Response::Completed;
    } else {
        core::posting::tell(o);
        say("Код отката..."_cp);
        ProcResponse = core::Response::Cancelled;
    }
    w.close();
}

}  // namespace cash
