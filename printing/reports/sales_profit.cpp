/*
 * Decides which waybills count as sales to marked buyers, works out their profit from two price
 * columns, and finds a position in the buyers' names.
 */
#include "printing/reports/sales_profit.h"

#include "platform/text/charcase.h"
#include "platform/text/clip.h"

namespace printing::reports {

bool profitTaken(const core::WaybillHeader& h, const RegisterOptions& o, const std::set<rt::Long>& marked) {
    // Works on a copy: whatever flow and partner the caller set is overridden, and the marked set
    // replaces the single partner filter.
    RegisterOptions sales = o;
    sales.flow = Flow::Sales;
    sales.partner = 0;
    return registerListed(h, sales) && marked.count(h.To_) != 0;
}

std::optional<Profit> profitOf(const core::WaybillHeader& h, int sale, int purchase,
                               const std::vector<core::WaybillLine>& lines,
                               const std::function<std::optional<core::Goods>(rt::Long)>& goodsOf) {
    const auto s = waybillAmount(h, sale, lines, goodsOf);
    if (!s) return std::nullopt;
    // Column 1 is the waybill's total, so goods price n is column n + 1: purchase 4 reads column
    // 5.
    const auto c = waybillAmount(h, purchase + 1, lines, goodsOf);
    if (!c) return std::nullopt;
    return Profit{*s, *c, *s - *c};
}

std::size_t searchPosition(const std::vector<std::string>& names, std::string_view text) {
    const std::string wanted = rt::upper(rt::clip(text));
    if (wanted.empty()) return 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view n = names[i];
        // The first hit is the right one only if names are sorted. A name shorter than the text is
        // compared whole.
        if (rt::upper(n.substr(0, std::min(n.size(), wanted.size()))) >= wanted) return i + 1;
    }
    return names.size() + 1;
}

}  // namespace printing::reports
