/*
 * Keeps one thread's pending request away from procedures on other threads.
 */
#include "core/framework/procedure_codes.h"

#include "platform/thread/per_thread.h"

namespace core {

ProcedureCodes& procedureCodes() { return rt::perThread<ProcedureCodes>(); }

}  // namespace core
