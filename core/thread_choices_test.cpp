#include "core/thread_choices.h"

#include "platform/thread/scheduler.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Each program thread starts on warehouse 1 and price column 0 and keeps its own choices.
TEST(ThreadChoices, EveryThreadStartsFreshAndKeepsItsOwn) {
    rt::Long seen[2][2] = {};
    rt::start([&] {
        seen[0][0] = No_Quelt(), seen[0][1] = PriceNo();
        No_Quelt() = 5, PriceNo() = 3;
        rt::yield();
        EXPECT_EQ(No_Quelt(), 5);
        EXPECT_EQ(PriceNo(), 3);
    });
    rt::start([&] { seen[1][0] = No_Quelt(), seen[1][1] = PriceNo(); });
    rt::runScheduler();
    for (auto& s : seen) {
        EXPECT_EQ(s[0], 1);
        EXPECT_EQ(s[1], 0);
    }
}

}  // namespace
}  // namespace core
