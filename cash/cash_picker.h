#pragma once
// Select:Kas, the cash operation picker ("Кассовые операции"): the cash book
// (cash_book_list.h) for looking, changing (Update:KAS, request 2) and choosing, always in
// select mode. It opens on the operation in the caller's KAS buffer. "&Выбрать" (or a double
// click) leaves the highlighted operation in the KAS buffer with ResponseCode 1; "Закрыть"
// leaves the highlighted one (nothing when the list is empty) with ResponseCode 2. Select_Kas
// gives the KAS:ID the buffer holds then. It opens every file it reads, so it runs on a
// thread that has none open yet (a report's data source).

#include "cash/cash_book_list.h"
#include "platform/numeric/types.h"

#include <string>

namespace cash {

class CashPicker : public CashBookList {
public:
    static constexpr int kSelect = 2, kChange = 4;

    CashPicker();

private:
    void layout(rt::Window& w) override;
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override;
    void closeHighlighted();
};

// Runs the picker on this thread (RequestCode 4 whatever the caller set) and gives the
// identifier of the operation in the KAS buffer when it closed.
rt::Long Select_Kas();

}  // namespace cash
