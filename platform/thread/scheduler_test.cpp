/*
 * Exercises the thread scheduler through its free functions: start, yield, the waits, post and
 * takeEvent, cancel and runScheduler. The test body itself is thread 1, and a thread it starts
 * does not run until the body yields, waits or calls runScheduler, so the expected logs can spell
 * out an exact interleaving. Exceptions that end a thread reach `reports` through the callback
 * SetUp installs. TearDown runs leftover threads to their end, so a test must leave them able to
 * finish.
 */
#include "platform/thread/scheduler.h"

#include "platform/thread/per_thread.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every test leaves no program thread behind, so the next one starts clean.
class Threads : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setErrorReporter([this](int thread, std::string_view what) {
            reports.push_back(std::to_string(thread) + ": " + std::string(what));
        });
    }
    void TearDown() override {
        // Leftover threads finish first, while the reporter is still installed; a thread still
        // waiting for an event nobody posts would make this call throw SchedulerStalled.
        rt::runScheduler();
        // Drains what was posted to thread 1 and not taken, so that the next test's waits do not
        // see it.
        while (rt::takeEvent()) {
        }
        // The reporter captures this fixture, which is destroyed after the test, so it must not
        // stay installed.
        rt::setErrorReporter(nullptr);
        rt::setEventPump(nullptr);
        EXPECT_EQ(rt::threadCount(), 1);
    }
    std::vector<std::string> reports;
};

// Sets its flag when destroyed; a wait in its destructor must not throw while unwinding.
struct Guard {
    bool* destroyed;
    ~Guard() {
        // A destructor is noexcept by default, so an exception leaving this yield would end the
        // process. The flag is set after it, so a true flag also shows that the yield returned.
        rt::yield();
        *destroyed = true;
    }
};

TEST_F(Threads, AlternateThroughPostedEvents) {
    std::vector<std::string> log;
    int ping = 0, pong = 0;
    auto note = [&log](const char* what, const rt::Event& e) {
        log.push_back(std::to_string(rt::currentThread()) + " " + what + " " +
                      std::to_string(e.event) + "/" + std::to_string(e.control));
    };
    // `pong` is captured by reference because its number is not known yet; the body reads it only
    // under runScheduler, after the second start has assigned it.
    ping = rt::start([&] {
        for (int round = 1; round <= 2; ++round) {
            EXPECT_TRUE(rt::post(100, round, pong));
            rt::waitForEvent();
            note("got", *rt::takeEvent());
        }
    });
    pong = rt::start([&] {
        for (int round = 1; round <= 2; ++round) {
            rt::waitForEvent();
            const rt::Event e = *rt::takeEvent();
            note("got", e);
            // One post gives exactly one event: after the take, the queue is empty until ping's
            // next round.
            EXPECT_FALSE(rt::takeEvent().has_value());
            rt::post(200, e.control * 10, ping);
        }
    });
    rt::runScheduler();
    // Ping is 2 and pong is 3. Round 1 posts 100/1 to pong, which answers with 1 * 10 as 200/10;
    // round 2 gives 100/2 and 200/20 the same way.
    EXPECT_EQ(log, (std::vector<std::string>{"3 got 100/1", "2 got 200/10", "3 got 100/2",
                                             "2 got 200/20"}));
}

TEST_F(Threads, EachThreadHasItsOwnGlobals) {
    struct Globals {
        int warehouse;
    };
    rt::perThread<Globals>().warehouse = 7;
    std::vector<int> seen;
    for (int i = 0; i < 2; ++i)
        rt::start([&seen] {
            seen.push_back(rt::perThread<Globals>().warehouse);
            rt::perThread<Globals>().warehouse = rt::currentThread() * 10;
            // Gives the other thread its turn between the write and the second read, so shared
            // globals would show up as a wrong number.
            rt::yield();
            seen.push_back(rt::perThread<Globals>().warehouse);
        });
    rt::runScheduler();
    // Both threads first see 0, not the 7 of thread 1, and after the yield each finds its own
    // number times 10: 20 for thread 2, 30 for thread 3.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 20, 30}));
    EXPECT_EQ(rt::perThread<Globals>().warehouse, 7);

    // A reused number comes with fresh globals.
    int again = -1;
    EXPECT_EQ(rt::start([&again] { again = rt::perThread<Globals>().warehouse; }), 2);
    rt::runScheduler();
    EXPECT_EQ(again, 0);
}

TEST_F(Threads, AtMost63StartedThreads) {
    std::vector<int> numbers, expected;
    for (int n = 2; n <= 64; ++n) {
        expected.push_back(n);
        numbers.push_back(rt::start([] {}));
    }
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(rt::threadCount(), 64);
    // Thread 1 counts too, so 63 started threads make 64 and the table is full; start then answers
    // 0 instead of a number.
    EXPECT_EQ(rt::start([] {}), 0);
    rt::runScheduler();
    EXPECT_EQ(rt::threadCount(), 1);
    EXPECT_EQ(rt::start([] {}), 2);
}

