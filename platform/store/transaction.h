#pragma once
// Transactions over named files, per program thread.
//
// begin attaches the database files of the named instances (which must be open on this
// thread: 37 otherwise) to one connection and starts one write transaction over all of them,
// waiting through the wait hook up to `timeout` for other writers (32 when it runs out);
// 56 when this thread has a transaction already. Until commit or rollback every instance of
// this thread on one of those files (aliases included) works inside the transaction; other
// files work outside it. The commit is atomic across the files. Up to 11 files (one plus the
// ten SQLite lets a connection attach); more fail with 90.
// commit: 32 when the files stay busy (the transaction is then still active: roll it back).
// rollback: 65 when it fails.
// Commit and rollback also give back the file locks (FileBase::lock) that this thread's
// instances took while the transaction was active.

#include <chrono>
#include <vector>

#include "platform/store/file_ref.h"

namespace rt::store {

int begin(const std::vector<FileBase*>& files, std::chrono::milliseconds timeout);
int commit();
int rollback();
bool inTransaction();

}  // namespace rt::store
