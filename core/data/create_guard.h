#pragma once
// Creating a missing data file when several stations may find it missing at once.
//
// rt::FileBase::create replaces a table that exists, so two stations that both saw the
// file missing could empty each other's first records. createIfStillMissing holds an
// exclusive lock on the file's folder (the lock of the operating system, as the store's own
// locks), opens the file once more and creates it only when that still reports 2. The file
// is left closed; the file's path must have been resolved by an open before. Returns 0 when
// the file exists afterwards, else the error of that open or of the create.

#include "platform/store/file_ref.h"

namespace core {

int createIfStillMissing(rt::FileBase& file);

// Opens file once the folder's lock is free, so that a file another station is creating at
// this moment is opened complete. Returns the open's result (the file stays open on 0).
int openAfterCreators(rt::FileBase& file, int mode);

}  // namespace core
