#pragma once
// Update:Move:STV:Data, a line of an internal move ("Перемещение товара"). Called with the
// move in the HN buffer and, to change or delete, the line in ND and its goods in STV.
//
// Each save is one transaction over HN, STV and NData: the line is written, its quantity
// leaves the sending warehouse STV:Ost[HN:From] (the total STV:Ost[9] stays: the goods are in
// transit until the move is accepted), and HN:Total and HN:Current take the line amount.
// A line of an accepted move (HN:Current 0) is neither added, changed nor deleted.
// The insert's failures and the reservation refusals leave the form open; the other
// failures of change and delete roll back, tell "Ошибка обновления записи ..." and close.
// ResponseCode 1 after a committed save, 2 otherwise.

#include "core/framework/procedure.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"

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
    void showAmount();
    void showStock();
    void save();
    bool checksPass();
    void saveInsert();
    void saveChange();
    void saveDelete();
    // Begins the transaction over HN, STV and NData; false: told, the form stays.
    bool begin();
    // One attempt at each lock, whatever its outcome (the transaction guards the writes).
    static void lockFiles(bool withLines);
    static void unlockFiles();
    // Rolls back and tells the text; the form stays open for correction.
    void refuse(std::string_view text, std::string_view caption = {});
    // Rolls back, tells "Ошибка обновления записи " + text (+ the runtime's error text when
    // asked) and closes cancelled.
    void fail(std::string_view text, bool withError = true);
    void finish(rt::Long response);
    std::size_t from() const;

    rt::Byte ignoreReserv_ = 0;       // "Игнорировать заказы"
    rt::DecimalField<13, 2> sum_;     // "Стоимость"
    rt::DecimalField<9, 3> stock_;    // STV:Ost[HN:From]
    rt::DecimalField<9, 3> reserved_; // STV:Reserv[HN:From]
    rt::DecimalField<10, 3> free_;    // their difference
};

}  // namespace stock
