#include "platform/thread/exception_state.h"

#include <cxxabi.h>

namespace rt::detail {

namespace {
// Leading members of the runtime's per-thread block, common to the GNU and LLVM C++ ABIs.
struct EhGlobals {
    void* caughtExceptions;
    unsigned int uncaughtExceptions;
};

EhGlobals& globals() noexcept {
    return *reinterpret_cast<EhGlobals*>(abi::__cxa_get_globals());
}
}  // namespace

ExceptionState swapExceptionState(const ExceptionState& next) noexcept {
    EhGlobals& g = globals();
    ExceptionState previous{g.caughtExceptions, g.uncaughtExceptions};
    g.caughtExceptions = next.caught;
    g.uncaughtExceptions = next.uncaught;
    return previous;
}

}  // namespace rt::detail
