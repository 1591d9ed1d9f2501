/*
 * Checks the rebuild of the three totals, and the read that follows it, against operations seeded
 * by the fixture. The totals lie in KAS beside the operations, as the records with ID 1, 2 and 3.
 * The fixture stores totals that match no sum of its operations, so each test can tell rebuilt
 * values from untouched ones.
 */
#include "cash/engine/cash_totals.h"

#include "cash/cash_test_util.h"
#include "platform/store/wait_hook.h"

namespace cash::testing {
namespace {

using Totals = std::array<std::string, 3>;

class CashTotalsTest : public CashTest {
protected:
    void SetUp() override {
        CashTest::SetUp();
        // Kind 0 sums to 1000 - 250.50 + 12.34 = 761.84 and kind 1 to 300 - 0.01 = 299.99,
        // together 1061.83.
        operation(10, 0, "1000", 1, 200);
        operation(11, 0, "-250.50", 200, 1);
        operation(12, 1, "300", 1, 300);
        operation(13, 1, "-0.01", 300, 1);
        operation(14, 0, "12.34", 1, 200);
        setTotal(1, "5");
        setTotal(2, "-7");
        setTotal(3, "999");
    }
};

// After the rebuild each total is the sum of its kind and the total of all is both of them.
TEST_F(CashTotalsTest, TheRebuildSumsEveryOperationByKind) {
    CashTotals rebuilt;
    const Result o = rebuildCashTotals(&rebuilt);
    ASSERT_TRUE(o.done()) << rt::toUtf8(o.text);
    EXPECT_EQ(totals(), (Totals{"761.84", "299.99", "1061.83"}));
    EXPECT_EQ(rebuilt.all, rebuilt.cash + rebuilt.nonCash);
    CashTotals read;
    ASSERT_TRUE(readCashTotals(read).done());
    EXPECT_EQ(read.cash, dec("761.84"));
    EXPECT_EQ(read.ofKind(1), dec("299.99"));
    EXPECT_EQ(read.all, read.cash + read.nonCash);
}

TEST_F(CashTotalsTest, ARebuildThatCannotWriteEveryTotalWritesNone) {
    {
        // Total 3 is erased while 1 and 2 stay, so a rebuild that kept part of its work would show
        // in the 5 and -7 checked below.
        core::FileUse use{KAS};
        KAS->ID = 3;
        ASSERT_EQ(KAS.get("BY_ID"), 0);
        ASSERT_EQ(KAS.erase(), 0);
    }
    const Result o = rebuildCashTotals();
    EXPECT_EQ(o.why, Refusal::Failed);
    EXPECT_NE(o.text.find(core::Kas_File), std::string::npos) << rt::toUtf8(o.text);
    EXPECT_EQ(Decimal(stored(KAS, 1).Many), Decimal(5));
    EXPECT_EQ(Decimal(stored(KAS, 2).Many), Decimal(-7));
    CashTotals read;
    EXPECT_EQ(readCashTotals(read).why, Refusal::Failed);
}

TEST_F(CashTotalsTest, ARebuildWaitsFiveSecondsForTheLockOfAnotherStation) {
    std::chrono::milliseconds waited{0};
    // The test sums the waits reported to the hook instead of reading a clock.
    rt::store::setWaitHook([&](std::chrono::milliseconds ms) { waited += ms; });
    bool held = false, release = false;
    rt::start([&] {
        core::FileUse use{KAS};
        held = KAS.lock() == 0;
        // The lock is kept until the rebuild has returned, so its wait has to run out.
        rt::waitUntil([&] { return release; });
    });
    Result o;
    rt::start([&] {
        rt::waitUntil([&] { return held; });
        o = rebuildCashTotals();
        release = true;
    });
    rt::runScheduler();
    EXPECT_EQ(o.why, Refusal::Busy);
    EXPECT_EQ(rt::toUtf8(o.text), "Не могу захватить файл кассовых операций для обработки.\nОперация прекращена.");
    EXPECT_EQ(waited, std::chrono::seconds(5));
    EXPECT_EQ(totals(), (Totals{"5.00", "-7.00", "999.00"}));
}

}  // namespace
}  // namespace cash::testing
