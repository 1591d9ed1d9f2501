#pragma once
// Update:OutData, the line of a sales waybill ("Регистрация продажи товаров"). Called with
// the waybill in the HN buffer (and, to change or delete, the line in the ND buffer) on the
// thread whose current warehouse is the waybill's sending warehouse.
//
// The goods come from the sales goods picker (Select:STV:Out, opened at the goods in ASTV),
// the price from the thread's price column unless typed. "Записать" tests the stock of the
// waybill's warehouse and of all warehouses (the free stock unless "Игнорировать заказы"),
// then the sale line posting (stock/engine/sale_line_posting.h) writes the line, moves the
// stock, keeps the waybill's totals and tests the buyer's limits in one transaction.
//
// The form keeps no window position.
//
// Update_OutData() is the entry of the procedure table: a line of an internal move (both
// parties below 9, not for insert) goes to Update:Move:STV:Data instead.

#include "core/framework/update_form.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "stock/line_form_rows.h"

#include <string_view>
#include <vector>

namespace stock {

void Update_OutData();

class SaleLineForm : public core::UpdateForm {
public:
    // Controls, for tests.
    static constexpr int kGoodsPrompt = 1, kGoodsName = 2, kPick = 3, kQtyPrompt = 4, kQty = 5, kPricePrompt = 6,
                         kPrice = 7, kUnit = 8, kTax = 9, kNetPrompt = 10, kNet = 11, kSumPrompt = 12, kSum = 13,
                         kRefGroup = 14, kTotalPrompt = 15, kTotal = 16, kTotalUnit = 17, kStockPrompt = 18,
                         kStock = 19, kStockUnit = 20, kPackPrompt = 21, kPack = 22, kPackUnit = 23,
                         kReservedPrompt = 24, kReserved = 25, kFreePrompt = 26, kFree = 27, kIgnore = 28,
                         kSave = 29, kHelp = 30, kCancel = 31;

    SaleLineForm();

private:
    int helpButton() const override { return kHelp; }
    void layout(rt::Window& w) override;
    void setup() override;
    bool beforeOpen() override;
    void primeInsert() override;
    void save() override;
    void onEvent(const rt::WindowEvent& ev) override;

    void pickGoods();
    // The two amounts of the line; false (told) when one does not fit its field.
    bool showAmounts();
    void showStock();
    bool checksPass();
    void finish(rt::Long response);
    int warehouse() const;

    rt::DecimalField<13, 2> price_;     // the price being typed
    rt::Byte plusTax_ = 0;              // "плюс 5% налог": the entry shows the taxed price
    rt::Byte ignoreReserv_ = 0;         // "Игнорировать заказы"
    rt::DecimalField<11, 2> netSum_;    // ND:Price_ × ND:Kol
    rt::DecimalField<13, 2> sum_;       // ND:Price × ND:Kol
    rt::DecimalField<13, 3> opening_;   // the quantity when the form opened
    rt::DecimalField<9, 3> stock_;      // STV:Ost[No_Quelt]
    ReservedToday today_;               // at the waybill's warehouse W
};

}  // namespace stock
