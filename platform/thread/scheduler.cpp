/*
 * Runs program threads as Boost fibers on one OS thread, with the main context doing all the
 * resuming. Starts, posts, cancels, yields and due deadlines put a thread in the ready list;
 * resumeReady takes it from there, and resume switches to its fiber until a wait calls suspend or
 * the procedure ends. Between rounds, pump gives the event pump its turn, for no longer than the
 * nearest deadline. A wait on the main context drives such rounds itself. One Scheduler holds the
 * state, and the free functions at the end forward to it.
 */
#include <atomic>
#include "platform/thread/scheduler.h"

#include "platform/thread/exception_state.h"
#include "platform/thread/fiber_stack.h"
#include "platform/thread/per_thread.h"
#include "platform/thread/sanitizer_fiber.h"

#include <boost/context/fiber.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <deque>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace rt {

namespace {

namespace bctx = boost::context;
using Clock = std::chrono::steady_clock;

// Ready goes together with exactly one entry in the ready list, so the state and the list must
// change together.
enum class State {
    Free,     // no fiber: number not in use (thread 1: runs on the main context)
    Ready,    // in the ready list
    Running,  // its fiber runs now
    Waiting,  // parked until an event, its deadline or a cancel
};

// The slot of one thread number, reused after the thread ends. Its address must stay fixed: the
// ready list, running_ and the fiber's lambda all refer to it.
struct Thread {
    int number = 0;
    State state = State::Free;
    Procedure procedure;
    bctx::fiber fiber;  // held by the main context while the fiber is suspended
    bctx::fiber back;   // held by the fiber while it runs: the way back to the main context
    std::unique_ptr<ThreadContext> context;  // null for thread 1, which uses the main one
    std::deque<Event> events;
    // Cleared only by launch and retire, so every wait after a cancel sees it.
    bool cancelled = false;
    // Lets waits in the destructors of captures and per-thread objects return instead of throwing.
    bool procedureDone = false;
    // Set only around the park in waitForEvent, so a post does not wake a thread that sleeps or
    // polls.
    bool wantsEvent = false;
    // The deadline counts only while this is set; otherwise it may hold an old value.
    bool hasDeadline = false;
    Clock::time_point deadline;
    // The thread's own exception state while it is suspended; resume swaps it in and out.
    detail::ExceptionState exceptions;
    // Filled in by GuardedStack::allocate through the pointer that launch hands over.
    detail::StackBounds stack;
    void* fakeStack = nullptr;
};

// Negative counts become zero, and the multiplication is done in 64 bits so that a large h cannot
// overflow: 250 gives 2500 ms.
Clock::duration hundredths(int h) {
    return std::chrono::milliseconds(std::int64_t{std::max(h, 0)} * 10);
}

// Rounds up so that a wait does not end just short of its deadline and repeat: 1.2 ms left gives
// 2. The cap keeps the result within int.
int millisecondsUntil(Clock::time_point t, Clock::time_point now) {
    if (t <= now) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(t - now).count();
    return ms > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(ms);
}

// Holds the scheduling state without locks, which works only because one OS thread uses it.
class Scheduler {
public:
    Scheduler() {
        for (int n = 0; n <= kMaxThreads; ++n) threads_[n].number = n;
    }

    int start(Procedure p, std::size_t stackBytes);
    int currentThread() const { return running_ ? running_->number : 1; }
    int threadCount() const;
    bool post(const Event& e, int number);
    std::optional<Event> takeEvent();
    void waitForEvent();
    void yield();
    void sleepFor(int hundredths);
    bool waitUntil(const std::function<bool()>& ready, int timeout, int poll);
    bool cancel(int number);
    void setErrorReporter(ErrorReporter r) { reporter_ = std::move(r); }
    void setEventPump(EventPump* pump);
    void run(Procedure main);

private:
    // Code on the main context shares thread 1's event queue and cancel flag.
    Thread& current() { return running_ ? *running_ : threads_[1]; }
    static bool hasFiber(const Thread& t) { return t.state != State::Free; }
    bool exists(int number) const;
    bool anyFiber() const;
    void checkOwnerThread() const { assert(std::this_thread::get_id() == owner_); }
    void refuseInPump(const char* what) const;
    void mainContextWait();

    bool launch(Thread& t, std::size_t stackBytes);
    void entry(Thread& t);
    void report(int number, std::string_view what);
    void retire(Thread& t);

    void makeReady(Thread& t);
    void resume(Thread& t);
    void suspend(Thread& t);
    void park(Thread& t);
    bool stopsForCancel(const Thread& t) const;

