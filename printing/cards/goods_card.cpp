/*
 * Computes a goods card in memory from records fed to it in a fixed order. begin() takes the
 * current stock, takeBack() and correction() undo what happened since the start date, and
 * openingRow() then records the result, so it must come after all of them. movement() adds the
 * rows of the period and finish() sorts and totals. Figures checked against the fixed field sizes
 * answer TooLarge instead of being cut.
 */
#include "printing/cards/goods_card.h"

#include "platform/numeric/decimal_field.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

#include <algorithm>

namespace printing::cards {

using namespace rt::literals;
using rt::Decimal;

namespace {

// The field is a throwaway: just the answer of tryAssign counts, and v is left as it is.
template <int P, int S>
bool fits(const Decimal& v) {
    rt::DecimalField<P, S> f;
    return f.tryAssign(v);
}

// A row fits the fields of its list: quantity (11,3), price (7,2), value (13,2).
bool rowFits(const GoodsCardRow& r) {
    return fits<11, 3>(r.quantity) && fits<7, 2>(r.price) && fits<13, 2>(r.value);
}

}  // namespace

// Tab numbers start at 1, so All takes texts[0] and Corrections texts[3]. A change in the order of
// GoodsTab must be made here and in tabFooterLabel() too.
std::string_view tabKind(GoodsTab tab) {
    static const std::string_view texts[] = {"Все операции"_cp, "Поступления"_cp, "Продажи"_cp,
                                             "Критичные операции"_cp};
    return texts[static_cast<int>(tab) - 1];
}

std::string_view tabFooterLabel(GoodsTab tab) {
    static const std::string_view texts[] = {"Остаток:"_cp, "Поступлений:"_cp, "Продаж:"_cp, "Корректировок:"_cp};
    return texts[static_cast<int>(tab) - 1];
}

std::size_t tabActionWidth(GoodsTab tab) { return tab == GoodsTab::All || tab == GoodsTab::Receipts ? 200 : 40; }

// The text is cut per tab, so one sale can keep up to 200 characters in the full list and 40 among
// the sales.
void GoodsCard::add(GoodsTab tab, GoodsCardRow row) {
    if (row.action.size() > tabActionWidth(tab)) row.action.resize(tabActionWidth(tab));
    lists_[static_cast<int>(tab) - 1].push_back(std::move(row));
}

CardStep GoodsCard::begin(const Decimal& totalStock) {
    for (auto& l : lists_) l.clear();
    totals_ = {};
    stock_ = totalStock;
    return CardStep::Ok;
}

// Undoes one line dated on or after the start, with no upper limit, since the stock begun with is
// the current one. From 10, a later sale of 3 and receipt of 5 give 10 + 3 - 5 = 8. A move between
// two warehouses leaves the total unchanged.
CardStep GoodsCard::takeBack(const core::WaybillLine& line, const core::WaybillHeader& h) {
    if (h.Date_N < start_) return CardStep::Ok;
    if (isWarehouse(h.From) && isWarehouse(h.To_)) return CardStep::Ok;
    if (isWarehouse(h.From))
        stock_ += line.Kol.value();
    else if (isWarehouse(h.To_))
        stock_ -= line.Kol.value();
    return fits<13, 3>(stock_) ? CardStep::Ok : CardStep::TooLarge;
}

// The logged change is what leads back to the earlier stock, so the row shows its opposite: a
// change of -2 takes 10 back to 8 and is listed as +2. A correction after the end date still
// alters the stock but gets no row.
CardStep GoodsCard::correction(const core::CriticalOperation& o) {
    if (o.Date < start_) return CardStep::Ok;
    const Decimal change = o.ChangeT[9].value();
    stock_ += change;
    if (!fits<13, 3>(stock_)) return CardStep::TooLarge;
    if (o.Date > end_ || change == Decimal()) return CardStep::Ok;
    GoodsCardRow r;
    r.date = o.Date;
    r.action = std::string("Изменение в справочнике "_cp) + std::string(rt::clip(o.Man.view())) + " " +
               std::to_string(o.Place);
    r.quantity = -change;
    r.correction = o.ID;
    if (!rowFits(r)) return CardStep::TooLarge;
    add(GoodsTab::All, r);
    add(GoodsTab::Corrections, std::move(r));
    return CardStep::Ok;
}

void GoodsCard::openingRow() {
    GoodsCardRow r;
    r.date = start_ == 0 ? 0 : start_ - 1;  // a blank start is the beginning: no date before it
    r.action = "Остаток"_cp;
    r.quantity = stock_;
    // The opening stock enters both lists, so finish() counts it in allQuantity and in
    // correctionsQuantity.
    add(GoodsTab::All, r);
    add(GoodsTab::Corrections, std::move(r));
}

CardStep GoodsCard::movement(const core::WaybillLine& line, const core::WaybillHeader& h, std::string_view party) {
    if (h.Date_N < start_ || h.Date_N > end_) return CardStep::Ok;
    const bool sale = isWarehouse(h.From) && !isWarehouse(h.To_);
    const bool receipt = isWarehouse(h.To_) && !isWarehouse(h.From);
    if (!sale && !receipt) return CardStep::Ok;
    const Decimal q = line.Kol.value(), p = line.Price.value();
    const Decimal amount = (p * q).rounded(2);
    GoodsCardRow own;
    own.date = h.Date_N;
    own.action = std::string(sale ? "Продажи №"_cp : "Поставки №"_cp) + std::to_string(h.No) + " " + std::string(party);
    own.quantity = q;
    own.price = p;
    // Quantity and value have opposite signs in the full list. A sale of 3 at 2.50 gives -3 and
    // 7.50 there, and 3 and 7.50 among the sales; a receipt of the same gives 3 and -7.50 in both
    // of its lists.
    own.value = sale ? amount : -amount;
    own.waybill = h.ID;
    GoodsCardRow all = own;
    if (sale) all.quantity = -q;
    if (!rowFits(own) || !rowFits(all)) return CardStep::TooLarge;
    add(GoodsTab::All, std::move(all));
    add(sale ? GoodsTab::Sales : GoodsTab::Receipts, std::move(own));
    return CardStep::Ok;
}

CardStep GoodsCard::finish() {
    // The stable sort keeps rows of one date in the order they were added, which is corrections
    // before waybill lines when the gathering feeds the card.
    for (auto& l : lists_)
        std::stable_sort(l.begin(), l.end(), [](const GoodsCardRow& a, const GoodsCardRow& b) { return a.date < b.date; });
    auto sum = [](const std::vector<GoodsCardRow>& rows, Decimal GoodsCardRow::*field) {
        Decimal s;
        for (const GoodsCardRow& r : rows) s += r.*field;
        return s;
    };
    GoodsCardTotals& t = totals_;
    t.allQuantity = sum(rows(GoodsTab::All), &GoodsCardRow::quantity);
    t.receiptsQuantity = sum(rows(GoodsTab::Receipts), &GoodsCardRow::quantity);
    t.receiptsValue = sum(rows(GoodsTab::Receipts), &GoodsCardRow::value);
    t.salesQuantity = sum(rows(GoodsTab::Sales), &GoodsCardRow::quantity);
    t.salesValue = sum(rows(GoodsTab::Sales), &GoodsCardRow::value);
    t.correctionsQuantity = sum(rows(GoodsTab::Corrections), &GoodsCardRow::quantity);
    const bool ok = fits<13, 3>(t.allQuantity) && fits<13, 3>(t.receiptsQuantity) && fits<13, 2>(t.receiptsValue) &&
                    fits<13, 3>(t.salesQuantity) && fits<15, 2>(t.salesValue) && fits<13, 3>(t.correctionsQuantity);
    return ok ? CardStep::Ok : CardStep::TooLarge;
}

}  // namespace printing::cards
