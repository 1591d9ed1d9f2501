#pragma once
// The main module's data initialiser, run once at start before the settings are read.
//
// Blanks the file-name variables, DBPassword and the temporary file names (file_names.h) and
// the calling thread's record buffer of every file, alias and temporary file (strings spaces,
// numbers zero, MEMO and BLOB empty). Everything else this initialiser must blank is blank by
// construction: record buffers are value-initialised for every program thread on first use,
// the use counters start at 0 per thread (data_files.h), and the procedure framework's
// request, response and navigation codes are its own per-thread values starting at 0.

namespace core {

void initMainModuleData();

}  // namespace core
