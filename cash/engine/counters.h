#pragma once
// The rules of a client's settlement counters CLI:Current[1..20], as the cash postings and the
// fictitious operations change them. Pairs (debit, credit): [1], [2] overall, [3], [4]
// turnover, [n], [n+1] of a payment type whose STP:No is n (5, 7, ..., 19).
//
// A counter that would not fit its field throws rt::DecimalError; the record is then left
// partly changed, so callers work on a copy.

#include "core/data/records/clients.h"
#include "platform/numeric/decimal.h"

namespace cash {

// A payment type's STP:No names a pair that lies within the counters.
bool isPairStart(long n);

// Netting of the pair (first, first + 1): the greater keeps the difference, the other 0.
void netPair(core::Client& client, long first);

// A cash operation of the signed amount posted to the payment type's pair n: an income
// (above 0) to the debit side [3], [1], [n], an expense (0 or below) by its absolute value to
// the credit side [4], [2], [n+1]; then the overall pair and the type's pair are netted (the
// turnover never).
void postToCounters(core::Client& client, const rt::Decimal& many, long n);

// A fictitious operation: the amount added to the debit type's second counter [debitNo + 1]
// and to the credit type's first counter [creditNo], each pair netted only while its partner
// counter is not 0. The overall and turnover pairs never change.
void moveBetweenTypes(core::Client& client, long debitNo, long creditNo, const rt::Decimal& amount);

}  // namespace cash
