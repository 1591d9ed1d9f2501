/*
 * Turns cash operations, waybills and log records into the rows of one client's card and works out
 * its balances. The add methods filter by payment type and end date but let rows before the start
 * date through, since finish needs them for the opening balance. finish runs once, after the last
 * add, because it drops those earlier rows. rowsOfKind and sumOfRows then work on any list of
 * rows.
 */
#include "printing/cards/client_card.h"

#include "platform/numeric/decimal_field.h"
#include "platform/picture/picture.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

#include <algorithm>

namespace printing::cards {

using namespace rt::literals;
using rt::Decimal;

namespace {

constexpr std::size_t kActionWidth = 200;

std::string dateText(rt::Long date) { return rt::formatValue(Decimal(date), "@d6"); }

// The texts are in cp1251, one byte a character, so cutting by bytes splits no character.
std::string cut(std::string s) {
    if (s.size() > kActionWidth) s.resize(kActionWidth);
    return s;
}

// 13 digits with 2 after the point leave 11 before it: 99999999999.99 is the largest sum that
// fits.
bool fits(const Decimal& v) {
    rt::DecimalField<13, 2> f;
    return f.tryAssign(v);
}

}  // namespace

// Goes by the first id that is set; idOop needs no test, as it is the only source left.
CardKind ClientCardRow::kind() const {
    if (idFrom) return CardKind::Receipts;
    if (idTo) return CardKind::Sales;
    if (idKasOut) return CardKind::CashOut;
    if (idKasIn) return CardKind::CashIn;
    if (idFic) return CardKind::Fiction;
    return CardKind::Critical;
}

std::string_view kindText(CardKind kind) {
    static const std::string_view texts[] = {"Все операции"_cp,       "Поступления"_cp,        "Продажи"_cp,
                                        "Касса расход"_cp,       "Касса приход"_cp,       "Фиктивные операции"_cp,
                                        "Критичные операции"_cp};
    return texts[static_cast<int>(kind) - 1];
}

void ClientCard::addCash(const core::CashOperation& k) {
    // CHECK and mask are compared bit by bit: mask 5 lets CHECK 1 and 4 through, but not 2.
    if ((k.CHECK & params_.mask) == 0 || k.Date_Kas > params_.endDate || k.Prov != 1) return;
    const std::string tail = dateText(k.Date_Kas) + std::string(" № "_cp) + std::string(rt::clip(k.No_Kas.view()));
    if (k.ID_IN == params_.client) {
        ClientCardRow r;
        r.date = k.Date_Kas;
        r.action = cut(std::string(k.Nal == 0 ? "Касса: расход наличными "_cp : "Касса: расход безналичными "_cp) + tail);
        r.total = k.Many.value();
        r.idKasOut = k.ID;
        rows_.push_back(std::move(r));
    }
    // Not an else: an operation with the client on both sides gives two rows.
    if (k.ID_OUT == params_.client) {
        ClientCardRow r;
        r.date = k.Date_Kas;
        r.action = cut(std::string(k.Nal == 0 ? "Касса: приход наличными "_cp : "Касса: приход безналичными "_cp) + tail);
        r.total = k.Many.value();
        r.idKasIn = k.ID;
        rows_.push_back(std::move(r));
    }
}

std::string ClientCard::payTypeText(rt::Long id) const {
    for (const core::PaymentType& t : types_)
        if (t.id == id) return t.name;
    return {};
}

void ClientCard::addWaybill(const core::WaybillHeader& h) {
    if ((h.Pay_Type & params_.mask) == 0 || h.Is_Pay != 1 || h.Date_N > params_.endDate) return;
    const std::string tail =
        dateText(h.Date_N) + std::string(" накл № "_cp) + std::to_string(h.No) + " " + payTypeText(h.Pay_Type);
    if (h.From == params_.client) {
        ClientCardRow r;
        r.date = h.Date_N;
        r.action = cut(std::string("Поступление товара "_cp) + tail);
        r.total = h.Total.value();
        r.idFrom = h.ID;
        rows_.push_back(std::move(r));
    }
    if (h.To_ == params_.client) {
        ClientCardRow r;
        r.date = h.Date_N;
        r.action = cut(std::string("Отпуск товара "_cp) + tail);
        // Goods sent to the client count against goods received: 500 in and 200 out leave 300.
        r.total = -h.Total.value();
        r.idTo = h.ID;
        rows_.push_back(std::move(r));
    }
}

void ClientCard::addLog(const core::CriticalOperation& o) {
    if (o.ID_CLI != params_.client || o.Date > params_.endDate) return;
    // With all eight bits set no amounts are looked at, so a record without any change passes too.
    if ((params_.mask & 255) != 255) {
        bool touches = false;
        for (std::size_t n = 0; n < types_.size() && n < 8 && !touches; ++n) {
            const core::PaymentType& t = types_[n];
            if ((t.id & params_.mask) == 0) continue;
            // A type whose no is 3 looks at ChangeM[3] and ChangeM[4]; one nonzero amount under a
            // chosen type is enough. The range check keeps the index within 1 to 20.
            for (rt::Long i : {t.no, t.no + 1})
                if (i >= 1 && i <= 20 && o.ChangeM[static_cast<std::size_t>(i)].value() != Decimal()) touches = true;
        }
        if (!touches) return;
    }
    ClientCardRow r;
    r.date = o.Date;
    r.total = o.ChangeM[2].value() - o.ChangeM[1].value();
    if (o.Fiction == 1) {
        r.action = "Фиктивная операция"_cp;
        r.idFic = o.ID;
    } else {
        r.action = "Критичная операция"_cp;
        r.idOop = o.ID;
    }
    rows_.push_back(std::move(r));
}

bool ClientCard::finish() {
    // Stable, so rows of one date stay in the order they were added.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const ClientCardRow& a, const ClientCardRow& b) { return a.date < b.date; });
    // Comes before the erase, so closing_ also covers the rows ahead of the period. With start
    // date 100 and rows 90: +500, 95: -200, 100: +50, closing_ is 350, opening_ 300, and one row
    // is left.
    if (!sumOfRows(rows_, closing_)) return false;
    auto first = std::find_if(rows_.begin(), rows_.end(),
                              [&](const ClientCardRow& r) { return r.date >= params_.startDate; });
    opening_ = Decimal();
    for (auto i = rows_.begin(); i != first; ++i) opening_ += i->total;
    if (!fits(opening_)) return false;
    rows_.erase(rows_.begin(), first);
    return true;
}

std::vector<ClientCardRow> rowsOfKind(const std::vector<ClientCardRow>& rows, CardKind kind) {
    if (kind == CardKind::All) return rows;
    std::vector<ClientCardRow> out;
    for (const ClientCardRow& r : rows)
        if (r.kind() == kind) out.push_back(r);
    return out;
}

bool sumOfRows(const std::vector<ClientCardRow>& rows, Decimal& sum) {
    sum = Decimal();
    for (const ClientCardRow& r : rows) {
        sum += r.total;
        // Tested after each row, so a sum that grows too large midway fails even if later rows
        // would bring it back.
        if (!fits(sum)) return false;
    }
    return true;
}

}  // namespace printing::cards
