#pragma once
// Browse:OutData, the lines of one sales waybill ("Данные накладной"). Called with the
// waybill in the HN buffer (and the buyer in ACLI when the sales list has it there). Lines
// are added, changed and deleted through Update:OutData on the waybill's sending warehouse;
// "Добавить" opens the goods picker at the goods of the highlighted line. After every form
// the header is read again, so the window shows the new total. From the first new line on
// the counter file stays open until the list ends (kept_counter.h).

#include "core/data/new_id.h"
#include "core/framework/list_template.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"

#include <optional>
#include <string>

namespace stock {

class SaleLinesList : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kNoPrompt = 1, kNo = 2, kDatePrompt = 3, kDate = 4, kBuyerPrompt = 5, kBuyer = 6,
                         kTotalPrompt = 7, kTotal = 8, kList = 9, kSelect = 10, kInsert = 11, kChange = 12,
                         kDelete = 13, kClose = 14;

    SaleLinesList();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onOpened() override;
    void onListEvent() override;
    void primeInsert() override;
    std::string popupSelectItem(bool selectMode) const override;

    void showBuyer();

    rt::Long resetId_ = 0;  // BRW1::Sort1:Reset:HN:ID
    rt::String<40> buyer_;
    std::optional<core::CounterFile> counters_;
};

}  // namespace stock
