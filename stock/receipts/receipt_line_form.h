#pragma once
// Update:InData, one line of a supplier receipt ("Поступление товаров"). Called with the
// receipt in the HN buffer (and, to change or delete, the line in the ND buffer and its goods
// in STV) on the thread of the receipt header or of the receipt lines list.
//
// "Записать" runs the receipt line posting (stock/engine/receipt_line_posting.h): the stock,
// the goods' reference prices (or a new goods record, "Дублировать в справочнике"), the
// line and the receipt's totals in one transaction, the supplier's limits tested. A refusal
// rolls back the whole posting and leaves the HN and STV buffers as they were.
//
// The form also edits the goods' reference prices and shows a price calculator of ten rows
// (parameters 3001..3010), shown or hidden by ">>>" and remembered per user ("CalcViewIn").

#include "core/framework/update_form.h"
#include "core/data/records/goods.h"
#include "core/data/records/waybill_headers.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"
#include "platform/window/message_box.h"

#include <string_view>
#include <vector>

namespace stock {

class ReceiptLineForm : public core::UpdateForm {
public:
    // Controls, for tests. Extra price k: prompt kExtraPrompt + 2(k-1), entry kExtra + 2(k-1);
    // calculator row k: label kCalcLabel + k - 1, value kCalcValue + k - 1.
    static constexpr int kPick = 1, kNamePrompt = 2, kName = 3, kQtyPrompt = 4, kQty = 5, kUnit = 6,
                         kPricePrompt = 7, kPrice = 8, kRefGroup = 9, kBookPrompt = 10, kBook = 11,
                         kRetailPrompt = 12, kRetail = 13, kWholesalePrompt = 14, kWholesale = 15,
                         kMaxPrompt = 16, kMax = 17, kExtraPrompt = 18, kExtra = 19, kVatPrompt = 26, kVat = 27,
                         kTaxPrompt = 28, kTax = 29, kCostPrompt = 30, kCost = 31, kCountryPrompt = 32,
                         kCountry = 33, kCustomsPrompt = 34, kCustoms = 35, kDuplicate = 36, kSave = 37,
                         kCancel = 38, kCalc = 39, kCalcGroup = 40, kCalcLabel = 41, kCalcValue = 51;
    static constexpr int kShortHeight = 260, kTallHeight = 400;

    ReceiptLineForm();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    void primeInsert() override;
    void setup() override;
    void onEvent(const rt::WindowEvent& ev) override;
    // What an accepted control changes (an amount that does not fit its field throws).
    void accepted(int control);
    void save() override;

    void takeGoodsPrices();
    void computeCalculator();
    void showCalculator(bool shown);
    void toggleCalculator();
    void pickGoods();
    void extraPricesFromBook();
    void showCost();
    bool checksPass();
    void writeFormPrices(core::Goods& g) const;
    // The posting of the request; a refusal puts the HN and STV buffers back.
    void post();

    rt::DecimalField<11, 2> cost_;
    rt::DecimalField<9, 2> retail_, wholesale_, book_, max_;
    rt::Array1<rt::DecimalField<9, 2>, 4> extra_{};
    rt::Byte vat_ = 0;
    rt::DecimalField<5, 2> tax_;
    rt::String<40> country_, customs_;
    rt::Byte duplicate_ = 0;
    rt::Array1<rt::String<10>, 10> calcLabel_{};
    rt::Array1<rt::DecimalField<11, 2>, 10> calcValue_{};
    rt::Byte calcShown_ = 0;
};

}  // namespace stock
