/*
 * Turns one log record into display rows without touching files or buffers: names come in through
 * callbacks, and every change is negated on the way out. Settlement rows keep decimals for the
 * list to format, while stock rows are already text, because an overflow has to be shown as "#"
 * marks.
 */
#include "admin/oplog/oplog_rows.h"

#include "platform/numeric/decimal_field.h"
#include "platform/picture/picture.h"
#include "platform/text/cp1251.h"

namespace admin {

using namespace rt::literals;

namespace {

std::string first20(std::string_view s) { return std::string(s.substr(0, 20)); }

// The change as its field DECIMAL(7,2) holds it, or overflow.
std::string changeText(const rt::Decimal& change) {
    rt::DecimalField<7, 2> shown;
    // Rounding comes before the range check: -99999.994 becomes 99999.99 and fits, while -100000
    // needs six places before the point and gives ten "#", the width of kChangePicture.
    if (!shown.tryAssign(-change.rounded(2))) return std::string(10, '#');
    return rt::formatValue(shown.value(), kChangePicture);
}

}  // namespace

std::string shownOrOverflow(const rt::Decimal& v, std::string_view picture, std::size_t width) {
    std::string text = rt::formatValue(v, picture);
    // A negative value whose text carries no minus would read as positive, so it is replaced.
    if (v < rt::Decimal(0) && text.find('-') == std::string::npos) text.assign(width, '#');
    return text;
}

std::array<SettlementRow, 10> settlementRows(const core::CriticalOperation& op,
                                             const std::function<std::string(int)>& paymentName) {
    std::array<SettlementRow, 10> rows;
    // Debit and credit are neighbours in ChangeM, debit first.
    const auto pair = [&op](std::size_t debit) {
        return std::pair{-op.ChangeM[debit].value(), -op.ChangeM[debit + 1].value()};
    };
    rows[0].NAME = "Текущее"_cp;
    std::tie(rows[0].DEBET, rows[0].CREDIT) = pair(1);
    rows[1].NAME = "Оборот"_cp;
    std::tie(rows[1].DEBET, rows[1].CREDIT) = pair(3);
    for (int k = 1; k <= 8; ++k) {
        SettlementRow& r = rows[static_cast<std::size_t>(k + 1)];
        r.NAME = first20(paymentName(k));
        // Payment type 1 uses elements 5 and 6, type 8 uses 19 and 20; elements 1 to 4 belong to
        // the two rows above.
        std::tie(r.DEBET, r.CREDIT) = pair(static_cast<std::size_t>(2 * k + 3));
    }
    return rows;
}

std::array<StockRow, 9> stockRows(const core::CriticalOperation& op, const std::function<std::string(int)>& warehouseName) {
    std::array<StockRow, 9> rows;
    // The total is stored last, at index 9, but shown first; warehouse w then lands in row w.
    rows[0] = {std::string("Общий остаток"_cp), changeText(op.ChangeT[9].value())};
    for (int w = 1; w <= 8; ++w)
        rows[static_cast<std::size_t>(w)] = {first20(warehouseName(w)), changeText(op.ChangeT[static_cast<std::size_t>(w)].value())};
    return rows;
}

}  // namespace admin
