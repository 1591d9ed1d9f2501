#pragma once
// Program threads.
//
// A program thread is a fiber on the main (GUI) OS thread. Exactly one program thread runs
// program code at a time; it runs until it waits (window loop, dialog, message box, timer, lock
// or transaction wait), and only then may another run. This scheduler is the only code that
// switches stacks.
//
// Design:
// - The main context is the main OS thread's own stack. runScheduler(main) runs the main
//   procedure as program thread 1 on a fiber, and the main context itself only schedules: it
//   resumes the ready fibers in the order they became ready, fires timers, and, when no fiber
//   is ready, lets the EventPump handle window events until something wakes a fiber. Only the
//   main context resumes fibers, and every resume goes through its ready list; posting,
//   cancelling and starting only queue.
// - A wait parks the current fiber and returns to the main context. Code that runs on the main
//   context outside runScheduler (start-up before it, tests) counts as thread 1; its waits run
//   scheduler turns themselves until their condition holds. Callbacks of the EventPump must not
//   wait, nor may the main context while runScheduler(main) runs (std::logic_error).
// - Never run a nested event loop on a program thread (a modal exec()): show the window and
//   wait with waitForEvent(). A fiber that parked inside a nested loop would leave that loop on
//   its stack while the main context pumps.
// - Starting: start() queues the new thread; it first runs when its starter next waits. Numbers
//   2..64 (at most 63 threads besides the main one); the lowest free number is taken, so
//   numbers are reused once a thread has ended. The stack size is advisory: every fiber gets a
//   guarded stack of at least 512 KiB.
// - Each program thread has its own rt::ThreadContext (per_thread.h), current while it runs.
//   Thread 1 uses ThreadContext::mainThread(); a started thread gets a fresh one, destroyed on
//   the thread itself when its procedure has returned.
// - Cancel: cancel(n) wakes thread n; its current or next wait throws rt::ThreadCancelled,
//   which unwinds its stack (destructors run) and ends it quietly. A suspended fiber is never
//   destroyed. Once cancelled, a thread's waits return at once instead of throwing while an
//   exception is in flight on it or after its procedure has returned, so a destructor may wait.
//   ThreadCancelled is not a std::exception: catch (const std::exception&) does not stop it.
// - An exception escaping a procedure is caught at the fiber's entry and handed to the error
//   reporter (default: standard error); the thread then ends and the others go on.
// - When the main procedure returns, runScheduler cancels the remaining threads, runs them to
//   their end and returns.
//
// Everything here is for the main OS thread only.

#include "platform/thread/event_pump.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace rt {

using Procedure = std::function<void()>;

inline constexpr int kMaxThreads = 64;  // the main thread and 63 started ones

// Thrown from a wait of a cancelled thread. Let it pass: the thread ends where it is caught at
// the thread's entry.
struct ThreadCancelled {};

struct Event {
    int event = 0;
    int control = 0;
    int a = 0, b = 0, c = 0, d = 0;  // extra words for the window layer
};

// Starts p on a new program thread and goes on at once. Returns the thread's number, or 0 when
// 63 threads already run besides the main one (or p is empty, or no stack could be had).
int start(Procedure p, std::size_t stackBytes = 0);

// Number of the program thread that runs now: 1 for the main thread, 2..64 for started ones.
int currentThread();

// Number of program threads alive, the main one included.
int threadCount();

// Queues an event for thread (0: the current thread) and wakes it if it waits for events.
// False when no thread has that number.
bool post(int event, int control, int thread = 0);
bool post(const Event& e, int thread = 0);

// The current thread's oldest queued event, removed from its queue.
std::optional<Event> takeEvent();

// Parks the current thread until an event is queued for it (returns at once if one is).
void waitForEvent();

// Lets every other ready thread run once, and the window events be handled once.
void yield();

// Called on a program thread each time it is about to let the others run (every wait above,
// window loops and message boxes included): the store ends the thread's read transactions.
void setBeforeWait(void (*hook)());

// Parks the current thread for the given hundredths of a second (none: returns at once); the
// others run meanwhile.
void sleepFor(int hundredths);

// Parks the current thread until ready() holds, testing it on this thread every pollHundredths
// (for locks held by other stations nothing else tells); true once it holds, false when
// timeoutHundredths (negative: no limit) passed first.
inline constexpr int kNoTimeout = -1;
bool waitUntil(const std::function<bool()>& ready, int timeoutHundredths = kNoTimeout,
               int pollHundredths = 1);

// Asks thread to end (see Cancel above). False when no thread has that number.
bool cancel(int thread);

// Receives a failure that ended a thread: its number and a text about the exception.
using ErrorReporter = std::function<void(int thread, std::string_view what)>;
// Null restores the default, which writes to standard error.
void setErrorReporter(ErrorReporter reporter);

// Plugs the window layer's loop in (not owned; null restores the built-in IdlePump).
void setEventPump(EventPump* pump);

// Main context only. Runs main (if given) as thread 1 and schedules until it has returned and
// every other thread has ended; without main, until every started thread has ended. If the
// pump throws, every thread is cancelled and run to its end before the exception goes on.
void runScheduler(Procedure main = {});

}  // namespace rt
