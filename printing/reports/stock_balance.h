#pragma once
// The stock balance of the goods, one goods item at a time: its quantity at the warehouse,
// valued at a price column, with a total per goods type and a grand total.

#include "core/data/records/goods.h"
#include "printing/reports/goods_scan.h"
#include "printing/reports/type_groups.h"

namespace printing::reports {

struct StockOptions {
    int warehouse = 9;          // 1..8, 9 all warehouses
    int priceColumn = 4;        // 1..8
    bool zeroStock = false;     // goods without stock too
    bool valueColumn = false;   // third column: the value (else the price)
    bool blankForm = false;     // quantity and third column printed empty
};

// What a detail line shows (0 prints empty).
struct StockLine {
    rt::Decimal quantity;
    rt::Decimal third;
};

enum class Added { Printed, Skipped, TooLarge };

class StockBalance {
public:
    explicit StockBalance(StockOptions o) : options_(o) {}

    // The group header and footer of the goods types; the caller prints them.
    TypeGroups groups;

    // Starts a run: totals and the group break afresh.
    void start();
    // One goods item in type order: the line to print (Printed), a goods item left out
    // (Skipped), or a value that does not fit its field (TooLarge; nothing is added).
    Added add(const core::Goods& g, StockLine& line);
    // The footer of the last group.
    void finish() { groups.close(); }
    const rt::Decimal& total() const { return total_; }
    // Starts the goods loop of the run: without the zero stock, only the goods with stock at
    // the warehouse are read (the rest would be skipped), in the same order.
    void startScan(GoodsScan& scan) const;

private:
    StockOptions options_;
    rt::Decimal total_;
};

}  // namespace printing::reports
