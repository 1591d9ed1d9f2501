// Cost of the program-thread machinery: a switch to the scheduler and back, and an event posted
// from one thread to another and answered.
#include "platform/thread/scheduler.h"

#include <benchmark/benchmark.h>

namespace {

// One thread yields: a switch to the main context, one scheduler turn, and a switch back.
void SwitchRoundTrip(benchmark::State& state) {
    rt::start([&state] {
        for (auto _ : state) rt::yield();
    });
    rt::runScheduler();
}
BENCHMARK(SwitchRoundTrip);

// Two threads bounce one event: post, wake the other, answer, wake the first.
void PostedEventRoundTrip(benchmark::State& state) {
    constexpr int kPing = 1, kStop = 2;
    int pong = 0;
    const int ping = rt::start([&] {
        for (auto _ : state) {
            rt::post(kPing, 0, pong);
            rt::waitForEvent();
            benchmark::DoNotOptimize(rt::takeEvent());
        }
        rt::post(kStop, 0, pong);
    });
    pong = rt::start([&ping] {
        for (;;) {
            rt::waitForEvent();
            if (rt::takeEvent()->event == kStop) return;
            rt::post(kPing, 0, ping);
        }
    });
    rt::runScheduler();
}
BENCHMARK(PostedEventRoundTrip);

}  // namespace