TEST_F(Threads, NumbersOfEndedThreadsAreReused) {
    const int waiter = rt::start([] { rt::waitForEvent(); });
    const int quick = rt::start([] {});
    const int other = rt::start([] { rt::waitForEvent(); });
    EXPECT_EQ(quick, 3);
    // The numbers are 2, 3 and 4 here. After this turn thread 3 has ended, which leaves thread 1
    // and the two waiters: a count of 3.
    rt::yield();  // quick ends, the others park
    EXPECT_EQ(rt::threadCount(), 3);
    EXPECT_FALSE(rt::post(1, 0, quick));
    EXPECT_EQ(rt::start([] {}), quick);
    // The waiters need an event each to end; otherwise TearDown's runScheduler would stall.
    EXPECT_TRUE(rt::post(1, 0, waiter));
    EXPECT_TRUE(rt::post(1, 0, other));
}

TEST_F(Threads, PostToNoSuchThreadFails) {
    // One number below the range, one within it that no thread has, and one above the highest, 64.
    for (int number : {-1, 5, 65})
        EXPECT_FALSE(rt::post(1, 0, number)) << number;
    EXPECT_FALSE(rt::cancel(5));
}

TEST_F(Threads, CancelUnwindsEveryKindOfWait) {
    const std::vector<std::pair<const char*, std::function<void()>>> waits = {
        {"event", [] { rt::waitForEvent(); }},
        {"sleep", [] { rt::sleepFor(100000); }},
        {"condition", [] { rt::waitUntil([] { return false; }); }},
        {"busy", [] {
             for (;;) rt::yield();
         }},
    };
    for (const auto& [name, wait] : waits) {
        bool destroyed = false, passed = false;
        const int n = rt::start([&] {
            Guard guard{&destroyed};
            wait();
            passed = true;
        });
        // Lets the thread build its Guard and enter the wait. Cancelled before its first turn, the
        // procedure would be skipped and `destroyed` would stay false.
        rt::yield();
        EXPECT_TRUE(rt::cancel(n)) << name;
        rt::runScheduler();
        EXPECT_TRUE(destroyed) << name;
        EXPECT_FALSE(passed) << name;
        EXPECT_FALSE(rt::post(1, 0, n)) << name;
    }
    // Cancelling ends a thread by unwinding it, but that does not count as an error to report.
    EXPECT_TRUE(reports.empty());
}

TEST_F(Threads, CancelBeforeFirstRunSkipsTheProcedure) {
    bool ran = false;
    // The procedure never starts, yet runScheduler still has to retire the thread, or TearDown's
    // count would not be 1.
    EXPECT_TRUE(rt::cancel(rt::start([&ran] { ran = true; })));
    rt::runScheduler();
    EXPECT_FALSE(ran);
}

TEST_F(Threads, ExceptionEndingAThreadIsReported) {
    struct Case {
        const char* name;
        std::function<void()> body;
        // The entries expected in the fixture's `reports`, in the form SetUp's callback builds:
        // "number: text".
        std::vector<std::string> reports;
    };
    const std::vector<Case> cases = {
        {"std", [] { throw std::runtime_error("disk full"); }, {"2: disk full"}},
        {"other", [] { throw 42; }, {"2: unknown exception"}},
        {"cancelled itself", [] {
             rt::cancel(rt::currentThread());
             rt::yield();
         },
         {}},
        {"catching std::exception", [] {
             // The cancelled wait sits inside a handler for std::exception; the thread must still
             // end without a report.
             rt::cancel(rt::currentThread());
             try {
                 rt::yield();
             } catch (const std::exception&) {
             }
         },
         {}},
    };
    for (const Case& c : cases) {
        reports.clear();
        bool laterRan = false;
        // Each round ends all its threads, so this one is number 2 every time, as the expected
        // texts assume.
        rt::start([&] {
            rt::yield();
            c.body();
        });
        // Its second yield keeps this thread alive past the turn in which the other one ends, so
        // `laterRan` shows that the failure did not stop the scheduler.
        rt::start([&laterRan] {
            rt::yield();
            rt::yield();
            laterRan = true;
        });
        rt::runScheduler();
        EXPECT_EQ(reports, c.reports) << c.name;
        EXPECT_TRUE(laterRan) << c.name;
    }
}

