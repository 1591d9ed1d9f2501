/*
 * Checks that the C++ runtime's record of caught and in-flight exceptions follows each program
 * thread across fiber switches. Each test queues two threads from the main context, lets
 * rt::runScheduler interleave them through their yields and compares the recorded values once both
 * have ended.
 */
#include "platform/thread/exception_state.h"

#include "platform/thread/scheduler.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace {

// Rethrows the exception being handled to read its text, or gives "none" outside a handler. A type
// not derived from std::exception would escape.
std::string handled() {
    try {
        if (std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
        return "none";
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Two threads switch while each handles its own exception: each must still see its own.
TEST(ExceptionStateAcrossSwitches, EachThreadHandlesItsOwnException) {
    std::string first, second, firstAfter, secondAfter;
    rt::start([&] {
        try {
            throw std::runtime_error("first");
        } catch (...) {
            // The first yield lets the second thread enter its handler, the next lets it leave and
            // end.
            rt::yield();
            rt::yield();
            first = handled();
        }
        firstAfter = handled();
    });
    rt::start([&] {
        try {
            throw std::runtime_error("second");
        } catch (...) {
            rt::yield();
            second = handled();
        }
        secondAfter = handled();
    });
    rt::runScheduler();
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second, "second");
    EXPECT_EQ(firstAfter, "none");
    EXPECT_EQ(secondAfter, "none");
    EXPECT_EQ(handled(), "none");
    EXPECT_EQ(std::uncaught_exceptions(), 0);
}

// One thread switches away while its exception is in flight; the other must not count it.
TEST(ExceptionStateAcrossSwitches, ExceptionsInFlightStayWithTheirThread) {
    int duringUnwind = -1, other = -1, otherInCatch = -1;
    struct SwitchOnUnwind {
        int* seen;
        ~SwitchOnUnwind() {
            // Runs while throw 1 unwinds, so the switch happens with one exception uncaught.
            rt::yield();
            *seen = std::uncaught_exceptions();
        }
    };
    rt::start([&] {
        try {
            SwitchOnUnwind s{&duringUnwind};
            throw 1;
        } catch (int) {
        }
    });
    rt::start([&] {
        // The first thread is suspended in its destructor now; a shared count would give 1.
        other = std::uncaught_exceptions();
        try {
            throw 2;
        } catch (int) {
            rt::yield();
            otherInCatch = std::uncaught_exceptions();
        }
    });
    rt::runScheduler();
    EXPECT_EQ(duringUnwind, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(otherInCatch, 0);
}

}  // namespace
