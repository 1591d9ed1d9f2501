#pragma once
// The goods card: the stock of one goods item at the start of a period worked back from its
// current total stock, and its receipts, sales and stock corrections of the period, as the
// rows of four tabs with their totals. Fed with typed records; reads no file.

#include "core/data/records/critical_operations.h"
#include "core/data/records/waybill_headers.h"
#include "core/data/records/waybill_lines.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace printing::cards {

// The tabs of the card, in their order.
enum class GoodsTab { All = 1, Receipts, Sales, Corrections };

struct GoodsCardRow {
    rt::Long date = 0;
    std::string action;
    rt::Decimal quantity, price, value;
    rt::Long waybill = 0;     // HN:ID of the source, 0 when none
    rt::Long correction = 0;  // OOP:ID of the source, 0 when none
};

struct GoodsCardTotals {
    rt::Decimal allQuantity, receiptsQuantity, receiptsValue, salesQuantity, salesValue, correctionsQuantity;
};

// The selection kind, footer label and width of the action text of a tab.
std::string_view tabKind(GoodsTab tab);
std::string_view tabFooterLabel(GoodsTab tab);
std::size_t tabActionWidth(GoodsTab tab);

enum class CardStep { Ok, TooLarge };

class GoodsCard {
public:
    GoodsCard(rt::Long startDate, rt::Long endDate) : start_(startDate), end_(endDate) {}

    // The opening stock: the current total stock, then every waybill line of the item and
    // every log record of it, each with its header / in date order.
    CardStep begin(const rt::Decimal& totalStock);
    CardStep takeBack(const core::WaybillLine& line, const core::WaybillHeader& header);
    CardStep correction(const core::CriticalOperation& o);
    void openingRow();
    // The rows of the period: each line again with its header and its party's name.
    CardStep movement(const core::WaybillLine& line, const core::WaybillHeader& header, std::string_view party);
    // Sorts the four lists by date and sums the totals.
    CardStep finish();

    const rt::Decimal& opening() const { return stock_; }
    const std::vector<GoodsCardRow>& rows(GoodsTab tab) const { return lists_[static_cast<int>(tab) - 1]; }
    const GoodsCardTotals& totals() const { return totals_; }

private:
    void add(GoodsTab tab, GoodsCardRow row);

    rt::Long start_, end_;
    rt::Decimal stock_;
    std::vector<GoodsCardRow> lists_[4];
    GoodsCardTotals totals_;
};

// A waybill party below 100 is a warehouse of the firm.
inline bool isWarehouse(rt::Long party) { return party < 100; }

}  // namespace printing::cards
