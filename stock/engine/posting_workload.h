#pragma once
// The workload of the concurrency tests, run by the test and by its other process: sale,
// receipt and move lines posted one after another on the same goods and waybills, each
// posting tried again while another station holds the files.

#include "platform/numeric/types.h"

#include <array>
#include <string>

namespace stock::engine::workload {

inline constexpr rt::Long kGoods = 10, kSale = 50, kReceipt = 51, kMove = 52, kBuyer = 100, kSupplier = 101;
inline constexpr rt::Long kPayType = 2;
inline constexpr long kStock = 100000;  // at warehouse 1 and in all, before the postings
inline constexpr long kPrice = 3;

struct Tally {
    std::array<int, 3> done{};  // sale, receipt and move lines posted
    int retries = 0;            // postings tried again (the files were held)
    std::string failure;        // a refusal other than held files; empty when none
};

// n postings; posting i (from `first`) is of kind i % 3.
Tally post(int n, int first = 0);

}  // namespace stock::engine::workload
