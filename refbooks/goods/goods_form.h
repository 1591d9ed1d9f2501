#pragma once
// Update:STV: the form of one goods item (RequestCode 1 insert, 2 change, 3 delete; for
// change and delete the goods in the STV buffer, current in STV). OK runs the form's own
// steps, not the template's save, and saves through the goods saves (refbooks/engine/
// goods_saves.h): a change keeps the stock as read at opening unless "Изменить остатки" was
// ticked; then the differences go into one OOP record after the user confirms. A delete
// needs a total stock of 0 and a confirmation, is refused while waybill lines, reservations
// or selection lines name the goods (message 13 with the file), logs the stock in OOP and
// deletes the goods record only. OK needs right 6 (Right::Critical).
//
// The toolbar: the form's hidden priority list takes it when the window opens, so its
// buttons do nothing until the user has been on another tab and comes back to the first;
// then 2011 is the ditto and 2000 saves and asks for another record (it also fills the
// previous-record buffer of the ditto, which OK does not).
//
// Leaves ResponseCode 1 when saved or deleted, else 2; NavigationCode 2000 only after a
// completed save from the toolbar. Settings: [STV] NDS, the VAT rate a new item is offered.

#include "core/framework/update_form.h"
#include "platform/queue/queue.h"
#include "platform/text/fixed_string.h"
#include "refbooks/goods/goods_rules.h"
#include "refbooks/goods/priority_panel.h"

namespace refbooks {

class GoodsForm : public core::UpdateForm {
public:
    // Above the tabs.
    static constexpr int kNamePrompt = 1, kName = 2, kTypePrompt = 3, kType = 4, kTypeButton = 5,
                         kStockPrompt = 6, kStock = 7, kUnitR = 8, kPacksPrompt = 9, kPacks = 10, kUnitO = 11;
    static constexpr int kSheet = 20;
    // Tabs 1..10 are kSheet + 1 .. kSheet + 10.
    static constexpr int kTab = 21;
    // 1 "Основные данные".
    static constexpr int kPriceR = 32, kPriceO = 34, kPriceU = 36, kPriceM = 38;
    static constexpr int kExtraPrice = 40;  // entry of extra price k: kExtraPrice + 2 * (k - 1)
    static constexpr int kStopM = 47, kDiscountPrompt = 48, kDiscount = 49, kDiscountPct = 50;
    // 2 "Единицы измерения".
    static constexpr int kKolR = 52, kEdR = 54, kKolO = 56, kEdO = 58, kPro = 60, kCountry = 62, kNoGTD = 64;
    // 3 "Склад", 4 "Консоли", 5 "Сроки хранения", 7 "Возможный вид оплаты".
    static constexpr int kWarehouses = 65, kWarehouse = 66;  // box n: kWarehouse + n - 1
    static constexpr int kPlacePrompt = 74, kPlace = 75;
    static constexpr int kConsoles = 76, kConsole = 77;
    static constexpr int kCheckDate = 85, kLastDatePrompt = 86, kLastDate = 87;
    static constexpr int kPayments = 94, kPayment = 95;
    // 8 "Корректировка остатка": entry of warehouse n: kWarehouseStock + 2 * (n - 1).
    static constexpr int kStockByWarehouse = 110, kWarehouseStock = 112, kStockEdit = 129;
    // 9 "Налоговые аттрибуты", 10 "Сертификаты".
    static constexpr int kNds = 132, kOkdp = 135, kNNal = 137;
    static constexpr int kNSert = 142, kDSert = 144, kNNSert = 146, kOSert = 148;
    // Below the tabs.
    static constexpr int kArchive = 150, kOk = 151, kExit = 152;

    GoodsForm();

private:
    struct TypeRow {
        rt::String<40> name;
        rt::Long id = 0;
    };

    void layout(rt::Window& w) override;
    void primeInsert() override;
    void setup() override;
    void onOpened() override;
    void refresh() override;
    void onEvent(const rt::WindowEvent& ev) override;
    bool onOk() override;
    void onReturn() override;

    void layoutMainTab(rt::Window& w);
    void layoutUnitsTab(rt::Window& w);
    void layoutBoxes(rt::Window& w, int group, std::string_view caption, int first, std::string_view text,
                     Boxes& boxes, const int (&order)[8]);
    void layoutStockTab(rt::Window& w);
    void layoutTaxAndCertificateTabs(rt::Window& w);
    template <class F>
    rt::Control& entry(int n, std::string_view prompt, F& variable, std::string_view picture, bool ditto);

    void fillTypes();
    void newType();
    void maximumPriceRule();
    void extraPrices();
    void stockChanged();
    void computePacks();
    void showSaleTerm();

    void okSteps();
    void finish(rt::Long response);

    rt::String<40> typeName_{};
    rt::Queue<TypeRow> types_;
    rt::Decimal packs_{};
    Boxes warehouses_{}, consoles_{}, payments_{};
    rt::Byte stockEdit_ = 0;
    rt::Long navigation_ = 0;
    PriorityPanel priorities_;
};

}  // namespace refbooks
