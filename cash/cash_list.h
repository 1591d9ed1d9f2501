#pragma once
// Browse:Kas, "Кассовые операции": the cash book (cash_book_list.h) with insert, change and
// delete through Update:KAS, "Провести" (KAS:Pro, for an operation not posted yet), the print
// button (cash_document_print.h) and "Пересчитать итоги" (the rebuild of the running totals,
// cash_totals.h). Started from the main menu on a thread of its own; with RequestCode 4 it
// would also offer "&Выбрать".

#include "cash/cash_book_list.h"

#include <string>

namespace cash {

class CashList : public CashBookList {
public:
    static constexpr int kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kRebuild = 6, kPost = 7, kPrint = 8;

    CashList();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void primeInsert() override;
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override;

    void post();
    void print();
    void RecalculateCashTotals();
};

}  // namespace cash