    void resumeReady();
    void pump(int maxMs);
    template <class Done>
    void turn(int maxMs, Done done);
    void cancelAll();

    std::array<Thread, kMaxThreads + 1> threads_;
    std::deque<Thread*> ready_;
    // Null while the main context has control; waits use this to choose between parking and
    // running turns.
    Thread* running_ = nullptr;
    IdlePump idlePump_;
    EventPump* pump_ = &idlePump_;
    // True while processEvents runs: waits are refused, and a thread that becomes ready wakes the
    // pump.
    bool inPump_ = false;
    ErrorReporter reporter_;
    // Bounds of the main context's stack, refreshed on each arrival on a fiber and needed for the
    // switch back.
    const void* mainStackBottom_ = nullptr;
    std::size_t mainStackSize_ = 0;
    std::thread::id owner_ = std::this_thread::get_id();
};

// --- threads -------------------------------------------------------------------------------

bool Scheduler::exists(int number) const {
    // Thread 1 exists even without a fiber, so events can be queued for it before runScheduler.
    if (number == 1) return true;
    return number > 1 && number <= kMaxThreads && hasFiber(threads_[number]);
}

bool Scheduler::anyFiber() const {
    for (int n = 1; n <= kMaxThreads; ++n)
        if (hasFiber(threads_[n])) return true;
    return false;
}

int Scheduler::threadCount() const {
    int count = 1;
    for (int n = 2; n <= kMaxThreads; ++n)
        if (hasFiber(threads_[n])) ++count;
    return count;
}

int Scheduler::start(Procedure p, std::size_t stackBytes) {
    checkOwnerThread();
    if (!p) return 0;
    for (int n = 2; n <= kMaxThreads; ++n) {
        Thread& t = threads_[n];
        if (hasFiber(t)) continue;
        t.procedure = std::move(p);
        t.context = std::make_unique<ThreadContext>();
        if (!launch(t, stackBytes)) {
            // A failed launch leaves the state Free, so the number can be taken again.
            t.context.reset();
            return 0;
        }
        return n;
    }
    return 0;
}

// Creates the fiber and queues it. The lambda does not start until the first resume, so the fields
// set below are in place before any of it runs.
bool Scheduler::launch(Thread& t, std::size_t stackBytes) {
    try {
        t.fiber = bctx::fiber(std::allocator_arg, detail::GuardedStack(stackBytes, &t.stack),
                              [this, &t](bctx::fiber&& back) {
                                  // Stored first, because every later switch out of this fiber
                                  // goes through t.back.
                                  t.back = std::move(back);
                                  detail::finishSwitch(nullptr, &mainStackBottom_,
                                                       &mainStackSize_);
                                  entry(t);
                                  detail::startSwitch(nullptr, mainStackBottom_, mainStackSize_);
                                  // Ends the fiber and switches to the main context, where resume
                                  // then finds an empty handle.
                                  return std::move(t.back);
                              });
    } catch (const std::exception&) {
        t.procedure = nullptr;
        return false;
    }
    t.cancelled = false;
    t.procedureDone = false;
    t.exceptions = {};
    t.fakeStack = nullptr;
    t.state = State::Ready;
    ready_.push_back(&t);
    if (inPump_) pump_->wakeUp();
    return true;
}

// Runs on the thread's own fiber; nothing thrown leaves it, apart from the library's forced
// unwind, which must reach the fiber's base.
void Scheduler::entry(Thread& t) {
    // Keeps a copy of the text, since the exception is gone by the time report runs.
    std::string failure;
    bool failed = false;
    // A thread cancelled before its first run skips its procedure but still goes through the
    // clean-up below.
    if (!t.cancelled) {
        try {
            t.procedure();
        } catch (const ThreadCancelled&) {
        } catch (const bctx::detail::forced_unwind&) {
            throw;
        } catch (const std::exception& e) {
            failed = true;
            failure = e.what();
        } catch (...) {
            failed = true;
            failure = "unknown exception";
        }
    }
    // Set before the report and the destructors, because a cancelled thread's waits in them must
    // not throw.
    t.procedureDone = true;
    if (failed) report(t.number, failure);
    // The procedure's captures and the thread's globals die here, on their own thread.
    t.procedure = nullptr;
    // Comes last so that captures destroyed just before can still reach per-thread objects.
    t.context.reset();
}

// A failure in the reporter is swallowed so that the thread's clean-up still takes place.
void Scheduler::report(int number, std::string_view what) {
    try {
        if (reporter_)
            reporter_(number, what);
        else
            std::cerr << "program thread " << number << " ended by an exception: " << what
                      << '\n';
    } catch (const bctx::detail::forced_unwind&) {
        throw;
    } catch (...) {
    }
}

// Main context, after a thread's fiber has returned for good.
void Scheduler::retire(Thread& t) {
    t.state = State::Free;
    // Events never taken are dropped, or the next thread with this number would receive them.
    t.events.clear();
    t.cancelled = false;
    t.procedureDone = false;
    t.wantsEvent = false;
    t.hasDeadline = false;
}

// --- switching -----------------------------------------------------------------------------

void Scheduler::makeReady(Thread& t) {
    // A Ready thread is already queued, and a second entry would resume it twice.
    if (t.state != State::Waiting) return;
    t.state = State::Ready;
    ready_.push_back(&t);
    if (inPump_) pump_->wakeUp();
}

// The only place where a fiber is resumed: the main context, from its ready list.
void Scheduler::resume(Thread& t) {
    assert(running_ == nullptr && t.state == State::Ready);
    t.state = State::Running;
    running_ = &t;
    ThreadContext* const mainCtx =
        ThreadContext::makeCurrent(t.context ? t.context.get() : &ThreadContext::mainThread());
    // The main context may itself be handling an exception, as when pump runs the threads to their
    // end in its catch block. Its state is set aside here and put back after the switch.
    const detail::ExceptionState mainExceptions = detail::swapExceptionState(t.exceptions);
    void* fakeStack = nullptr;
    detail::startSwitch(&fakeStack, t.stack.bottom, t.stack.size);
    // Comes back when the fiber suspends or ends. Resuming consumes the handle, so the returned
    // one must be kept for the next time.
    t.fiber = std::move(t.fiber).resume();
    detail::finishSwitch(fakeStack, nullptr, nullptr);
    t.exceptions = detail::swapExceptionState(mainExceptions);
    ThreadContext::makeCurrent(mainCtx);
    running_ = nullptr;
    if (!t.fiber) retire(t);
}

std::atomic<void (*)()> beforeWait{nullptr};
void tellBeforeWait() {
    if (auto hook = beforeWait.load()) hook();
}

// Fiber side: back to the main context, until it resumes this fiber again.
void Scheduler::suspend(Thread& t) {
    // Called before the switch, so the hook still runs with this thread's context and exception
    // state.
    tellBeforeWait();
    detail::startSwitch(&t.fakeStack, mainStackBottom_, mainStackSize_);
    t.back = std::move(t.back).resume();
    detail::finishSwitch(t.fakeStack, &mainStackBottom_, &mainStackSize_);
}

// The caller sets wantsEvent or a deadline first; with neither, only a cancel would wake the
// thread.
void Scheduler::park(Thread& t) {
    t.state = State::Waiting;
    suspend(t);
}

// A cancelled thread throws from its waits while its procedure runs normally; while it
// unwinds or after its procedure has returned its waits just return.
bool Scheduler::stopsForCancel(const Thread& t) const {
    if (!t.cancelled) return false;
    // Throwing out of a destructor during unwinding would terminate the program, hence the count.
    // It covers this thread alone because resume swaps the exception state.
    if (!t.procedureDone && std::uncaught_exceptions() == 0) throw ThreadCancelled{};
    return true;
}

// --- the main context ----------------------------------------------------------------------

void Scheduler::refuseInPump(const char* what) const {
    if (inPump_)
        throw std::logic_error(std::string(what) + ": not allowed in an event pump callback");
}

void Scheduler::mainContextWait() {
    checkOwnerThread();
    refuseInPump("wait");
    if (hasFiber(threads_[1]))
        throw std::logic_error("wait on the main context while the main thread runs on a fiber");
    // Fibers reach the hook through suspend; the main context never suspends, so it is called
    // here, once per wait.
    tellBeforeWait();
}

void Scheduler::resumeReady() {
    const Clock::time_point now = Clock::now();
    // Threads found due in the same round are queued by number, not by deadline.
    for (int n = 1; n <= kMaxThreads; ++n) {
        Thread& t = threads_[n];
        if (t.state == State::Waiting && t.hasDeadline && t.deadline <= now) makeReady(t);
    }
    // Threads made ready meanwhile wait for the next turn, after the pump has had its go.
    for (std::size_t n = ready_.size(); n > 0 && !ready_.empty(); --n) {
        Thread* t = ready_.front();
        // Removed before the switch, because the fiber may queue itself again by yielding.
        ready_.pop_front();
        resume(*t);
    }
}

void Scheduler::pump(int maxMs) {
    if (!ready_.empty()) {
        // With a thread ready, the pump may only handle what is pending, not wait.
        maxMs = 0;
    } else {
        const Clock::time_point now = Clock::now();
        for (int n = 1; n <= kMaxThreads; ++n) {
            const Thread& t = threads_[n];
            if (t.state != State::Waiting || !t.hasDeadline) continue;
            const int ms = millisecondsUntil(t.deadline, now);
            // A negative maxMs is no limit, so the first deadline replaces it and later ones can
            // only shorten it: -1 with deadlines in 40 and 15 ms gives 15.
            if (maxMs < 0 || ms < maxMs) maxMs = ms;
        }
    }
    inPump_ = true;
    try {
        pump_->processEvents(maxMs);
    } catch (...) {
        // The loop is broken: end every thread before the failure goes on.
        inPump_ = false;
        // Every existing fiber is now in the ready list and its waits no longer park, so the loop
        // below needs no pump.
        cancelAll();
        while (!ready_.empty()) resumeReady();
        throw;
    }
    inPump_ = false;
}

// One round: due timers, every ready fiber once, then the window events, waiting at most maxMs
// (negative: as long as nothing is due) unless done() already holds.
template <class Done>
void Scheduler::turn(int maxMs, Done done) {
    resumeReady();
    // done is asked after the fibers have run, since one of them may just have met the condition.
    pump(done() ? 0 : maxMs);
}

// Skips thread 1 when it has no fiber; cancelling it would make the main context's own waits
// throw.
void Scheduler::cancelAll() {
    for (int n = 1; n <= kMaxThreads; ++n)
        if (hasFiber(threads_[n])) cancel(n);
}

void Scheduler::run(Procedure main) {
    checkOwnerThread();
    if (running_) throw std::logic_error("runScheduler: not on the main context");
    refuseInPump("runScheduler");
    Thread& first = threads_[1];
    // Noted before main is moved from, after which testing it would tell nothing.
    const bool withMain = static_cast<bool>(main);
    if (withMain) {
        if (hasFiber(first)) throw std::logic_error("runScheduler: the main thread runs already");
        first.procedure = std::move(main);
        if (!launch(first, 0)) throw std::runtime_error("runScheduler: no stack for the main thread");
    }
    bool othersCancelled = false;
    while (anyFiber()) {
        resumeReady();
        // Tested before pumping, so that the others are cancelled before the pump can wait on
        // their behalf.
        if (withMain && !othersCancelled && !hasFiber(first)) {
            cancelAll();
            othersCancelled = true;
        }
        // If the last fiber ended in this round, an unlimited wait would have no thread left to
        // end it.
        if (anyFiber()) pump(-1);
    }
}

// --- waits ---------------------------------------------------------------------------------

void Scheduler::waitForEvent() {
    Thread& t = current();
    if (!running_) mainContextWait();
    if (running_) {
        // The cancel test comes first, so a cancelled thread stops here even with events queued.
        while (!stopsForCancel(t) && t.events.empty()) {
            t.wantsEvent = true;
            park(t);
            t.wantsEvent = false;
        }
        return;
    }
    // The main context cannot park; it runs turns until a fiber or a pump callback posts to thread
    // 1 or cancels it.
    while (!stopsForCancel(t) && t.events.empty())
        turn(-1, [&t] { return t.cancelled || !t.events.empty(); });
}

void Scheduler::yield() {
    Thread& t = current();
    if (!running_) mainContextWait();
    if (stopsForCancel(t)) return;
    if (running_) {
        // Queued directly, as makeReady accepts only waiting threads. It goes behind those already
        // ready, so they run first.
        t.state = State::Ready;
        ready_.push_back(&t);
        suspend(t);
        return;
    }
    turn(0, [] { return true; });
}

void Scheduler::sleepFor(int h) {
    Thread& t = current();
    // Fixed once, so that extra wake-ups do not lengthen the sleep.
    const Clock::time_point until = Clock::now() + hundredths(h);
    if (!running_) mainContextWait();
    if (running_) {
        while (!stopsForCancel(t) && Clock::now() < until) {
            t.hasDeadline = true;
            t.deadline = until;
            park(t);
            t.hasDeadline = false;
        }
        return;
    }
    // The limit is worked out anew each turn: if a 2500 ms sleep is interrupted after 900 ms, the
    // next turn may wait 1600.
    for (Clock::time_point now; !stopsForCancel(t) && (now = Clock::now()) < until;)
        turn(millisecondsUntil(until, now), [&t] { return t.cancelled; });
}

bool Scheduler::waitUntil(const std::function<bool()>& ready, int timeout, int poll) {
    Thread& t = current();
    const bool limited = timeout >= 0;
    // A negative timeout becomes zero here, and until is then not used.
    const Clock::time_point until = Clock::now() + hundredths(timeout);
    // At least one hundredth, so that a poll of 0 does not become a busy loop.
    const Clock::duration step = hundredths(std::max(poll, 1));
    if (!running_) mainContextWait();
    for (;;) {
        // A cancelled thread that may not throw gets the condition's present value without
        // waiting.
        if (stopsForCancel(t)) return ready();
        if (ready()) return true;
        const Clock::time_point now = Clock::now();
        // Comes after the condition, so a timeout of 0 still tests once and success at the limit
        // counts.
        if (limited && now >= until) return false;
        // Cuts the last step at the limit: timeout 5 and poll 2 test at about 0, 20, 40 and 50 ms.
        const Clock::time_point next = limited ? std::min(now + step, until) : now + step;
        if (running_) {
            t.hasDeadline = true;
            t.deadline = next;
            park(t);
            t.hasDeadline = false;
        } else {
            turn(millisecondsUntil(next, now), [&t] { return t.cancelled; });
        }
    }
}

// --- queueing ------------------------------------------------------------------------------

bool Scheduler::post(const Event& e, int number) {
    checkOwnerThread();
    if (number == 0) number = currentThread();
    if (!exists(number)) return false;
    Thread& t = threads_[number];
    t.events.push_back(e);
    if (t.wantsEvent) makeReady(t);
    // Without a fiber, thread 1 may be waiting inside the pump, where the ready list cannot reach
    // it.
    if (number == 1 && !hasFiber(t)) pump_->wakeUp();
    return true;
}

// Does not wait or look at the cancel flag; an empty queue gives nullopt.
std::optional<Event> Scheduler::takeEvent() {
    Thread& t = current();
    if (t.events.empty()) return std::nullopt;
    Event e = t.events.front();
    t.events.pop_front();
    return e;
}

bool Scheduler::cancel(int number) {
    checkOwnerThread();
    if (!exists(number)) return false;
    Thread& t = threads_[number];
    // The flag is enough for a running or ready thread, which meets it at its next wait. A parked
    // one must also be queued, whatever it waits for.
    t.cancelled = true;
    makeReady(t);
    if (number == 1 && !hasFiber(t)) pump_->wakeUp();
    return true;
}

// Refused during a callback, since the pump being replaced would still be running.
void Scheduler::setEventPump(EventPump* pump) {
    refuseInPump("setEventPump");
    pump_ = pump ? pump : &idlePump_;
}

// Never destroyed: a fiber still suspended at exit must not be unwound by a static destructor.
Scheduler& scheduler() {
    static Scheduler* const s = new Scheduler;
    return *s;
}

}  // namespace

