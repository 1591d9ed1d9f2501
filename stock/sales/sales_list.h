#pragma once
// Browse:Out, the sales waybills ("Отпуск товара"), on a thread of its own from the main
// menu. The waybill headers of one warehouse or of all, in six sort tabs; the list chooses
// this thread's warehouse (No_Quelt) and price column (PriceNo, kept per operator under
// "Цены") for the forms it calls: the sale header Update:HN:Out (its update form), the lines
// Browse:OutData and the print menu Print:Menu, all by name. A new waybill with all
// warehouses chosen first asks Select:Warehouse for its sending warehouse.
//
// Only the sale header edits sales: receipts that the tabs without the warehouse condition
// show are opened there to be looked at or deleted only when they were sent from a
// warehouse; a waybill whose sender is a client is refused with a beep.

#include "core/framework/list_template.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "stock/party_choice.h"

#include <string>
#include <vector>

namespace stock {

class SalesList : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kList = 1, kSelect = 2, kInsert = 3, kChange = 4, kDelete = 5, kData = 6, kPrint = 7,
                         kClose = 8, kWarehousePrompt = 9, kWarehouses = 10, kPricePrompt = 11, kPrices = 12,
                         kSenderPrompt = 13, kSender = 14, kSheet = 15, kTodayTab = 16, kNoTab = 17,
                         kNoPrompt = 18, kNoEntry = 19, kBuyerTab = 20, kPartyPrompt = 21, kParties = 22,
                         kCreatedTab = 23, kCreatedPrompt = 24, kCreatedEntry = 25, kDateTab = 26,
                         kDatePrompt = 27, kDateEntry = 28, kAllTab = 29;

    SalesList();

private:
    void layout(rt::Window& w) override;
    void setup() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    void onListEvent() override;
    void primeInsert() override;
    std::string popupText(bool anyRows) const override;
    int popupButton(int item) const override;

    void chooseWarehouse(rt::Long n);
    bool fillParties();
    void showSender();
    void rebuild();
    void printWaybill();
    void waybillData();
    // The highlighted waybill read again with its buyer and payment type.
    void rereadWaybill();

    rt::Byte N_Quelt = 1;
    rt::Long Id_Post = 0;
    rt::Byte ChF = 0;
    rt::String<40> warehouseText_;
    std::string priceText_;
    std::string partyText_;
    rt::String<40> sender_;
    std::vector<Party> parties_;
};

}  // namespace stock
