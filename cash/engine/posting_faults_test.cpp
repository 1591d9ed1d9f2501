// The cash postings under a failing disk: a write or sync failing at any position leaves
// every file as it was and refuses the posting; once the disk is free it posts once.

#include "cash/engine/operation_writes.h"
#include "cash/engine/posting.h"

#include <functional>

#include "cash/cash_test_util.h"
#include "platform/store/fault_test_util.h"

namespace cash::testing {
namespace {

// The operation every test starts from, and the client who pays it.
constexpr Long kOp = 11, kPayer = 200;

// Each test hands run() one posting and the state expected once it has gone through; lay()
// rebuilds the same starting files, so the expected figures do not depend on an earlier attempt.
class PostingFaultsTest : public CashTest {
protected:
    void TearDown() override {
        // Cleared before the base class tears down, so that its own file work cannot meet a fault
        // still armed.
        rt::store::faults::clear();
        CashTest::TearDown();
    }
    // The running totals at 0, operation 11 (an income of 1000 from client 200, unposted),
    // and the client owing 1500.
    void lay() {
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&KAS, &CLI, &OOP}) {
            core::FileUse use{*f};
            f->empty();
        }
        // The totals live in KAS beside the operations, so the file holds 4 records once operation
        // 11 is laid.
        for (Long id = 1; id <= 3; ++id) {
            core::CashOperation t{};
            t.ID = id;
            add(KAS, t);
        }
        clientWith(kPayer, "Бета"_cp, {{2, "1500"}, {6, "1500"}});
        op = operation(kOp, 0, "1000", 1, kPayer);
    }
    void run(const std::function<Result()>& post, const std::function<void(const std::string&)>& once) {
        rt::store::testing::atEveryWritePosition(dir, core::DBPassword, {
            .lay = [&] { lay(); },
            .post = [&] {
                const Result r = post();
                // Checked after a refusal as well as after a success: neither may leave the
                // transaction open.
                EXPECT_FALSE(rt::store::inTransaction());
                return rt::store::testing::Posted{r.done(), r.text};
            },
            .once = once,
        });
    }

    core::CashOperation op{};
};

TEST_F(PostingFaultsTest, APostingToTheCountersIsAllOrNothingAtEveryWrite) {
    run([&] { return postCashOperation(op); },
        [&](const std::string& where) {
            EXPECT_EQ(stored(KAS, kOp).Prov, 1) << where;
            // The list counts from 0: [2] is counter 3, raised by the 1000, and [1] is counter 2,
            // 1500 - 1000 = 500.
            EXPECT_EQ(counters(kPayer)[2], "1000.00") << where;
            EXPECT_EQ(counters(kPayer)[1], "500.00") << where;
        });
}

TEST_F(PostingFaultsTest, AnOperationAddedIsAllOrNothingAtEveryWrite) {
    run([&] {
            core::CashOperation added = op;
            // Number 11 is taken by the laid operation.
            added.ID = 12;
            return insertCashOperation(added);
        },
        [&](const std::string& where) {
            EXPECT_EQ(records(KAS), 5) << where;
            EXPECT_EQ(totals()[2], "1000.00") << where;
        });
}

TEST_F(PostingFaultsTest, AnOperationChangedOrDeletedIsAllOrNothingAtEveryWrite) {
    run([&] {
            core::CashOperation edited = op;
            edited.Many = dec("700");
            return changeCashOperation(op, edited);
        },
        [&](const std::string& where) {
            EXPECT_EQ(Decimal(stored(KAS, kOp).Many).toString(), "700.00") << where;
            // Only the difference reaches the total: 700 - 1000 = -300, since the totals were laid
            // at 0 without counting operation 11.
            EXPECT_EQ(totals()[2], "-300.00") << where;
        });
    // The files are laid anew here, so the deletion takes off the full 1000 and not the 700 of the
    // run above.
    run([&] { return deleteCashOperation(op); },
        [&](const std::string& where) {
            EXPECT_EQ(records(KAS), 3) << where;
            EXPECT_EQ(totals()[2], "-1000.00") << where;
        });
}

}  // namespace
}  // namespace cash::testing
