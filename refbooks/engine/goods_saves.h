#pragma once
// The four saves of the goods form (Update:STV), each in one transaction over OOP and STV
// (a delete also over NData, RES and Sel, held open meanwhile), begun with a 1-second
// time-out and up to 10 attempts; when none begins, the refusal "Не могу начать транзакцию
// STV&OOP" ("Ошибка"), and the form stays open.
//
// - insertGoods adds the goods.
// - changeGoods writes the goods with the stock as read at opening (`opened`).
// - correctGoodsStock writes the goods with their stock as typed and logs the differences
//   (stock at opening minus stock now, per warehouse and in total) in one OOP record, after
//   `confirm` said yes; it is asked inside the transaction, so both files stay held until the
//   user answers. No: nothing is written, "Операция отменена." and the form ends. Without a
//   difference the goods are written as by changeGoods, without a log.
// - deleteGoods logs the stock at opening in OOP and deletes the goods record; refused
//   (InUse, the form stays open) while waybill lines, reservations or selection lines name
//   the goods: *holder says which file.
// A log record consumes an OOP identifier, also when the correction is then declined.
//
// For change, correction and delete the STV file must be current on the goods as the caller
// read them: a write over another station's change fails. A failed add of the goods and a
// failed write of a plain change are told in the runtime's stop box (Result::stop) and a
// failed delete there and in a message; every failed write and commit ends the form.
// Done: the STV buffer holds the goods saved.

#include "core/data/records/goods.h"
#include "core/integrity/goods_in_use.h"
#include "core/posting_result.h"
#include "platform/numeric/types.h"

#include <functional>
#include <string>

namespace refbooks::engine {

using core::posting::Result;

struct GoodsSave {
    core::Goods goods;   // as the form holds them, the masks built
    core::Goods opened;  // as read when the form opened: the stock the log compares with
    rt::Long place = 0;  // the console and the user the log names
    std::string man;
};

// Asks whether the stock correction goes on.
using Confirm = std::function<bool()>;

Result insertGoods(const GoodsSave& save);
Result changeGoods(const GoodsSave& save);
Result correctGoodsStock(const GoodsSave& save, const Confirm& confirm);
Result deleteGoods(const GoodsSave& save, core::GoodsHolder* holder = nullptr);

}  // namespace refbooks::engine
