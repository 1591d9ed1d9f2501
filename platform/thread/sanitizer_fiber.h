#pragma once
// AddressSanitizer must be told about every stack switch; without ASan these are no-ops.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define RT_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RT_FIBER_ASAN 1
#endif
#endif

#ifdef RT_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace rt::detail {

// Before switching to the stack [bottom, bottom + size). fakeStack receives the leaving
// side's fake stack; nullptr when the leaving fiber ends for good.
inline void startSwitch(void** fakeStack, const void* bottom, std::size_t size) {
#ifdef RT_FIBER_ASAN
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#else
    (void)fakeStack, (void)bottom, (void)size;
#endif
}

// First thing after arriving on a stack; gives the bounds of the stack just left.
inline void finishSwitch(void* fakeStack, const void** bottomOld, std::size_t* sizeOld) {
#ifdef RT_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, bottomOld, sizeOld);
#else
    (void)fakeStack, (void)bottomOld, (void)sizeOld;
#endif
}

// Clears leftover poisoning of a stack that is about to be unmapped.
inline void forgetStack(const void* bottom, std::size_t size) {
#ifdef RT_FIBER_ASAN
    __asan_unpoison_memory_region(bottom, size);
#else
    (void)bottom, (void)size;
#endif
}

}  // namespace rt::detail
