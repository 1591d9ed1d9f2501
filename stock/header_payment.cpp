/*
 * Runs the payment controls of a header form on the HN buffer. layout comes first, because it
 * stores the window and the first control number that the other methods use. fill and setup then
 * prepare the list and the date entries, accepted carries the operator's input into HN, and
 * complete decides whether OK may go on.
 */
#include "stock/header_payment.h"

#include "core/data/records.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/profile/profile.h"
#include "platform/text/cp1251.h"
#include "platform/window/binding.h"

namespace stock {

using namespace rt::literals;
using core::HN;

void HeaderPayment::layout(rt::Window& w, int first) {
    window_ = &w;
    first_ = first;
    w.prompt(first, "Вид оплаты накладной"_cp);
    w.dropList(first + 1, rt::bind(text_), rt::textRows({}), "160L(2)@s255@");
    w.prompt(first + 2, "Дата оплаты:"_cp);
    w.prompt(first + 3, "через (дней)"_cp);
    w.entry(first + 4, rt::bind(days_), "@n3");
    w.sameRow();
    w.prompt(first + 5, "до даты"_cp);
    w.entry(first + 6, rt::bind(HN->Date_Pay), "@d6");
    types_.attach(w, first + 1);
}

rt::Byte HeaderPayment::lastType() const {
    return static_cast<rt::Byte>(rt::getProfileInt(core::kIniFile, core::Usr.clip(), key_, 1));
}

void HeaderPayment::setup() {
    const bool due = HN->Pay_Type == kDueDateType;
    window_->setEnabled(first_ + 4, due);
    window_->setEnabled(first_ + 6, due);
}

bool HeaderPayment::fill() { return types_.fill(text_, HN->Pay_Type); }

bool HeaderPayment::accepted(int control) {
    if (control == first_ + 1) {
        // An id of 0 means that nothing was chosen: the header and the remembered type stay as
        // they are.
        if (const rt::Long id = types_.chosen()) {
            HN->Pay_Type = static_cast<rt::Byte>(id);
            // Written to the section and key that lastType reads.
            rt::putProfileInt(core::kIniFile, core::Usr.clip(), key_, id);
        }
        return true;
    }
    if (control == first_ + 4) {
        // Zero days leave a typed date alone. With 14 days the due date becomes today + 14, and it
        // must be redrawn because only the buffer changed.
        if (days_ != 0) {
            HN->Date_Pay = rt::today() + days_;
            window_->display(first_ + 6);
        }
        return true;
    }
    return false;
}

bool HeaderPayment::complete() {
    if (HN->Pay_Type == 0) {
        rt::beep();
        window_->select(first_ + 1);
        return false;
    }
    // A date is a day number, so 0 stands for no date; types other than 32 pass without one.
    if (HN->Pay_Type == kDueDateType && HN->Date_Pay == 0) {
        rt::beep();
        window_->select(first_ + 6);
        return false;
    }
    return true;
}

}  // namespace stock
