#pragma once
// Stack allocator for program-thread fibers: a fixed-size stack with a guard page below it,
// so an overflow faults at once instead of overwriting a neighbour.

#include <boost/context/protected_fixedsize_stack.hpp>
#include <boost/context/stack_context.hpp>

#include <cstddef>

namespace rt::detail {

struct StackBounds {
    const void* bottom = nullptr;  // lowest usable address
    std::size_t size = 0;
};

class GuardedStack {
public:
    static constexpr std::size_t kMinimumBytes = 512 * 1024;

    // size: wished bytes, raised to kMinimumBytes; bounds receives the allocated stack.
    GuardedStack(std::size_t size, StackBounds* bounds);

    boost::context::stack_context allocate();
    void deallocate(boost::context::stack_context& sctx) noexcept;

private:
    boost::context::protected_fixedsize_stack base_;
    StackBounds* bounds_;
};

}  // namespace rt::detail
