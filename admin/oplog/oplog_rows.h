#pragma once
// The rows the view of one log record shows, as pure functions of the record: the settlement
// counters' changes (ten rows of debit and credit) and the stock changes (the total, then the
// eight warehouses), every value with its sign reversed, as the view tells what the operation
// undid. A stock change that does not fit its shown field (five places before the point) is
// shown as overflow.

#include "core/data/records/critical_operations.h"
#include "platform/numeric/decimal.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace admin {

struct SettlementRow {
    std::string NAME;
    rt::Decimal DEBET, CREDIT;
};
struct StockRow {
    std::string NAMET;
    std::string CHAN;  // as shown
};

// paymentName(k): the name of payment type k (1..8); warehouseName(w) likewise.
std::array<SettlementRow, 10> settlementRows(const core::CriticalOperation& op,
                                             const std::function<std::string(int)>& paymentName);
std::array<StockRow, 9> stockRows(const core::CriticalOperation& op, const std::function<std::string(int)>& warehouseName);

inline constexpr char kChangePicture[] = "@n-10.2";

// The number as the picture (of width characters) shows it, or width "#" when it does not fit
// (also a negative number under a picture without a sign).
std::string shownOrOverflow(const rt::Decimal& v, std::string_view picture, std::size_t width);

}  // namespace admin
