#pragma once
// The store tells of a clear data file it could not encipher in place (the file stays in use
// in the clear) wherever that happened; the program shows each such failure once, as a
// message after an open and outside any transaction.

namespace core {

// From now on failures are kept for tellEncipherFailures (called once at program start).
void collectEncipherFailures();

// Shows the failures kept so far, each once, unless the thread is in a transaction (they are
// then kept for a later call).
void tellEncipherFailures();

}  // namespace core
