/*
 * Allocates fiber stacks with a guard page, records their usable range for the stack-switch calls,
 * and clears leftover poisoning before release.
 */
#include "platform/thread/fiber_stack.h"

#include "platform/thread/sanitizer_fiber.h"

#include <algorithm>

namespace rt::detail {

namespace {
std::size_t roundedSize(std::size_t wished) {
    const std::size_t page = boost::context::stack_traits::page_size();
    const std::size_t size = std::max(wished, GuardedStack::kMinimumBytes);
    // Rounds up to whole pages: with 4096-byte pages, 524289 becomes 528384.
    return (size + page - 1) / page * page;
}
}  // namespace

GuardedStack::GuardedStack(std::size_t size, StackBounds* bounds)
    : base_(roundedSize(size)), bounds_(bounds) {}

boost::context::stack_context GuardedStack::allocate() {
    boost::context::stack_context sctx = base_.allocate();
    const std::size_t guard = boost::context::stack_traits::page_size();
    bounds_->size = sctx.size - guard;
    // sp is the top, since stacks grow down; the guard page stays outside the range.
    bounds_->bottom = static_cast<const char*>(sctx.sp) - bounds_->size;
    return sctx;
}

void GuardedStack::deallocate(boost::context::stack_context& sctx) noexcept {
    forgetStack(static_cast<const char*>(sctx.sp) - sctx.size, sctx.size);
    base_.deallocate(sctx);
}

}  // namespace rt::detail
