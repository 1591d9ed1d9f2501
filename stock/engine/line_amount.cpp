/*
 * Raises, nets and limit-checks the settlement counters of a client record in memory; saving it is
 * left to the caller.
 */
#include "stock/engine/line_amount.h"

namespace stock {

namespace {
std::size_t at(int n) { return static_cast<std::size_t>(n); }
}  // namespace

void net(core::Client& c, int first) {
    auto& a = c.Current[at(first)];
    auto& b = c.Current[at(first + 1)];
    if (a.value() > b.value()) {
        a = a.value() - b.value();
        b = 0;
    } else {
        // Equal counters come here too and both end at 0: 100 and 100 give 0 and 0.
        b = b.value() - a.value();
        a = 0;
    }
}

bool validPair(long n) { return n >= 1 && n + 1 <= 20; }

void raise(core::Client& c, int n, const rt::Decimal& by) { c.Current[at(n)] = c.Current[at(n)].value() + by; }

bool over(const core::Client& c, int n) {
    return c.Current[at(n)].value() > c.Max[at(n)].value() && c.Stop_OP[at(n)] == 1;
}

}  // namespace stock
