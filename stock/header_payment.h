#pragma once
// The payment of a waybill header on its "Оплаты" tab: the payment-type list (the operator's
// choice kept under his name in .\quelt.ini), and for type 32 ("Оплата по сроку") the due
// date, typed or as today plus the days entered. Whether the due date can be entered is
// decided once, by the type the header has when the form opens. The controls are numbered
// from `first`: the type's prompt and list, "Дата оплаты:", the days' prompt and entry,
// the due date's prompt and entry.

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "platform/window/window.h"
#include "stock/header_choices.h"

#include <string>
#include <string_view>

namespace stock {

class HeaderPayment {
public:
    static constexpr rt::Long kDueDateType = 32;

    // payTypeKey: the key of the operator's last payment type.
    explicit HeaderPayment(std::string_view payTypeKey) : key_(payTypeKey) {}

    void layout(rt::Window& w, int first);
    // The operator's last payment type (1 when none).
    rt::Byte lastType() const;
    // After the window opened: the due date enabled by the header's type.
    void setup();
    // The types listed; false after a failed read (told).
    bool fill();
    // An accepted control of the payment; false when it is none of them.
    bool accepted(int control);
    // The checks of OK: a type chosen, and a due date for type 32 (beep and focus when not).
    bool complete();

    int typeList() const { return first_ + 1; }
    int dueDate() const { return first_ + 6; }

private:
    std::string key_;
    rt::Window* window_ = nullptr;
    int first_ = 0;
    rt::String<255> text_{};
    rt::Short days_ = 0;
    PayTypeChoice types_;
};

}  // namespace stock
