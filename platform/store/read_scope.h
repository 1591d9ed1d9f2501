#pragma once
// One read transaction of the calling program thread over the files it reads while a scope
// lives: each file's shared lock is taken by its first read and kept to the scope's end, so a
// page of a list takes it once, not once a statement (a join's get included).
//
//   { rt::store::ReadScope reads; ...a page's reads... }
//
// Scopes nest; the outermost ends the reads. Reads end early, and begin again with the next
// read, when the thread writes, begins a transaction, closes a file or waits for a busy one
// (so it never holds one file's shared lock while it waits for another's), and on endReads().
// Keep a scope around reads only: while it holds a file, writers of other stations wait; call
// endReads() before anything that waits for the user.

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
