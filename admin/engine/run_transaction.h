#pragma once
// What an archive and a restore run share: the one transaction over HN, NData, BN, OOP and
// IDAUTO with the table locks of BN, HN and NData (taken here and nowhere else in the runs,
// up to `rounds` attempts of `waitSeconds` each), the hooks a window follows a run by, and
// the refusals of a run.

#include "core/posting_result.h"
#include "platform/numeric/types.h"
#include "platform/store/transaction.h"

#include <functional>
#include <string_view>

namespace admin::engine {

struct LockAttempts {
    int rounds = 10;
    int waitSeconds = 1;
};

struct RunHooks {
    LockAttempts locks{};
    std::function<void(rt::Long read, rt::Long total)> progress{};  // after each record read
    std::function<void()> saving{};                                 // before the commit
};

rt::store::Transaction::Options runTransactionOptions(const LockAttempts& attempts);

// The refusal of a transaction that could not begin or lock (nothing changed).
core::posting::Result notBegun(const rt::store::Transaction& tx);
// A refusal with the message (the run's transaction rolls back as it unwinds).
core::posting::Result runFailed(std::string_view text);

}  // namespace admin::engine
