#pragma once
// Browse:InData, the lines of the receipt in the HN buffer ("Данные накладной"). Lines are
// added, changed and deleted through Update:InData; the header fields above the list show
// the HN buffer, which the line form leaves as it wrote it, so the sum follows the lines.
//
// Browse_InData() is the entry of the procedure table: an internal move (both parties below
// 100) opens the move header Update:Move:STV instead, and a receipt whose supplier is not
// in CLI is told "Ошибка в базе данных..." and not opened. From the first new line on the
// counter file stays open until the list ends (kept_counter.h).

#include "core/data/new_id.h"
#include "core/framework/list_template.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"

#include <optional>
#include <string>

namespace stock {

void Browse_InData();

class ReceiptLinesList : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kNoPrompt = 1, kNo = 2, kDatePrompt = 3, kDate = 4, kSupplierPrompt = 5, kSupplier = 6,
                         kTotalPrompt = 7, kTotal = 8, kList = 9, kSelect = 10, kInsert = 11, kChange = 12,
                         kDelete = 13, kClose = 14;

    ReceiptLinesList();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    void setup() override;
    void onListEvent() override;
    void primeInsert() override;

    rt::Long resetId_ = 0;  // BRW1::Sort1:Reset:HN:ID
    std::optional<core::CounterFile> counters_;
};

}  // namespace stock
