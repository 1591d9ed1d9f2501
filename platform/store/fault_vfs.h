#pragma once
// The lowest layer of the store's VFS: SQLite's own file system, through which tests make
// writes and syncs fail as a full or failing disk does. Without a plan every call passes
// straight through.
//
//     rt::store::faults::inject({.folder = dir, .at = 3, .code = SQLITE_FULL});
//     ...the third write or sync of a file under dir fails, and every one after it...
//     rt::store::faults::clear();  // the disk is free again

#include <sqlite3.h>

#include <string>

namespace rt::store::faults {

struct Plan {
    std::string folder;   // only files whose path starts with it
    int at = 0;           // the first failing call, counted from 1 (0: none fails, calls are counted)
    int times = -1;       // how many calls fail from there (-1: every one until clear())
    int code = SQLITE_FULL;  // SQLITE_FULL, or SQLITE_IOERR (a write then fails as
                             // SQLITE_IOERR_WRITE, a sync as SQLITE_IOERR_FSYNC)
};

// Starts a plan (and a new count of calls).
void inject(const Plan& plan);
// Ends the plan: every call passes again.
void clear();
// The write and sync calls on watched files since the plan began.
int calls();
// The calls that failed.
int failures();

// The VFS the store's cipher layer is built on.
sqlite3_vfs* lowerVfs();

}  // namespace rt::store::faults
