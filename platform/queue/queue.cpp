/*
 * Reports queue results to the error state, sparing the header that include.
 */
#include "platform/queue/queue.h"

#include "platform/errors/error_state.h"

namespace rt::detail {

void queueFailed() { setError(err::EntryNotFound); }
void queueSucceeded() { clearError(); }

}  // namespace rt::detail
