// The counter under a failing disk: nothing of a failed step stays, and no step is tried
// again in a transaction that has failed.

#include "core/data/new_id.h"

#include "core/data/data_test_util.h"
#include "core/data/records.h"
#include "platform/errors/error_state.h"
#include "platform/store/fault_test_util.h"

namespace core::testing {
namespace {

using rt::store::faults::Plan;

class NewIdFaultsTest : public DataTest {
protected:
    void TearDown() override {
        rt::store::faults::clear();
        DataTest::TearDown();
    }
    std::vector<std::pair<std::string, Long>> counters() {
        std::vector<std::pair<std::string, Long>> out;
        EXPECT_EQ(IDAUTO.open(), 0);
        IDAUTO.setOrder("BY_NAME");
        while (IDAUTO.next() == 0) out.emplace_back(IDAUTO->NAME_FILE.clip(), IDAUTO->ID);
        IDAUTO.close();
        return out;
    }
    Plan full(int at, int times = -1) { return {.folder = dir.string(), .at = at, .times = times, .code = SQLITE_FULL}; }
};

TEST_F(NewIdFaultsTest, ACounterStepIsAllOrNothingAtEveryWrite) {
    rt::store::testing::atEveryWritePosition(dir, DBPassword, {
        .lay = [&] {
            std::filesystem::remove(IDAUTO_file);
            ASSERT_EQ(GetNewID(STV), 10);
        },
        .post = [&] {
            EXPECT_EQ(IDAUTO.open(), 0);
            Long id = 0;
            const int rc = nextCounterValue("Stv", id);
            rt::store::testing::Posted r{rc == 0, rc ? rt::errorText() : std::string()};
            IDAUTO.close();
            if (rc == 0) {
                EXPECT_EQ(id, 11);
            }
            return r;
        },
        .once = [&](const std::string& where) {
            EXPECT_EQ(counters(), (std::vector<std::pair<std::string, Long>>{{"Stv", 11}})) << where;
        },
    });
}

// In the caller's transaction that a full disk has failed, the counter is not tried again:
// the caller's commit answers the failure and nothing is on file.
TEST_F(NewIdFaultsTest, NoRetryInsideAFailedTransaction) {
    ASSERT_EQ(STV.open(rt::FileBase::kReadWriteDenyNone, true), 0);
    EXPECT_EQ(GetNewID(STV), 10);
    long attempts = 0;
    setNewIdWindow({[&](long a) { attempts = a; }, {}});
    {
        const CounterFile held;
        rt::store::Transaction tx({&STV, &IDAUTO}, {.timeout = std::chrono::milliseconds(1000)});
        ASSERT_TRUE(tx);
        rt::store::faults::inject(full(1, 1));  // one failure, then the disk is free again
        EXPECT_EQ(GetNewID(STV), 0);
        EXPECT_EQ(attempts, 1);
        STV.clear();
        STV->ID = 11;
        EXPECT_NE(STV.add(), 0);
        EXPECT_NE(tx.commit(), 0);
        EXPECT_NE(rt::errorText().find("disk is full"), std::string::npos) << rt::errorText();
    }
    rt::store::faults::clear();
    EXPECT_EQ(STV.records(), 0);
    STV.close();
    EXPECT_EQ(counters(), (std::vector<std::pair<std::string, Long>>{{"Stv", 10}}));
    EXPECT_TRUE(halts.empty());
}

// A counter step of its own on a full disk ends the program saying so, not that another
// station holds the file.
TEST_F(NewIdFaultsTest, AFullDiskIsSaidSo) {
    EXPECT_EQ(GetNewID(STV), 10);
    rt::store::faults::inject(full(1));
    EXPECT_THROW(GetNewID(STV), rt::ThreadCancelled);
    rt::store::faults::clear();
    ASSERT_EQ(halts.size(), 1u);
    EXPECT_NE(halts[0].text.find("disk is full"), std::string::npos) << rt::toUtf8(halts[0].text);
    EXPECT_EQ(GetNewID(STV), 11);
}

}  // namespace
}  // namespace core::testing
