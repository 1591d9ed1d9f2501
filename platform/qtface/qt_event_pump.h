#pragma once
// The scheduler's event pump over Qt's event dispatcher of the main thread. Never runs a
// nested loop: it handles what is pending and waits for more in the dispatcher itself.

#include "platform/thread/event_pump.h"

namespace rt {

class QtEventPump final : public EventPump {
public:
    void processEvents(int maxMs) override;
    void wakeUp() override;

private:
    bool woken_ = false;
};

}  // namespace rt
