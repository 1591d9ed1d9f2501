/*
 * Keeps one wait hook and one busy time-out for the whole process; waitFor calls the hook, or
 * sleeps while none is set.
 */
#include "platform/store/wait_hook.h"

#include "platform/thread/scheduler.h"

#include <atomic>

namespace rt::store {

namespace {
std::function<void(std::chrono::milliseconds)>& hook() {
    static std::function<void(std::chrono::milliseconds)> h;
    return h;
}
std::atomic<long long> busyMs{5000};
}  // namespace

void setWaitHook(std::function<void(std::chrono::milliseconds)> h) { hook() = std::move(h); }

// The sleep is rounded up to tens of milliseconds, so a short wait still sleeps: 1 ms gives 1, 25
// ms gives 3.
void waitFor(std::chrono::milliseconds ms) {
    if (hook()) hook()(ms);
    else sleepFor(static_cast<int>((ms.count() + 9) / 10));  // the other threads run meanwhile
}

void setBusyTimeout(std::chrono::milliseconds timeout) { busyMs = timeout.count(); }
std::chrono::milliseconds busyTimeout() { return std::chrono::milliseconds(busyMs.load()); }

}  // namespace rt::store
