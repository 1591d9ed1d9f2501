#pragma once
// KAS:Pro, "Проводка кассовой операции": posts the operation in the KAS buffer to its
// client's counters (engine/posting.h) as soon as its window is open, showing each step in
// one line of text, and closes. The user only answers its message boxes; a refusal is told
// with its message, then "Код отката..." is shown. ResponseCode 1 when posted (the KAS buffer
// holds the operation with KAS:Prov 1, the CLI buffer the client), else 2.

#include "core/framework/procedure.h"
#include "platform/text/fixed_string.h"

namespace cash {

class CashPostingWindow : public core::Procedure {
public:
    static constexpr int kProgress = 1;

    CashPostingWindow();

private:
    void layout(rt::Window& w) override;
    void onOpened() override;

    rt::String<80> progress_{};
};

}  // namespace cash
