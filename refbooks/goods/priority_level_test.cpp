/*
 * Runs the level change by its registered name against stored priorities and checks the levels
 * left in the file. One test covers the arithmetic and its lower limit, the other a file that
 * stays locked. Both go through change(), which positions the ACC buffer first, because the
 * procedure changes whatever record is current.
 */
#include "refbooks/goods/priority_level.h"

#include "platform/store/wait_hook.h"
#include "refbooks/goods/goods_test_util.h"

namespace refbooks::testing {
namespace {

using core::DisposalPriority;

class PriorityLevelTest : public GoodsTest {
protected:
    // Change:ACC by name on the entry of the level, read as the priority list reads it.
    Long change(Long level, Long direction) {
        // The lambda copies the shared pointer, so the result outlives either side; -1 remains
        // when the procedure never gets as far as answering.
        auto response = std::make_shared<Long>(-1);
        rt::start([=] {
            core::FileUse use{core::ACC};
            core::ACC.clear();
            core::ACC->ID = 30;
            core::ACC->NO = level;
            core::ACC.get("BY_ACC");
            core::RequestCode() = direction;
            core::callNamed("Change:ACC");
            *response = core::ResponseCode();
        });
        ui->settle();
        return *response;
    }
    std::vector<Long> levels() {
        std::vector<Long> out;
        for (const DisposalPriority& p : stored(core::ACC)) out.push_back(p.NO);
        return out;
    }
};

TEST_F(PriorityLevelTest, OnlyTheEntryMovesAndNeverBelowOne) {
    struct Case {
        Long level, direction;
        std::vector<Long> after;
    } cases[] = {
        {3, 1, {1, 4, 4}},  // shares level 4 with the other entry
        {1, 0, {1, 3, 4}},
        {3, 0, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        {
            // Each case starts from an empty file, otherwise the levels written by the case before
            // would appear in the comparison.
            core::FileUse use{core::ACC};
            ASSERT_EQ(core::ACC.empty(), 0);
        }
        addPriority(30, 1, 100, 10);
        addPriority(30, 3, 200, 20);
        addPriority(30, 4, 300, 30);
        EXPECT_EQ(change(c.level, c.direction), Response::Completed);
        EXPECT_EQ(levels(), c.after) << c.level << " " << c.direction;
    }
    EXPECT_FALSE(ui->isOpen("Смена текущей очередности"_cp));
}

TEST_F(PriorityLevelTest, AFileLockedElsewhereEndsTheProgramAfterElevenAttempts) {
    addPriority(30, 1, 100, 10);
    int waits = 0;
    rt::store::setWaitHook([&](std::chrono::milliseconds) { ++waits; });
    core::FileUse use{core::ACC};
    // The test holds the lock itself for the whole of change(), so every attempt inside the
    // procedure finds the file taken.
    ASSERT_EQ(core::ACC.lock(), 0);
    change(1, 1);
    ASSERT_EQ(halts.size(), 1u);
    EXPECT_EQ(halts[0], (core::testing::Halt{1, std::string("Не могу получить управление файлом ACC. Обратитесь к администратору."_cp)}));
    // Only a lower bound is checked, which leaves open how many separate waits make up one round.
    EXPECT_GT(waits, 11);
    core::ACC.unlock();
    EXPECT_EQ(levels(), (std::vector<Long>{1}));
}

}  // namespace
}  // namespace refbooks::testing
