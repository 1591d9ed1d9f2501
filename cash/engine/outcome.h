#pragma once
// What a cash posting gives back: done, or refused with the reason and what the user is told.
//
//   cash::Outcome o = cash::postCashOperation(op);
//   if (!o) rt::message(o.message, o.caption, rt::Icon::Exclamation);
//
// A refused step has changed nothing: every posting runs in one transaction that is rolled
// back on the way out unless it committed.

#include <string>
#include <string_view>

namespace cash {

enum class Refusal {
    None,
    Busy,              // another station holds the files
    AlreadyPosted,     // the operation is posted already (maybe by another station meanwhile)
    ChangedElsewhere,  // the stored record is no longer the one the caller read
    DuplicateKey,      // an operation of that identifier exists
    Invalid,           // the data cannot be posted (a payment type outside the counters, ...)
    Failed,            // a read or write of the files failed
};

struct Outcome {
    Refusal refusal = Refusal::None;
    std::string message;  // cp1251; empty when done
    std::string caption;
    int error = 0;        // the runtime's code of the failing step, when there was one

    static Outcome done() { return {}; }
    static Outcome refused(Refusal why, std::string_view message, std::string_view caption = {}, int error = 0) {
        return {why, std::string(message), std::string(caption), error};
    }
    bool ok() const { return refusal == Refusal::None; }
    explicit operator bool() const { return ok(); }
};

}  // namespace cash
