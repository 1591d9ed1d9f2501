/*
 * Posts a sale's line: goods leave the warehouse HN->From, the waybill's sums follow, and for an
 * added or changed line the client HN->To_ is tested against his limits. The postings share one
 * path, in which takeInput fills the buffers, begin opens the transaction, and stored records are
 * read again so that the line's effect is applied to current figures. A failed step returns before
 * the commit. Change and delete test Is_Pay before they write; the add has by then written the
 * line and the stock.
 */
#include "stock/engine/sale_line_posting.h"

#include "core/data/new_id.h"
#include "core/data/records.h"
#include "core/start_settings.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "stock/engine/line_steps.h"
#include "stock/engine/sale_rules.h"

namespace stock::engine {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::NData;
using core::STP;
using core::STV;
using rt::Decimal;

namespace {

// Follows the header buffer at the moment of the call: add and change ask before the header is
// read again, delete asks after.
std::size_t warehouse() { return static_cast<std::size_t>(HN->From); }

}  // namespace

// The receipt postings return this text too, so new wording shows there as well.
std::string_view presentedText() { return "Накладная предъявленая к оплате. Изменение данных запрещено!"_cp; }

Result addSaleLine(const LineInput& in, bool ignoreReservations) {
    takeInput(in);
    return guarded([&] {
        const Decimal s = lineAmount(NData->Kol.value(), NData->Price.value());
        const std::size_t w = warehouse();
        const core::CounterFile counters;  // the new identifiers are taken in tx
        rt::store::Transaction tx({&HN, &STV, &NData, &CLI, &core::IDAUTO}, lineOptions({&HN, &STV, &CLI}));
        if (Result r = begin(tx); !r.done()) return r;
        NData->ID = core::GetNewID(NData);
        NData->ID_Tov = STV->ID;
        NData->ID_HN = HN->ID;
        // Nothing of the new line has been used yet, so its open quantity is the full one.
        NData->OST = NData->Kol.value();
        if (NData.add() != 0) return failedStep("Ошибка заполнения базы NDATA "_cp, updateCaption());
        // Replaces the goods in the buffer with the stored record, so that the quantity is taken
        // from the stock as it is under the lock.
        if (STV.get("BY_ID") != 0) return failedStep(std::string("Ошибка обновления записи "_cp) + "STV: ");
        STV->Ost[w] = STV->Ost[w].value() - NData->Kol.value();
        STV->Ost[kAllWarehouses] = STV->Ost[kAllWarehouses].value() - NData->Kol.value();
        // The stock is lowered in the buffer first and tested after: with 5 in stock, a sale of 5
        // leaves 0 and passes, one of 6 gives -1 and is refused before STV.put.
        if (STV->Ost[w].value().sign() < 0 || STV->Ost[kAllWarehouses].value().sign() < 0)
            return refusal("На складе нет требуемого количества!"_cp);
        // Compares what the sale leaves with the reservations of this warehouse, not of all. With
        // 10 in stock and 4 reserved, selling 7 leaves 3 and is refused, selling 6 leaves 4 and
        // passes.
        if (!ignoreReservations && STV->Ost[w].value() < STV->Reserv[w].value())
            return refusal(
                "Часть товара входит в заказанный на сегодня! Со склада нельзя перевести указанное количество."_cp);
        if (STV.put() != 0) return failedStep("Ошибка записи в файл  STV"_cp);
        if (HN.get("BY_ID") != 0) return failedStep("Ошибка чтения файла HN "_cp);
        if (HN->Is_Pay != 0) return ending(presentedText());
        HN->Total = HN->Total.value() + s;
        HN->Current = HN->Current.value() + s;
        HN->From_Man = core::Usr.view();
        if (HN.put() != 0) return failedStep("Ошибка записи в файл HN "_cp);
        CLI->ID = HN->To_;
        if (CLI.get("BY_ID") != 0) return failedStep("Ошибка чтения файла CLI "_cp);
        if (!readPayType()) return failedStep("Ошибка чтения файла STP "_cp);
        // Works on the counters in the CLI buffer, which is not put; the posting itself changes
        // only the line, the stock and the header.
        if (const auto refused = insertRefusal(*CLI, s, static_cast<int>(STP->No), rt::clip(STP->Data.view())))
            return ending(*refused);
        if (tx.commit() != 0) return failedStep("Ошибка записи в файл NDATA "_cp, updateCaption());
        return done();
    });
}

Result changeSaleLine(const LineInput& in) {
    takeInput(in);
    return guarded([&] {
        // The form's values must be copied here, as NData.get below puts the stored line into the
        // same buffer.
        const Decimal q1 = NData->Kol.value(), p1 = NData->Price.value(), p1_ = NData->Price_.value();
        const std::size_t w = warehouse();
        rt::store::Transaction tx({&CLI, &HN, &STV, &NData}, lineOptions({&CLI, &HN, &STV, &NData}));
        if (Result r = begin(tx); !r.done()) return r;
        // The line as stored, read under the locks: another station's change counts.
        if (NData.get("BY_ID") != 0) return updateFailure("NDATA:");
        const Decimal q0 = NData->Kol.value(), p0 = NData->Price.value(), p0_ = NData->Price_.value();
        // Leaves before anything is written. Price_ is compared as well, since it can differ while
        // quantity and price stay the same.
        if (q1 == q0 && p1 == p0 && p1_ == p0_) return unchanged();
        if (HN.get("BY_ID") != 0) return updateFailure("HN:");
        if (HN->Is_Pay != 0) return ending(presentedText());
        if (STV.get("BY_ID") != 0) return updateFailure("STV:");
        const Decimal s1 = lineAmount(q1, p1), s0 = lineAmount(q0, p0);
        // A line going from 30 to 20 lowers both sums by 10; s0 comes from the stored line, so the
        // sums lose what that line now stands for.
        HN->Total = HN->Total.value() - s0 + s1;
        HN->Current = HN->Current.value() - s0 + s1;
        if (HN->Total.value().sign() < 0)
            return updateFailure("Операция невозможна по превышению сыммы оплаты данной накладной."_cp, false);
        HN->From_Man = core::Usr.view();
        if (HN.put() != 0) return updateFailure("HN:");
        if (STV.get("BY_ID") != 0) return updateFailure("STV:");
        // The old quantity returns and the new one leaves: from 3 to 5 takes 2 more out, and with
        // 1 in stock that gives -1 and a refusal.
        STV->Ost[kAllWarehouses] = STV->Ost[kAllWarehouses].value() + q0 - q1;
        STV->Ost[w] = STV->Ost[w].value() + q0 - q1;
        if (STV->Ost[kAllWarehouses].value().sign() < 0 || STV->Ost[w].value().sign() < 0)
            return updateFailure("Общий остаток товара не позволяет выполнить эту операцию"_cp, false);
        if (STV.put() != 0) return updateFailure("STV:");
        CLI->ID = HN->To_;
        if (CLI.get("BY_ID") != 0) return updateFailure("CLI:");
        if (!readPayType()) return updateFailure("STP:");
        // The header and the stock are already written, so a refusal here counts on the return
        // before the commit.
        if (const auto refused = changeRefusal(*CLI, s0, s1, static_cast<int>(STP->No)))
            return updateFailure(*refused, false);
        // Gets the form's values as arguments, since NData still holds the line as stored.
        if (Result r = writeChangedLine(q0, q1, p1, p1_, false); !r.done()) return r;
        return committed(tx);
    });
}

Result deleteSaleLine(const LineInput& in) {
    takeInput(in);
    return guarded([&] {
        rt::store::Transaction tx({&CLI, &HN, &STV, &NData}, lineOptions({&CLI, &HN, &STV, &NData}));
        if (Result r = begin(tx); !r.done()) return r;
        // The line as stored: its quantity and price are what goes back.
        if (NData.get("BY_ID") != 0) return updateFailure("NDATA:");
        if (STV.get("BY_ID") != 0) return updateFailure("STV:");
        // Computed from the stored line, so the header loses the cost that the line in the file
        // stands for, whatever the form shows.
        const Decimal s0 = lineAmount(NData->Kol.value(), NData->Price.value());
        if (HN.get("BY_ID") != 0) return updateFailure("HN:");
        if (HN->Is_Pay != 0) return ending(presentedText());
        HN->Total = HN->Total.value() - s0;
        HN->Current = HN->Current.value() - s0;
        if (HN->Total.value().sign() < 0)
            return updateFailure("Операция невозможна по превышению суммы оплаты данной накладной."_cp, false);
        HN->From_Man = core::Usr.view();
        if (HN.put() != 0) return updateFailure("HN:");
        if (STV.get("BY_ID") != 0) return updateFailure("STV:");
        const std::size_t w = warehouse();
        STV->Ost[kAllWarehouses] = STV->Ost[kAllWarehouses].value() + NData->Kol.value();
        // The index w is used only behind this test; with a HN->From outside the warehouses, the
        // goods go back to the total alone.
        if (isWarehouse(HN->From)) STV->Ost[w] = STV->Ost[w].value() + NData->Kol.value();
        if (STV.put() != 0) return updateFailure("STV:");
        // Erased once its quantity has gone back to the stock, as the steps above read it from
        // this buffer.
        if (NData.erase() != 0) return updateFailure("NDATA:");
        return committed(tx);
    });
}

}  // namespace stock::engine
