#pragma once
// OpenDataFile: opens the calling thread's instance of a data file for reading and writing,
// shared with every other station and thread, and recovers from what the store reports:
//   32 (left locked)      recover, open once more, then as below;
//   0, 52 (already open)  done;
//   2 (missing)           upgrade (on error), open; else create empty (when still
//                         missing, create_guard.h) and open
//                         (message 4 or 5 and the end of the program when that fails);
//   47 (other layout)     upgrade (on error), open; else message 1 (ends the program);
//   46 (stale keys)       message 2: No ends the program; Yes rebuilds the keys (message 3
//                         and the end when that fails) and opens again;
//   36, 90 at last        upgrade (on error), open;
//   any other failure     message 30, then the end of the program with "Disk Error".
// It returns only with the file open, after the store's enciphering failures kept so far
// were shown (encipher_notices.h).

#include "platform/store/file_ref.h"

namespace core {

void OpenDataFile(rt::FileBase& file);

}  // namespace core
