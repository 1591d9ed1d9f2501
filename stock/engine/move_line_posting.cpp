/*
 * Adds, changes and deletes a line of an internal move, keeping the line, the sending warehouse's
 * stock and the waybill's totals in step. Each posting copies its input into the shared HN, NData
 * and STV buffers, opens a local transaction, and rereads the stored records it updates before
 * applying the difference. A return before the commit destroys the transaction and so rolls back
 * what was written, which is why checks may follow writes. An amount too large for its field
 * leaves the same way, through guarded().
 */
#include "stock/engine/move_line_posting.h"

#include "core/data/new_id.h"
#include "core/data/records.h"
#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"
#include "stock/engine/line_amount.h"

namespace stock::engine {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::STV;
using rt::Decimal;

namespace {

// The index into STV:Ost and STV:Reserv comes from the HN buffer, so it follows whichever header
// is loaded at the time of the call.
std::size_t from() { return static_cast<std::size_t>(HN->From); }

// "Ошибка обновления записи " + the text trimmed + " " + the error text; the form ends.
Result moveFailure(std::string_view text, bool withError = true) {
    // Spaces are cut from the text alone, not from the finished message: without the error text
    // the message keeps its last space, unlike that of updateFailure(). A text of spaces only ends
    // with b equal to e and becomes empty.
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    Result r = ending(std::string("Ошибка обновления записи "_cp) + std::string(text.substr(b, e - b)) + " " +
                      (withError ? rt::errorText() : std::string()));
    return r;
}

Result accepted() {
    Result r = ending("Товар был принят получателем!"_cp);
    r.caption = "Операция запрещена"_cp;
    return r;
}

}  // namespace

Result addMoveLine(const LineInput& in, bool ignoreReservations) {
    takeInput(in);
    return guarded([&] {
        // The goods come from the STV record in the input; the line's ID_Tov is set from them
        // below, whatever it held.
        const rt::Long goods = STV->ID;
        const Decimal quantity = NData->Kol.value();
        const Decimal amount = lineAmount(quantity, NData->Price.value());
        const std::size_t w = from();
        const core::CounterFile counters;  // the new identifiers are taken in tx
        rt::store::Transaction tx({&HN, &STV, &NData, &core::IDAUTO}, lineOptions({&HN, &STV}));
        if (Result r = begin(tx); !r.done()) return r;
        NData->ID = core::GetNewID(NData);
        NData->ID_Tov = goods;
        NData->ID_HN = HN->ID;
        NData->OST = quantity;
        if (NData.add() != 0) return failedStep("Ошибка заполнения базы NDATA "_cp, updateCaption());
        // The goods as stored now: the picker's copy may be old and the file's current
        // record another one.
        STV->ID = goods;
        if (STV.get("BY_ID") != 0) return failedStep("Ошибка записи в файл  STV"_cp);
        // With 10 in stock and 3 reserved, moving 7 leaves 3 and passes. Moving 8 leaves 2, which
        // is refused unless ignoreReservations is set, and moving 11 leaves -1, which is refused
        // in either case. The line added above is rolled back with the refusal.
        STV->Ost[w] = STV->Ost[w].value() - quantity;
        if (STV->Ost[w].value().sign() < 0) return refusal("На складе нет требуемого количества!"_cp);
        if (!ignoreReservations && STV->Ost[w].value() < STV->Reserv[w].value())
            return refusal(
                "Часть товара входит в заказанный на сегодня! Со склада нельзя перевести указанное количество."_cp);
        if (STV.put() != 0) return failedStep("Ошибка записи в файл  STV"_cp);
        // The totals must grow from their stored values, since another posting may have changed
        // them after the form loaded its header. The get replaces the HN buffer.
        if (HN.get("BY_ID") != 0) return failedStep("Ошибка записи в файл HN "_cp);
        if (HN->Is_Pay != 0)
            return refusal(std::string("Ошибка записи в файл HN "_cp) +
                           std::string("Накладная уже принята получателем. Изменение запрещено."_cp));
        HN->Total = HN->Total.value() + amount;
        HN->Current = HN->Current.value() + amount;
        if (HN.put() != 0) return failedStep("Ошибка записи в файл HN "_cp);
        if (tx.commit() != 0) return failedStep("Ошибка записи в файл HN "_cp);
        return done();
    });
}

Result changeMoveLine(const LineInput& in, bool ignoreReservations) {
    takeInput(in);
    return guarded([&] {
        const Decimal q1 = NData->Kol.value(), p1 = NData->Price.value();
        const rt::Long line = NData->ID;
        // This first look takes no locks, so an accepted move or an unedited line is answered
        // without a transaction. Acceptance can still happen before the locks are held, so Is_Pay
        // is tested again after begin().
        if (HN.get("BY_ID") != 0) return moveFailure("HN:");
        if (HN->Is_Pay != 0) return accepted();
        // The get overwrites the typed quantity and price, which is why q1 and p1 were taken out
        // first.
        if (NData.get("BY_ID") != 0) return moveFailure("NDATA:");
        if (NData->Kol.value() == q1 && NData->Price.value() == p1) return unchanged();
        // What the operator typed stays in the buffer while the form is open.
        const auto keepEdited = [&] {
            NData->Kol = q1;
            NData->Price = p1;
        };
        keepEdited();
        rt::store::Transaction tx({&HN, &STV, &NData}, lineOptions({&HN, &STV, &NData}));
        if (Result r = begin(tx); !r.done()) return r;
        if (HN.get("BY_ID") != 0) return moveFailure("HN:");
        if (HN->Is_Pay != 0) return accepted();
        // The stored line, read under the lock: the old quantity and price.
        NData->ID = line;
        if (NData.get("BY_ID") != 0) return moveFailure("NDATA:");
        const Decimal q0 = NData->Kol.value(), p0 = NData->Price.value();
        // For a line of 5 at 10 changed to 3 at 12, s0 is 50 and s1 is 36, so both totals fall by
        // 14.
        const Decimal s0 = lineAmount(q0, p0), s1 = lineAmount(q1, p1);
        HN->Total = HN->Total.value() - s0 + s1;
        HN->Current = HN->Current.value() - s0 + s1;
        if (HN->Current.value().sign() < 0)
            return moveFailure("Операция невозможна по превышению сыммы оплаты данной накладной."_cp, false);
        if (HN.put() != 0) return moveFailure("HN:");
        const std::size_t w = from();
        STV->ID = NData->ID_Tov;
        if (STV.get("BY_ID") != 0) return moveFailure("STV:");
        // The old quantity comes back before the new one leaves, so only the difference needs to
        // be in stock. With 2 left, a change from 5 to 7 gives 0 and passes; a change to 8 gives
        // -1 and is refused.
        const Decimal stock = STV->Ost[w].value() + q0 - q1;
        if (stock.sign() < 0) return moveFailure("Общий остаток товара не позволяет выполнить эту операцию"_cp, false);
        STV->Ost[w] = stock;
        // Unlike the moveFailure() refusals, this one keeps the form open for another try, so the
        // typed values must return to the buffer that the reread under the lock has overwritten.
        if (!ignoreReservations && STV->Ost[w].value() < STV->Reserv[w].value()) {
            tx.rollback();
            keepEdited();
            return refusal(
                "Часть товара входит в заказанный на сегодня ! Со склада нельзя перевести указанное количество."_cp);
        }
        if (STV.put() != 0) return moveFailure("STV:");
        // The open quantity follows the line as in writeChangedLine(), but Price_ keeps its stored
        // value here.
        NData->OST = NData->OST.value() - q0 + q1;
        if (NData->OST.value().sign() < 0)
            return moveFailure("Получение отрицательного остатка для этого пункта накладной. Операция запрещена."_cp,
                               false);
        NData->Kol = q1;
        NData->Price = p1;
        if (NData.put() != 0) return moveFailure("NDATA:");
        if (tx.commit() != 0) return moveFailure("NDATA:");
        return done();
    });
}

// Only the ID of the input line counts: the quantity and price to reverse are those stored, so
// unsaved edits in the form have no effect on stock or totals.
Result deleteMoveLine(const LineInput& in) {
    takeInput(in);
    return guarded([&] {
        const rt::Long line = NData->ID;
        rt::store::Transaction tx({&HN, &STV, &NData}, lineOptions({&HN, &STV, &NData}));
        if (Result r = begin(tx); !r.done()) return r;
        if (HN.get("BY_ID") != 0) return moveFailure("HN:");
        // The line as stored: its quantity and amount are what goes back.
        NData->ID = line;
        if (NData.get("BY_ID") != 0) return moveFailure("NDATA:");
        const Decimal amount = lineAmount(NData->Kol.value(), NData->Price.value());
        HN->Total = HN->Total.value() - amount;
        HN->Current = HN->Current.value() - amount;
        if (HN->Current.value().sign() < 0)
            return moveFailure("Операция невозможна по превышению суммы оплаты данной накладной."_cp, false);
        if (HN.put() != 0) return moveFailure("HN:");
        const std::size_t w = from();
        STV->ID = NData->ID_Tov;
        if (STV.get("BY_ID") != 0) return moveFailure("STV:");
        STV->Ost[w] = STV->Ost[w].value() + NData->Kol.value();
        if (STV.put() != 0) return moveFailure("STV:");
        // Only a line that is still wholly open may go. Acceptance sets OST to 0, so an accepted
        // line with a quantity is turned down here, and the header and stock writes above roll
        // back.
        if (NData->OST.value() != NData->Kol.value())
            return moveFailure("Получение отрицательного остатка для этого пункта накладной. Операция запрещена."_cp,
                               false);
        if (NData.erase() != 0) return moveFailure("NDATA:");
        if (tx.commit() != 0) return moveFailure("NDATA:");
        return done();
    });
}

}  // namespace stock::engine
