/*
 * Builds the choice lists of the goods reports and turns a chosen entry back into a warehouse,
 * price or stock figure. The list builders and the index functions depend on the same entry order,
 * so a change to one needs the same change in the other.
 */
#include "printing/reports/goods_columns.h"

#include "core/data/records.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

#include <cctype>

namespace printing::reports {

using namespace rt::literals;

namespace {
std::string cut(std::string_view s, std::size_t width) {
    return std::string(rt::clip(s.substr(0, std::min(width, s.size()))));
}
}  // namespace

std::vector<std::string> warehouseEntries(std::string_view all, std::size_t width) {
    std::vector<std::string> out{cut(all, width)};
    for (std::size_t n = 1; n <= 8; ++n) out.push_back(cut(core::Qlt_Name[n].view(), width));
    return out;
}

// Entry 3 gives warehouse 2; entry 1 and anything outside 1 to 9 give 9, all warehouses.
int warehouseOfEntry(int entry) { return entry <= 1 || entry > 9 ? 9 : entry - 1; }

PayTypeEntries payTypeEntries(std::string_view all, std::size_t width) {
    PayTypeEntries out{{std::string(all)}, {0}};
    core::STP.clear();
    core::STP.setOrder("BY_ID");
    // Relies on BY_ID running upwards, since the first ID of 256 or more ends the list. Names and
    // codes are pushed in pairs, so one index serves both.
    while (core::STP.next() == 0 && core::STP->ID < 256) {
        out.names.push_back(cut(core::STP->Data.view(), width));
        out.codes.push_back(core::STP->ID);
    }
    return out;
}

std::vector<std::string> priceColumnEntries(std::size_t width) {
    std::vector<std::string> out{cut("Розничная"_cp, width), cut("Оптовая"_cp, width),
                                 cut("Макс. поступления"_cp, width), cut("Учетная"_cp, width)};
    for (std::size_t n = 1; n <= 4; ++n) out.push_back(cut(core::ExtraPriceName[n].view(), width));
    return out;
}

rt::Decimal priceOf(const core::Goods& g, int column) {
    switch (column) {
    case 1: return g.Price_R;
    case 2: return g.Price_O;
    case 3: return g.Price_M;
    case 4: return g.Price_U;
    // Columns 5 to 8 map to elements 1 to 4 of the extra prices.
    case 5: case 6: case 7: case 8: return g.Price_[static_cast<std::size_t>(column - 4)];
    default: return rt::Decimal(0);
    }
}

rt::Decimal stockAt(const core::Goods& g, int warehouse) {
    if (warehouse < 1 || warehouse > 9) return rt::Decimal(0);
    return g.Ost[static_cast<std::size_t>(warehouse)];
}

long typeNumber(std::string_view idTtv) {
    std::size_t i = 0;
    while (i < idTtv.size() && idTtv[i] == ' ') ++i;
    long n = 0;
    for (; i < idTtv.size() && std::isdigit(static_cast<unsigned char>(idTtv[i])); ++i) {
        // Stops before n can overflow a 32-bit long: the largest result is 100000000 * 10 + 9 =
        // 1000000009, and further digits are dropped.
        if (n > 100000000L) break;
        n = n * 10 + (idTtv[i] - '0');
    }
    return n;
}

bool fits(const rt::Decimal& v, int digits, int places) {
    // Rounds first because rounding can add a digit: for (9, 2), 9999999.999 becomes 10000000.00,
    // whose 8 integer digits exceed the 7 allowed.
    return v.rounded(places).integerDigits() <= digits - places;
}

}  // namespace printing::reports
