/*
 * Switches contexts by hand to check that each keeps its own Counters, zeroed on first use.
 */
#include "platform/thread/per_thread.h"

#include <gtest/gtest.h>

namespace {

struct Counters {
    int requestCode;
    int uses[4];
};

TEST(PerThread, EachContextHasItsOwnZeroedBlock) {
    rt::perThread<Counters>().requestCode = 4;
    rt::ThreadContext other;
    rt::ThreadContext* main = rt::ThreadContext::makeCurrent(&other);
    EXPECT_EQ(rt::perThread<Counters>().requestCode, 0);
    EXPECT_EQ(rt::perThread<Counters>().uses[3], 0);
    rt::perThread<Counters>().requestCode = 1;
    // Restored before other is destroyed, so the current context never dangles.
    rt::ThreadContext::makeCurrent(main);
    EXPECT_EQ(rt::perThread<Counters>().requestCode, 4);
}

}  // namespace
