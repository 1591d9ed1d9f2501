#pragma once
// The price list, one goods item at a time: the goods in stock with a price, numbered across
// the whole list, with a group header whenever the goods type changes (no footer, no total);
// and the remark file printed after the list.

#include "core/data/records/goods.h"
#include "platform/numeric/decimal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printing::reports {

struct PriceListOptions {
    bool wholesale = false;  // kind 2 "Оптовые", else retail
    int priceColumn = 2;     // 1..8
    int warehouse = 9;       // 1..8, 9 all warehouses
};

struct PriceLine {
    long number = 0;
    rt::Decimal price;
    std::string packing;   // "руб. | в шт       10 единиц " or "  |  " and the retail packing
    rt::Decimal packPrice; // 0 in a retail list
};

class PriceList {
public:
    explicit PriceList(PriceListOptions o) : options_(o) {}

    std::function<void(long type)> header;  // loads the type and prints its header

    // A new run: line 1, the loaded type 0.
    void start();
    // True with the line to print when the goods item is listed.
    bool add(const core::Goods& g, PriceLine& line);

private:
    PriceListOptions options_;
    long number_ = 1;
    long loadedType_ = 0;
};

// The lines of the remark file (cp1251 as stored), each cut to 200 characters; nullopt when
// the file cannot be opened, with the runtime's error code in `error`.
std::optional<std::vector<std::string>> remarkLines(std::string_view dosPath, int& error);

}  // namespace printing::reports
