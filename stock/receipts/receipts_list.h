#pragma once
// Browse:In, the waybills received into the current warehouse ("Поступления на склад"), on a
// thread of its own from the main menu: supplier receipts and the internal moves whose
// receiving warehouse it is. Browse_In() first asks Select:Warehouse for the thread's
// warehouse; "Сменить склад" asks again. The receipt header Update:HN (by name) is the update
// form; "Данные поступления" opens the receipt's lines (Browse:InData), the print button the
// print menu (Print:Menu).
//
// "Отключить фильтр" adds the waybills of every warehouse (HN:To_ below 10; on the creation
// date tab only those below 2). The tab "Все" shows the whole file.

#include "core/framework/list_template.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "stock/party_choice.h"

#include <string>
#include <vector>

namespace stock {

void Browse_In();

class ReceiptsList : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kPrint = 6, kWarehouse = 7,
                         kData = 8, kAccept = 9, kClose = 10, kFilterOff = 11, kCurrentPrompt = 12, kCurrent = 13,
                         kSheet = 14, kDateNTab = 15, kDateNPrompt = 16, kDateNEntry = 17, kNoTab = 18,
                         kNoPrompt = 19, kNoEntry = 20, kSupplierTab = 21, kSuppliersPrompt = 22, kSuppliers = 23,
                         kCreatedTab = 24, kCreatedPrompt = 25, kCreatedEntry = 26, kAllTab = 27;

    ReceiptsList();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onListEvent() override;
    void primeInsert() override;
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override;

    bool fillSuppliers();
    void showWarehouse(rt::Long n);
    void reload();
    void printWaybill();
    void changeWarehouse();
    void receiptData();
    void acceptWaybill();

    rt::Byte Filter_On = 0;
    rt::Long Id_Post = 0;
    rt::String<40> current_;
    std::string supplierText_;
    std::vector<Party> suppliers_;
};

}  // namespace stock
