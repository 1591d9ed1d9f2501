#pragma once
// Select:Type:Price: window "Типы оплаты..." with a check box per payment type; "Угу" puts
// the ticked types into PayTypeMask, any other way out leaves it.

#include "core/framework/procedure.h"
#include "platform/text/array1.h"

namespace printing::reports {

class PayTypeChoice : public core::Procedure {
public:
    PayTypeChoice();

    // The check box of a bit (1, 2, 4, ..., 128) and the button.
    static int boxOf(int bit);
    static constexpr int kOk = 9;

private:
    void layout(rt::Window& w) override;
    void onOpened() override;

    rt::Array1<rt::Byte, 8> boxes_{};  // by bit position 1..8: 0 or the bit's value
};

}  // namespace printing::reports