int start(Procedure p, std::size_t stackBytes) {
    return scheduler().start(std::move(p), stackBytes);
}
int currentThread() {
    return scheduler().currentThread();
}
int threadCount() {
    return scheduler().threadCount();
}
// The event's extra words stay zero.
bool post(int event, int control, int thread) {
    return scheduler().post(Event{event, control}, thread);
}
bool post(const Event& e, int thread) {
    return scheduler().post(e, thread);
}
std::optional<Event> takeEvent() {
    return scheduler().takeEvent();
}
void waitForEvent() {
    scheduler().waitForEvent();
}
// Does not go through scheduler(), so setting the hook does not create the scheduler or fix its
// owner thread.
void setBeforeWait(void (*hook)()) { beforeWait = hook; }

void yield() {
    scheduler().yield();
}
void sleepFor(int hundredths) {
    scheduler().sleepFor(hundredths);
}
bool waitUntil(const std::function<bool()>& ready, int timeoutHundredths, int pollHundredths) {
    return scheduler().waitUntil(ready, timeoutHundredths, pollHundredths);
}
bool cancel(int thread) {
    return scheduler().cancel(thread);
}
void setErrorReporter(ErrorReporter reporter) {
    scheduler().setErrorReporter(std::move(reporter));
}
void setEventPump(EventPump* pump) {
    scheduler().setEventPump(pump);
}
void runScheduler(Procedure main) {
    scheduler().run(std::move(main));
}

}  // namespace rt
