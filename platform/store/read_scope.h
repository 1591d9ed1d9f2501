#pragma once
// One read transaction of the calling program thread over the files it reads while a scope
// lives: each file's shared lock is taken by its first read and kept to the scope's end, so a
// page of a list takes it once, not once a statement (a join's get included).
//
//   { rt::store::ReadScope reads; ...a page's reads... }
//
// Scopes nest; the outermost ends the reads. Reads end early, and begin again with the next
// read, when the thread writes outside its transaction (a write in it keeps the reads of the
// files it does not name), begins a transaction, closes a file, waits for a busy one (so
// it never holds one file's shared lock while it waits for another's) or lets other threads
// run (any wait: a window loop, a message box, a yield), and on endReads(). So a scope around
// a report's loop holds its files for one time slice at a time; writers of other stations
// wait for no longer.

namespace rt::store {

class ReadScope {
public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
};

// Ends the calling thread's read transactions now (its scopes stay: later reads begin again).
void endReads();

}  // namespace rt::store
