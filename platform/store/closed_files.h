#pragma once
// The calling program thread keeps its connections to the files it closes, with their
// prepared statements and the files attached to them, for their next open: a form opened for
// each line neither opens, parses nor attaches its files again. A kept connection holds no
// lock and no read; it is used again only on the same file as SQLite left it (not replaced,
// not put back by a copy, the same password), and the least recently closed go beyond eight.

namespace rt::store {

// The thread's kept connections go now: for a change of the data folder, or when the
// thread is done with the files.
void letGoOfClosedFiles();

}  // namespace rt::store
