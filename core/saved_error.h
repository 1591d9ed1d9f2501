#pragma once
// The error that an integrity routine saved before it rolled its transaction back; the next
// standard message on the same program thread reports it once. Per program thread: a message
// box lets other threads run, so a shared copy could be reported by the wrong one.

#include <string>

namespace core {

struct SavedErrorState {
    long SavedErrorCode = 0;         // 0: nothing saved; 89: changed by another station
    std::string SavedError;          // the runtime's error text
    std::string SavedFileErrorCode;  // the file driver's own code
    std::string SavedFileError;      // the file driver's own text
};

SavedErrorState& savedError();  // the calling thread's

// Keeps the thread's current runtime error as the saved error.
void saveCurrentError();

}  // namespace core
