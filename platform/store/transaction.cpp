/*
 * Ties a begun transaction and its table locks to the life of an object. The constructor begins
 * and then locks, and active_ guards each way out, so that a rollback after a commit or after
 * another rollback does nothing.
 */
#include "platform/store/transaction.h"

#include <algorithm>
#include <utility>

#include "platform/errors/error_state.h"

namespace rt::store {

namespace {

// Runs f with the thread's error state put back afterwards.
template <class F>
void keepingError(F&& f) {
    ErrorState saved = errorState();
    f();
    errorState() = std::move(saved);
}

}  // namespace

Transaction::Transaction(const std::vector<FileBase*>& files, const Options& options)
    : locks_(options.locks, {.rounds = std::max(options.lockRounds, 1), .waitSeconds = options.lockWaitSeconds}) {
    if (int rc = begin(canonicalOrder(files), options.timeout)) {
        failure_ = Failure::Begin;
        error_ = rc;
        return;
    }
    active_ = true;
    if (options.locks.empty()) return;
    if (int rc = locks_.take()) {
        failure_ = Failure::Lock;
        error_ = rc;
        rollback();
    }
}

Transaction::~Transaction() { rollback(); }

int Transaction::commit() {
    // Answers the code that stopped the transaction earlier, or 0 when it was already committed.
    if (!active_) return error_;
    if (int rc = store::commit()) {
        failure_ = Failure::Commit;
        error_ = rc;
        rollback();
        return rc;
    }
    active_ = false;
    locks_.disown();  // the commit gave them back
    return 0;
}

void Transaction::rollback() {
    if (!active_) return;
    active_ = false;
    // After a failed lock or commit the caller still finds that step's error here, not one from
    // the rollback.
    keepingError([] { store::rollback(); });
    locks_.disown();  // the rollback gave them back
}

}  // namespace rt::store
