/*
 * Copies the thread's runtime error into storage of its own, so later file operations, such as a
 * rollback, cannot replace it.
 */
#include "core/saved_error.h"

#include "platform/errors/error_state.h"
#include "platform/thread/per_thread.h"

namespace core {

SavedErrorState& savedError() { return rt::perThread<SavedErrorState>(); }

void saveCurrentError() {
    SavedErrorState& s = savedError();
    s.SavedErrorCode = rt::errorCode();
    s.SavedError = rt::errorText();
    s.SavedFileErrorCode = rt::fileErrorCode();
    s.SavedFileError = rt::fileErrorText();
}

}  // namespace core