TEST_F(Threads, SleepLetsOthersRun) {
    std::vector<std::string> log;
    bool awake = false;
    int turns = 0;
    // Started first but sleeping longer, so the log order follows the wake times and not the start
    // order.
    rt::start([&] {
        rt::sleepFor(3);
        log.push_back("late");
    });
    rt::start([&] {
        rt::sleepFor(1);
        log.push_back("early");
        awake = true;
    });
    // Stays ready to run throughout; more than one turn shows that a sleeping thread does not hold
    // up the rest.
    rt::start([&] {
        while (!awake) {
            ++turns;
            rt::yield();
        }
    });
    rt::runScheduler();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
    EXPECT_GT(turns, 1);
}

TEST_F(Threads, WaitUntilHoldsOrTimesOut) {
    bool flag = false, held = false, timedOut = false;
    rt::start([&] { held = rt::waitUntil([&flag] { return flag; }); });
    // The condition can never hold, so only the limit of 2 ends this wait, and waitUntil then
    // returns false.
    rt::start([&] { timedOut = !rt::waitUntil([] { return false; }, 2); });
    rt::start([&] {
        rt::sleepFor(1);
        flag = true;
    });
    rt::runScheduler();
    EXPECT_TRUE(held);
    EXPECT_TRUE(timedOut);
}

TEST_F(Threads, MainContextWaitRunsTheOthers) {
    EXPECT_EQ(rt::currentThread(), 1);
    rt::start([] {
        rt::sleepFor(1);
        EXPECT_TRUE(rt::post(5, 6, 1));
    });
    // No runScheduler here: waiting in thread 1 itself must give the started thread the turns it
    // needs to sleep and post.
    rt::waitForEvent();
    const rt::Event e = *rt::takeEvent();
    EXPECT_EQ(e.event, 5);
    EXPECT_EQ(e.control, 6);
}

TEST_F(Threads, MainProcedureIsThreadOneAndEndsTheRest) {
    struct Globals {
        int console;
    };
    rt::perThread<Globals>().console = 3;
    bool destroyed = false;
    int mainNumber = 0, mainConsole = 0;
    rt::runScheduler([&] {
        mainNumber = rt::currentThread();
        mainConsole = rt::perThread<Globals>().console;
        rt::start([&destroyed] {
            Guard guard{&destroyed};
            rt::waitForEvent();
        });
        // Lets the new thread reach its wait before the main procedure returns; that return then
        // ends it, although its event never comes.
        rt::yield();
    });
    EXPECT_EQ(mainNumber, 1);
    EXPECT_EQ(mainConsole, 3);
    EXPECT_TRUE(destroyed);
}

TEST_F(Threads, StallEndsEveryThread) {
    bool destroyed = false;
    rt::start([&destroyed] {
        Guard guard{&destroyed};
        rt::waitForEvent();
    });
    // The only started thread waits for an event that nothing can post. The run unwinds it before
    // the exception arrives here, so its Guard has already set the flag.
    EXPECT_THROW(rt::runScheduler(), rt::SchedulerStalled);
    EXPECT_TRUE(destroyed);
}

// A pump whose first call brings a window event for a waiting thread.
class OneEventPump : public rt::EventPump {
public:
    explicit OneEventPump(int target) : target_(target) {}
    void processEvents(int) override {
        // A further call after the delivery means nothing could run, so the test ends with an
        // exception instead of hanging.
        if (delivered) throw rt::SchedulerStalled();
        try {
            // The pump is called from within the scheduler, so a wait here must be refused with
            // std::logic_error.
            rt::yield();
        } catch (const std::logic_error&) {
            waitRefused = true;
        }
        delivered = rt::post(9, 0, target_);
    }
    void wakeUp() override {}
    bool waitRefused = false;
    bool delivered = false;

private:
    int target_;
};

TEST_F(Threads, PumpEventsWakeThreadsButPumpMayNotWait) {
    int got = 0;
    const int n = rt::start([&got] {
        rt::waitForEvent();
        got = rt::takeEvent()->event;
    });
    OneEventPump pump(n);
    rt::setEventPump(&pump);
    rt::runScheduler();
    // `pump` is a local object and TearDown runs the scheduler again before it resets the pump, so
    // the pointer has to go here.
    rt::setEventPump(nullptr);
    EXPECT_TRUE(pump.waitRefused);
    EXPECT_EQ(got, 9);
}

TEST_F(Threads, SmallStackFigureStillGivesRoomForDeepWork) {
    bool done = false;
    rt::start(
        [&done] {
            // 300 * 1024 is 307200 bytes, over twelve times the 25000 passed to start as the stack
            // figure.
            char block[300 * 1024];
            volatile char* page = block;
            // Volatile writes every 1024 bytes touch the whole block, so the compiler cannot drop
            // it and a stack that is too small would fail.
            for (std::size_t i = 0; i < sizeof block; i += 1024) page[i] = 1;
            done = page[0] == 1;
        },
        25000);
    rt::runScheduler();
    EXPECT_TRUE(done);
}

}  // namespace
