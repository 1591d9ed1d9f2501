/*
 * Changes the counters of a client record in memory: amounts are added to single counters first,
 * and the pairs they belong to are netted afterwards.
 */
#include "cash/engine/counters.h"

namespace cash {

namespace {

// The number is the index as it stands; callers check a pair's start with isPairStart beforehand.
rt::DecimalField<13, 2>& counter(core::Client& c, long n) { return c.Current[static_cast<std::size_t>(n)]; }

void add(core::Client& c, long n, const rt::Decimal& amount) { counter(c, n) = counter(c, n) + amount; }

}  // namespace

bool isPairStart(long n) { return n >= 1 && n <= 19; }

void netPair(core::Client& client, long first) {
    // Both values are copied before either counter is written, as the difference needs the old
    // ones. Equal values take the else branch and end as 0 and 0.
    const rt::Decimal a = counter(client, first), b = counter(client, first + 1);
    if (a > b) {
        counter(client, first) = a - b;
        counter(client, first + 1) = 0;
    } else {
        counter(client, first + 1) = b - a;
        counter(client, first) = 0;
    }
}

void postToCounters(core::Client& client, const rt::Decimal& many, long n) {
    const bool income = many > rt::Decimal(0);
    const rt::Decimal amount = income ? many : -many;
    add(client, income ? 3 : 4, amount);
    add(client, income ? 1 : 2, amount);
    netPair(client, 1);
    add(client, income ? n : n + 1, amount);
    netPair(client, n);
}

void moveBetweenTypes(core::Client& client, long debitNo, long creditNo, const rt::Decimal& amount) {
    add(client, debitNo + 1, amount);
    if (counter(client, debitNo) != rt::Decimal(0)) netPair(client, debitNo);
    add(client, creditNo, amount);
    if (counter(client, creditNo + 1) != rt::Decimal(0)) netPair(client, creditNo);
}

}  // namespace cash
