#pragma once
// The C++ runtime keeps its exception-handling state (the stack of exceptions being handled and
// the count of exceptions in flight) once per OS thread. Program threads share one OS thread, so
// the scheduler swaps this state on every stack switch; otherwise a catch block left on one fiber
// would end the handling of another fiber's exception.

namespace rt::detail {

struct ExceptionState {
    void* caught = nullptr;     // innermost exception being handled
    unsigned int uncaught = 0;  // exceptions thrown and not yet caught
};

// Installs next as the OS thread's state and returns the state it replaces.
ExceptionState swapExceptionState(const ExceptionState& next) noexcept;

}  // namespace rt::detail
