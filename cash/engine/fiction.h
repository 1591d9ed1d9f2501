#pragma once
// A fictitious operation: an amount moved between two payment types of one client's
// settlement counters (counters.h, moveBetweenTypes), logged in OOP as a record with
// OOP:Fiction 1. The log record and the client's counters are written in one transaction over
// CLI and OOP (waiting up to a second for the files); the client is read again inside it, so
// the counters written are those stored then, never a copy another station has overtaken.
//
// The log record: OOP:ID from the identifier counter (drawn before the transaction, so a
// refused operation has used it up), today's date and the time, the client, OOP:Fiction 1,
// the amount in OOP:ChangeM[debitNo + 1] and OOP:ChangeM[creditNo], the station and the
// operator.
//
// Refusals (nothing is written): Invalid (no client, a payment type's STP:No outside 1..19,
// amount 0, a counter that would overflow), Busy (the transaction cannot begin: the runtime's
// error text, caption "Захват файлов"), both told with the question icon; Failed (the log
// record cannot be added: caption "Обновление файлов:OOP"; the client cannot be read or
// written: "Обновление файлов:CLI").
// Done: the CLI buffer holds the client as written and the OOP buffer the log record.

#include "cash/engine/result.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

#include <string>

namespace cash {

struct Fiction {
    rt::Long client = 0;
    long debitNo = 0;   // STP:No of the debit type
    long creditNo = 0;  // STP:No of the credit type
    rt::Decimal amount{0};
    rt::Long place = 0;    // the station
    std::string man = {};  // the operator (cp1251)
};

Result makeFiction(const Fiction& f);

}  // namespace cash
