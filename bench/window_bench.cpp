// A posted event's round trip through windows' accept loops: one thread posts a program event
// to another thread's window, whose loop answers with an event to the first one's window.
#include "platform/thread/scheduler.h"
#include "platform/window/window.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPing = rt::Ev::User + 1, kStop = rt::Ev::User + 2;

void WindowEventRoundTrip(benchmark::State& state) {
    int pong = 0;
    const int ping = rt::start([&] {
        rt::Window w(rt::WindowKind::Child, "ping");
        w.open();
        rt::yield();  // let the other window open
        for (auto _ : state) {
            rt::post(kPing, 0, pong);
            for (auto ev = w.accept(); ev && ev->event != kPing; ev = w.accept()) {
            }
        }
        rt::post(kStop, 0, pong);
    });
    pong = rt::start([&ping] {
        rt::Window w(rt::WindowKind::Child, "pong");
        w.open();
        while (auto ev = w.accept()) {
            if (ev->event == kStop) return;
            if (ev->event == kPing) rt::post(kPing, 0, ping);
        }
    });
    rt::runScheduler();
}
BENCHMARK(WindowEventRoundTrip);

}  // namespace
