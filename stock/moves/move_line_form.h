#pragma once
// Update:Move:STV:Data, a line of an internal move ("Перемещение товара"). Called with the
// move in the HN buffer and, to change or delete, the line in ND and its goods in STV.
//
// Each save is the move line posting (stock/engine/move_line_posting.h): the line, the
// sending warehouse's stock and the move's totals in one transaction. The insert's failures
// and the reservation refusals leave the form open; the other failures of change and delete
// roll back, tell "Ошибка обновления записи ..." and close.
// ResponseCode 1 after a committed save, 2 otherwise.

#include "core/framework/procedure.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "stock/line_form_rows.h"

#include <string>
#include <string_view>

namespace stock {

class MoveLineForm : public core::Procedure {
public:
    // Controls, for tests.
    static constexpr int kGoodsPrompt = 1, kGoodsName = 2, kPick = 3, kQtyPrompt = 4, kQty = 5, kPricePrompt = 6,
                         kPrice = 7, kUnit = 8, kSumPrompt = 9, kSum = 10, kRefGroup = 11, kTotalPrompt = 12,
                         kTotal = 13, kTotalUnit = 14, kStockPrompt = 15, kStock = 16, kReservedPrompt = 17,
                         kReserved = 18, kFreePrompt = 19, kFree = 20, kPackPrompt = 21, kPack = 22,
                         kPackUnit = 23, kIgnore = 24, kSave = 25, kHelp = 26, kCancel = 27;

    MoveLineForm();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    void setup() override;
    void onEvent(const rt::WindowEvent& ev) override;
    int firstControl() const override;

    void pickGoods();
    // The line amount; false (told) when it does not fit its field.
    bool showAmount();
    void showStock();
    void save();
    bool checksPass();
    void finish(rt::Long response);
    std::size_t from() const;

    rt::Byte ignoreReserv_ = 0;       // "Игнорировать заказы"
    rt::DecimalField<13, 2> sum_;     // "Стоимость"
    rt::DecimalField<9, 3> stock_;    // STV:Ost[HN:From]
    ReservedToday today_;             // at HN:From
};

}  // namespace stock
