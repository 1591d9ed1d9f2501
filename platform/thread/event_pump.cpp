/*
 * Stands in for a window event loop by sleeping, with one flag that carries a wake-up over to the
 * next call.
 */
#include "platform/thread/event_pump.h"

#include <chrono>
#include <thread>

namespace rt {

SchedulerStalled::SchedulerStalled()
    : std::runtime_error("every program thread waits and nothing can wake one") {}

void IdlePump::processEvents(int maxMs) {
    // Tested before maxMs, so a wake-up already made prevents the throw for an endless wait.
    if (woken_) {
        woken_ = false;
        return;
    }
    if (maxMs < 0) throw SchedulerStalled();
    if (maxMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(maxMs));
}

void IdlePump::wakeUp() {
    woken_ = true;
}

}  // namespace rt
