#pragma once
// Sales by profit: the sales to the marked buyers, each at a sale price and at a purchase
// price, and the search in the buyers' list.

#include "printing/reports/waybill_register.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace printing::reports {

// A sale of the register's filters whose buyer is marked.
bool profitTaken(const core::WaybillHeader& h, const RegisterOptions& o, const std::set<rt::Long>& marked);

struct Profit {
    rt::Decimal sale, cost, profit;
};
// sale: column 1 the waybill's total, 2..9 the goods prices; purchase: the goods prices 1..8.
// nullopt when a line's goods item cannot be read.
std::optional<Profit> profitOf(const core::WaybillHeader& h, int sale, int purchase,
                               const std::vector<core::WaybillLine>& lines,
                               const std::function<std::optional<core::Goods>(rt::Long)>& goodsOf);

// The first entry (1-based) whose name, cut to the length of the text, is not below the text,
// both in capitals; names.size() + 1 when there is none, 0 for a blank text.
std::size_t searchPosition(const std::vector<std::string>& names, std::string_view text);

}  // namespace printing::reports
