#pragma once
// The key stretch of the data-file password, begun at start-up.

namespace core {

// Begins the stretch of DBPassword for the permanent data files now named (file_names.h) on a
// worker thread, so that the first file open waits for it in place of stretching then; the
// program's threads go on meanwhile. Nothing with an empty DBPassword.
void stretchDataKeysAhead();

}  // namespace core
