#pragma once
// The scheduler's view of the GUI event loop.
//
// The scheduler calls processEvents() on the main context whenever no program thread is ready
// to run. The window layer implements it over its toolkit: handle pending window-system events,
// and turn each one meant for a program thread into rt::post() to that thread. Callbacks run
// from processEvents() may start, post and cancel, but never wait: a wait there is refused with
// std::logic_error, since the main context would then block inside its own loop.

#include <stdexcept>

namespace rt {

class EventPump {
public:
    virtual ~EventPump() = default;
    // Handles pending events; when there are none, waits for one at most maxMs milliseconds
    // (0: do not wait; negative: until an event arrives or wakeUp() is called).
    virtual void processEvents(int maxMs) = 0;
    // Makes the running or the next processEvents() return promptly. Called on the main OS
    // thread only (from program threads and from callbacks run by processEvents()).
    virtual void wakeUp() = 0;
};

// Thrown by IdlePump when asked to wait with no end: every program thread waits for something
// that nothing can deliver.
class SchedulerStalled : public std::runtime_error {
public:
    SchedulerStalled();
};

// The pump in force while no window layer has plugged one in: there are no window events, so
// it only sleeps until the nearest timer, and throws SchedulerStalled rather than sleep forever.
class IdlePump final : public EventPump {
public:
    void processEvents(int maxMs) override;
    void wakeUp() override;

private:
    bool woken_ = false;
};

}  // namespace rt
