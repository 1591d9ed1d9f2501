/*
 * Posts a supplier receipt's line into the stock, the goods' prices, the receipt's sums and the
 * line file. Each posting puts its input into the shared record buffers with takeInput and then
 * works inside guarded, where a failed step returns its Result before the commit. A get by BY_ID
 * overwrites the buffer, so form values needed later are first copied to locals. The quantity goes
 * to the receiving warehouse and to the total together, so that the two stay in step.
 */
#include "stock/engine/receipt_line_posting.h"

#include "core/data/new_id.h"
#include "core/data/records.h"
#include "core/start_settings.h"
#include "platform/errors/error_state.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "stock/engine/line_steps.h"
#include "stock/engine/receipt_rules.h"
#include "stock/engine/sale_line_posting.h"

namespace stock::engine {

using namespace rt::literals;
using core::ACLI;
using core::CLI;
using core::HN;
using core::NData;
using core::STP;
using core::STV;
using rt::Decimal;

namespace {

// Limits the text to 32 bytes: one of 40 loses its last 8, a shorter one passes unchanged.
std::string cut32(std::string s) {
    if (s.size() > 32) s.resize(32);
    return s;
}

Result storeFailure(std::string_view text) { return refusal(std::string(text) + cut32(rt::errorText())); }

// Copies just what the form may set; the identifier, the stock and Price_M stay as the goods have
// them. The rates NDS and NNal are taken by the change only, the add passes false.
void takePrices(core::Goods& g, const core::Goods& prices, bool withRates) {
    g.Price_R = prices.Price_R.value();
    g.Price_O = prices.Price_O.value();
    g.Price_U = prices.Price_U.value();
    for (std::size_t k = 1; k <= 4; ++k) g.Price_[k] = prices.Price_[k].value();
    g.Country = prices.Country.view();
    g.NoGTD = prices.NoGTD.view();
    if (withRates) {
        g.NDS = prices.NDS;
        g.NNal = prices.NNal.value();
    }
}

std::size_t at(rt::Long n) { return static_cast<std::size_t>(n); }

}  // namespace

Result addReceiptLine(const LineInput& in, const core::Goods& prices, bool duplicate) {
    takeInput(in);
    return guarded([&] {
        const Decimal kol = NData->Kol.value(), price = NData->Price.value(), price_ = NData->Price_.value();
        const std::size_t to = at(HN->To_);
        const core::CounterFile counters;  // the new identifiers are taken in tx
        rt::store::Transaction tx({&CLI, &HN, &STV, &NData, &core::IDAUTO}, lineOptions({&CLI, &HN, &STV}));
        if (Result r = begin(tx, Icon::Stop); !r.done()) return r;
        const Decimal cost = lineAmount(kol, price);
        if (duplicate) {
            // The buffer still holds the goods being duplicated, so fields not set below carry
            // over to the new record; the new ID makes it a separate one.
            STV->ID = core::GetNewID(STV);
            for (std::size_t n = 1; n <= core::WarehouseCount; ++n) STV->Ost[n] = 0;
            for (std::size_t n = 1; n <= kAllWarehouses; ++n) STV->Reserv[n] = 0;  // a new record has no orders
            // A first line of 5 to warehouse 2 leaves Ost[2] and the total at 5 and the other
            // warehouses at 0.
            STV->Ost[kAllWarehouses] = kol;
            STV->Ost[to] = kol;
            // The first price becomes the maximum directly; applyMaxPrice would compare it with
            // the maximum of the goods copied from.
            STV->Price_M = price;
            takePrices(*STV, prices, false);
            if (STV.add() != 0) return storeFailure("Ошибка записи в файл  STV"_cp);
        } else {
            // The stock as stored now, not as the picker read it.
            if (STV.get("BY_ID") != 0) return storeFailure("Ошибка записи в файл  STV"_cp);
            STV->Ost[kAllWarehouses] = STV->Ost[kAllWarehouses].value() + kol;
            STV->Ost[to] = STV->Ost[to].value() + kol;
            // A refusal here leaves the raised stock in the buffer only, as STV.put has not run
            // yet.
            if (const auto refused = applyMaxPrice(*STV, price)) return ending(*refused);
            takePrices(*STV, prices, false);
            if (STV.put() != 0) return storeFailure("Ошибка записи в файл  STV"_cp);
        }
        NData->ID = core::GetNewID(NData);
        // Taken from STV after the branches above, since a duplicate has just received its own
        // identifier.
        NData->ID_Tov = STV->ID;
        NData->ID_HN = HN->ID;
        NData->Kol = kol;
        NData->Price = price;
        NData->Price_ = price_;
        // The whole quantity of a new line is still open.
        NData->OST = kol;
        if (NData.add() != 0)
            return failedStep("Ошибка заполнения базы NDATA "_cp, updateCaption(), Icon::Stop);
        // The sums are added to the stored header: the Total that came with the form may lack
        // lines posted since by other stations.
        if (HN.get("BY_ID") != 0) return storeFailure("Ошибка записи в файл HN "_cp);
        if (HN->Is_Pay != 0) return ending(presentedText());
        HN->Total = HN->Total.value() + cost;
        HN->Current = HN->Current.value() + cost;
        HN->To_Man = core::Usr.view();
        if (HN.put() != 0) return storeFailure("Ошибка записи в файл HN "_cp);
        ACLI->ID = HN->From;
        if (ACLI.get("BY_ID") != 0) return failedStep("Ошибка чтения файла CLI "_cp);
        if (!readPayType()) return failedStep("Ошибка чтения файла STP "_cp);
        // The line, the stock and the header are already written at this point. A refusal returns
        // before tx.commit, so it relies on the uncommitted transaction to take them back. The
        // test changes counters in the ACLI buffer, which is not put.
        if (const auto refused =
                receiptInsertRefusal(*ACLI, cost, static_cast<int>(STP->No), rt::clip(STP->Data.view())))
            return ending(*refused);
        if (tx.commit() != 0)
            return failedStep("Ошибка заполнения базы NDATA "_cp, updateCaption(), Icon::Stop);
        return done();
    });
}

Result changeReceiptLine(const LineInput& in, const core::Goods& prices) {
    takeInput(in);
    return guarded([&] {
        // The form's new values; the get below replaces them in the buffer with the stored line,
        // which gives q0 and p0.
        const Decimal q1 = NData->Kol.value(), p1 = NData->Price.value(), p1_ = NData->Price_.value();
        if (NData.get("BY_ID") != 0) return updateFailure("NDATA:");
        const Decimal q0 = NData->Kol.value(), p0 = NData->Price.value();
        const std::size_t to = at(HN->To_);
        rt::store::Transaction tx({&CLI, &HN, &STV, &NData}, lineOptions({&CLI, &HN, &STV, &NData}));
        if (Result r = begin(tx, Icon::Stop); !r.done()) return r;
        const Decimal s0 = lineAmount(q0, p0), s1 = lineAmount(q1, p1);
        if (HN.get("BY_ID") != 0) return updateFailure("HN:");
        if (HN->Is_Pay != 0) return ending(presentedText());
        // The old cost goes out and the new one comes in: a line going from 50 to 70 raises both
        // sums by 20.
        HN->Total = HN->Total.value() - s0 + s1;
        HN->Current = HN->Current.value() - s0 + s1;
        // With 30 in Current, a line lowered from 50 to 10 would give 30 - 50 + 10 = -10 and is
        // refused before the header is written.
        if (HN->Current.value().sign() < 0)
            return updateFailure("Операция невозможна по превышению сыммы оплаты данной накладной."_cp);
        HN->To_Man = core::Usr.view();
        if (HN.put() != 0) return updateFailure("HN:");
        // NData now holds the stored line, so the goods corrected are those the line was posted
        // for.
        STV->ID = NData->ID_Tov;
        if (STV.get("BY_ID") != 0) return updateFailure("STV:");
        if (!isWarehouse(HN->To_)) return updateFailure("HN:");
        // Worked out in locals, so that a refusal leaves the stock in the buffer untouched. With 3
        // left here, a line going from 10 to 6 gives 3 - 10 + 6 = -1 and is refused, because part
        // of it has already left the warehouse.
        const Decimal total = STV->Ost[kAllWarehouses].value() - q0 + q1, here = STV->Ost[to].value() - q0 + q1;
        if (total.sign() < 0 || here.sign() < 0)
            return updateFailure("Общий остаток товара не позволяет выполнить эту операцию"_cp);
        STV->Ost[kAllWarehouses] = total;
        STV->Ost[to] = here;
        if (const auto refused = applyMaxPrice(*STV, p1)) return updateFailure(*refused);
        takePrices(*STV, prices, true);
        if (STV.put() != 0) return updateFailure("STV:");
        CLI->ID = HN->From;
        if (CLI.get("BY_ID") != 0) return updateFailure("CLI:");
        if (!readPayType()) return updateFailure("STP:");
        if (const auto refused = receiptChangeRefusal(*CLI, s0, s1, static_cast<int>(STP->No)))
            return updateFailure(*refused);
        // The old and new values are passed as arguments because the NData buffer still holds the
        // line as stored, while the form's values live only in the locals.
        if (Result r = writeChangedLine(q0, q1, p1, p1_, true); !r.done()) return r;
        return committed(tx);
    });
}

Result deleteReceiptLine(const LineInput& in) {
    takeInput(in);
    return guarded([&] {
        // The line as stored gives what goes back.
        if (NData.get("BY_ID") != 0) return updateFailure("NDATA:");
        const Decimal kol = NData->Kol.value();
        const Decimal cost = lineAmount(kol, NData->Price.value());
        const std::size_t to = at(HN->To_);
        rt::store::Transaction tx({&CLI, &HN, &STV, &NData}, lineOptions({&CLI, &HN, &STV, &NData}));
        if (Result r = begin(tx, Icon::Stop); !r.done()) return r;
        if (HN.get("BY_ID") != 0) return updateFailure("HN:");
        if (HN->Is_Pay != 0) return ending(presentedText());
        // Taking a line away is a change to a cost of zero, so both sums fall by the full cost.
        HN->Total = HN->Total.value() - cost;
        HN->Current = HN->Current.value() - cost;
        if (HN->Current.value().sign() < 0)
            return updateFailure("Операция невозможна по превышению суммы оплаты данной накладной."_cp);
        HN->To_Man = core::Usr.view();
        if (HN.put() != 0) return updateFailure("HN:");
        STV->ID = NData->ID_Tov;
        if (STV.get("BY_ID") != 0) return updateFailure("STV:");
        if (!isWarehouse(HN->To_)) return updateFailure("HN:");
        // Tested before the subtraction: the total and the receiving warehouse must each still
        // hold the full quantity. A line of 6 with 4 left cannot be deleted, with exactly 6 left
        // it can.
        if (STV->Ost[kAllWarehouses].value() < kol || STV->Ost[to].value() < kol)
            return updateFailure("Общий остаток товара не позволяет выполнить эту операцию"_cp);
        STV->Ost[kAllWarehouses] = STV->Ost[kAllWarehouses].value() - kol;
        STV->Ost[to] = STV->Ost[to].value() - kol;
        if (STV.put() != 0) return updateFailure("STV:");
        // The client and the payment type are read but no limit is tested; a failed read still
        // stops the deletion.
        CLI->ID = HN->From;
        if (CLI.get("BY_ID") != 0) return updateFailure("CLI:");
        STP->ID = HN->Pay_Type;
        if (STP.get("BY_ID") != 0) return updateFailure("STP:");
        // Comes after the last use of the line's fields, as its ID_Tov led to the goods above.
        if (NData.erase() != 0) return updateFailure("NDATA:");
        return committed(tx);
    });
}

}  // namespace stock::engine
