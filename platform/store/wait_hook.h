#pragma once
// Every wait of the store (busy files, transaction time-outs) goes through one hook, so that
// the waiting program thread lets the others run (rt::sleepFor unless a hook is set).

#include <chrono>
#include <functional>

namespace rt::store {

void setWaitHook(std::function<void(std::chrono::milliseconds)> hook);  // empty: rt::sleepFor again
void waitFor(std::chrono::milliseconds ms);

// How long an operation outside a transaction's begin waits for a busy file before it fails
// with 32 (default 5 seconds).
void setBusyTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds busyTimeout();

}  // namespace rt::store
