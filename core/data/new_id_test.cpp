/*
 * Exercises identifier issue from the naming of a counter up to competing processes. Most cases
 * call GetNewID on real files in the fixture's folder and then read the counter records back, or
 * compare the next value issued. Hooks count attempts and waits, and a program end shows as a
 * ThreadCancelled exception with an entry in halts. The last group injects disk errors to check
 * that a failed step leaves the counter as it was.
 */
#include "core/data/new_id.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <set>

#include "core/data/data_test_util.h"
#include "core/data/records.h"
#include "platform/errors/error_state.h"
#include "platform/store/cipher_vfs.h"
#include "platform/store/fault_test_util.h"
#include "platform/thread/per_thread.h"

namespace core::testing {
namespace {

// The order of the cuts matters: trailing blanks go first, then the folder, then the drive, and
// only then the text from the first dot. So "data/NData.old.tps" becomes "NData.old.tps" and then
// "NData", and "Warehouse" is cut to its first 8 characters, "Warehous".
TEST(CounterNameTest, BaseNameOfThePath) {
    const struct {
        std::string_view path, name;
    } cases[] = {
        {".\\Stv.tps", "Stv"},
        {"./Stv.tps", "Stv"},
        {"C:\\DATA\\Stv.tps", "Stv"},
        {"C:Stv.tps", "Stv"},
        {"\\\\server\\share\\dir.v2\\Hn.tps   ", "Hn"},  // a dot in a folder does not count
        {"data/NData.old.tps", "NData"},
        {"Idauto", "Idauto"},
        {"\\DATA\\Warehouse.tps", "Warehous"},
        {"D:\\DATA\\ReallyLongName.tps", "ReallyLo"},
    };
    for (const auto& c : cases) EXPECT_EQ(counterName(c.path), c.name) << c.path;
}

class NewIdTest : public DataTest {
protected:
    // The counter records in IDAUTO: name and last value.
    std::vector<std::pair<std::string, Long>> counters() {
        std::vector<std::pair<std::string, Long>> out;
        EXPECT_EQ(IDAUTO.open(), 0);
        // Reading in name order lists Hn before Stv whichever was issued first, so the expected
        // lists are sorted by name.
        IDAUTO.setOrder("BY_NAME");
        while (IDAUTO.next() == 0) out.emplace_back(IDAUTO->NAME_FILE.clip(), IDAUTO->ID);
        // Closed again because GetNewID takes an open IDAUTO as held by the caller and would
        // neither open nor close it.
        IDAUTO.close();
        return out;
    }
};

TEST_F(NewIdTest, FirstTenThenOneMorePerBaseName) {
    std::vector<long> attempts;
    int closes = 0;
    setNewIdWindow({[&](long a) { attempts.push_back(a); }, [&] { ++closes; }});
    EXPECT_EQ(GetNewID(STV), 10);  // IDAUTO is created on the way
    EXPECT_EQ(GetNewID(STV), 11);
    EXPECT_EQ(GetNewID(ASTV), 12);  // an alias shares its file's counter
    EXPECT_EQ(GetNewID(HN), 10);
    EXPECT_EQ(counters(), (std::vector<std::pair<std::string, Long>>{{"Hn", 10}, {"Stv", 12}}));
    // Four calls, each closing the window once on success.
    EXPECT_EQ(closes, 4);
    EXPECT_EQ(attempts.back(), 1);
    EXPECT_FALSE(IDAUTO.isOpen());
}

TEST_F(NewIdTest, PathsWithTheSameBaseNameShareACounter) {
    std::filesystem::create_directory(dir / "other");
    // The steps build on each other: each continues from the counters the earlier ones left. The
    // lookup ignores case, so "Stv", "STV" and "stv" reach one record and give 10, 11 and 12.
    const struct {
        rt::FileBase& file;
        std::string& variable;
        std::string path;
        Long id;
    } steps[] = {
        {STV, Stv_file, path("Stv.tps"), 10},
        {STV, Stv_file, path("other") + "\\STV.DAT", 11},   // folder, case and extension differ
        {KAS, Kas_File, "C:stv", 12},                        // another file, same base name
        {HN, HN_file, path("WaybillsA.tps"), 10},
        {NData, NData_file, path("WaybillsB.tps"), 11},      // the same first 8 characters
    };
    for (const auto& s : steps) {
        // The member is a reference, so this changes the global variable from which GetNewID
        // derives the counter name.
        s.variable = s.path;
        EXPECT_EQ(GetNewID(s.file), s.id) << s.path;
    }
}

TEST_F(NewIdTest, WorksInsideTheCallersTransactionButOutsideIt) {
    ASSERT_EQ(STV.open(rt::FileBase::kReadWriteDenyNone, true), 0);
    {
        // The transaction names only STV. GetNewID still finds the thread inside a transaction and
        // so starts none for IDAUTO, which leaves the counter's write outside the rollback.
        rt::store::Transaction tx({&STV}, {.timeout = std::chrono::milliseconds(1000)});
        ASSERT_TRUE(tx);
        EXPECT_EQ(GetNewID(STV), 10);
        STV->ID = 10;
        ASSERT_EQ(STV.add(), 0);
    }  // rolled back
    EXPECT_EQ(STV.records(), 0);
    EXPECT_EQ(GetNewID(STV), 11);  // the counter is not rolled back
}

TEST_F(NewIdTest, TakenInATransactionThatNamesTheCounterFile) {
    ASSERT_EQ(STV.open(rt::FileBase::kReadWriteDenyNone, true), 0);
    EXPECT_EQ(GetNewID(STV), 10);  // IDAUTO is created on the way
    // The rollback pass comes first: it undoes both the step of Stv to 11 and the new Hn record at
    // 10, so the commit pass must be given the same two numbers.
    for (const bool commit : {false, true}) {
        {
            // Declared before the transaction, which needs IDAUTO open to name it. Destruction
            // runs in reverse, so the transaction ends before the file is closed.
            const CounterFile held;
            ASSERT_TRUE(IDAUTO.isOpen());
            rt::store::Transaction tx({&STV, &IDAUTO}, {.timeout = std::chrono::milliseconds(1000)});
            ASSERT_TRUE(tx);
            EXPECT_EQ(GetNewID(STV), 11) << commit;  // the rolled-back one is issued again
            EXPECT_EQ(GetNewID(HN), 10) << commit;
            EXPECT_TRUE(IDAUTO.isOpen());
            if (commit) {
                ASSERT_EQ(tx.commit(), 0);
            }
        }
        EXPECT_FALSE(IDAUTO.isOpen());
    }
    EXPECT_EQ(counters(), (std::vector<std::pair<std::string, Long>>{{"Hn", 10}, {"Stv", 11}}));
    ASSERT_EQ(IDAUTO.open(), 0);
    {
        const CounterFile held;  // leaves an IDAUTO that was open as it found it
    }
    EXPECT_TRUE(IDAUTO.isOpen());
    IDAUTO.close();
}

TEST_F(NewIdTest, CounterFileThatCannotBeOpenedEndsTheProgram) {
    // The open fails with an error that is neither a missing nor a held file, so the program ends
    // on the first attempt instead of retrying.
    std::ofstream(IDAUTO_file) << "not a data file";
    EXPECT_THROW(GetNewID(TTV), rt::ThreadCancelled);
    ASSERT_EQ(halts.size(), 1u);
    EXPECT_EQ(halts[0].code, 1);
}

TEST_F(NewIdTest, GivesUpOnAttempt10000WhileAnotherStationHoldsTheCounterFile) {
    EXPECT_EQ(GetNewID(STV), 10);
    sqlite3* holder = nullptr;
    ASSERT_EQ(rt::store::cipher::openDatabase(IDAUTO_file, DBPassword, &holder), SQLITE_OK);
    // An exclusive SQLite transaction on a second connection plays the other station and keeps
    // every attempt from succeeding.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // With no busy timeout each attempt fails at once; otherwise thousands of attempts would each
    // wait for the lock.
    rt::store::setBusyTimeout(std::chrono::milliseconds(0));
    long waits = 0, last = 0;
    rt::store::setWaitHook([&](std::chrono::milliseconds) { ++waits; });
    setNewIdWindow({[&](long a) { last = a; }, {}});
    EXPECT_THROW(GetNewID(STV), rt::ThreadCancelled);
    // The attempt number is shown before the limit is tested, so 10000 is displayed although
    // nothing is tried then. The waits belong to attempts 2 to 9999, which makes 9998.
    EXPECT_EQ(last, 10000);
    EXPECT_EQ(waits, 9999 - 1);  // a short wait before each retry
    ASSERT_EQ(halts.size(), 1u);
    EXPECT_EQ(halts[0].code, 1);
    EXPECT_TRUE(halts[0].text.starts_with("Ошибка генерация первичного ключа."_cp));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The lock is gone and the timeout is set again, so the next call succeeds at once.
    rt::store::setBusyTimeout(std::chrono::milliseconds(5000));
    EXPECT_EQ(GetNewID(STV), 11);  // nothing was changed meanwhile
}

TEST_F(NewIdTest, ArchiveRuleOnTheOpenCounterFile) {
    // nextCounterValue does not open IDAUTO itself; the caller must have it open.
    ASSERT_EQ(IDAUTO.open(rt::FileBase::kReadWriteDenyNone, true), 0);
    Long id = 0;
    ASSERT_EQ(nextCounterValue("Oop", id), 0);
    EXPECT_EQ(id, 10);
    // Another spelling of the same name continues the record that "Oop" started, and GetNewID(OOP)
    // below finds it as well.
    ASSERT_EQ(nextCounterValue("OOP", id), 0);
    EXPECT_EQ(id, 11);
    IDAUTO.close();
    EXPECT_EQ(GetNewID(OOP), 12);
}

TEST_F(NewIdTest, ProgramThreadsNeverShareAnIdentifier) {
    std::vector<Long> ids;
    for (int t = 0; t < 3; ++t)
        rt::start([&] {
            for (int i = 0; i < 20; ++i) {
                ids.push_back(GetNewID(HN));
                // Yielding after each identifier lets the threads' calls interleave.
                rt::yield();
            }
        });
    rt::runScheduler();
    std::sort(ids.begin(), ids.end());
    // Three threads of 20 calls must give exactly 10 to 69. Comparing the sorted lists finds a gap
    // as well as a repeat.
    std::vector<Long> expected(60);
    std::iota(expected.begin(), expected.end(), 10);
    EXPECT_EQ(ids, expected);
}

// IDAUTO does not exist yet when the children start, so they also compete to create it.
TEST_F(NewIdTest, ProcessesNeverShareAnIdentifier) {
    constexpr int kProcesses = 3, kEach = 60;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            // An SQLite connection must not be carried across fork, so each child opens its files
            // in a context of its own.
            rt::ThreadContext own;  // nothing of the parent's store state is used
            rt::ThreadContext::makeCurrent(&own);
            for (int i = 0; i < kEach; ++i) {
                const Long id = GetNewID(OOP);
                // A write this small to a pipe is atomic, so identifiers from different children
                // cannot mix. The child leaves through _exit, which skips the destructors and test
                // reporting inherited from the parent.
                if (::write(fds[1], &id, sizeof id) != sizeof id) ::_exit(2);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    ::close(fds[1]);
    // The parent has closed its own write end, so reading stops once the last child has exited.
    // Reading before waitpid also keeps a child from blocking on a full pipe while the parent
    // waits for it.
    std::vector<Long> ids;
    Long id;
    while (::read(fds[0], &id, sizeof id) == sizeof id) ids.push_back(id);
    ::close(fds[0]);
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::sort(ids.begin(), ids.end());
    // 3 processes of 60 calls give 180 values, 10 to 189.
    std::vector<Long> expected(kProcesses * kEach);
    std::iota(expected.begin(), expected.end(), 10);
    EXPECT_EQ(ids, expected);
}


using rt::store::faults::Plan;

// Under a failing disk: nothing of a failed step stays, and no step is tried again in a
// transaction that has failed.
class NewIdFaultsTest : public NewIdTest {
protected:
    void TearDown() override {
        // Faults are lifted first so that the base class cleans up on a working disk.
        rt::store::faults::clear();
        NewIdTest::TearDown();
    }
    Plan full(int at, int times = -1) { return {.folder = dir.string(), .at = at, .times = times, .code = SQLITE_FULL}; }
};

TEST_F(NewIdFaultsTest, ACounterStepIsAllOrNothingAtEveryWrite) {
    rt::store::testing::atEveryWritePosition(dir, DBPassword, {
        .lay = [&] {
            // Removing the file makes each preparation start from the same state, a counter at 10.
            std::filesystem::remove(IDAUTO_file);
            ASSERT_EQ(GetNewID(STV), 10);
        },
        .post = [&] {
            EXPECT_EQ(IDAUTO.open(), 0);
            Long id = 0;
            // Called directly because GetNewID would retry or end the program, while this returns
            // the error code to be reported.
            const int rc = nextCounterValue("Stv", id);
            rt::store::testing::Posted r{rc == 0, rc ? rt::errorText() : std::string()};
            IDAUTO.close();
            if (rc == 0) {
                EXPECT_EQ(id, 11);
            }
            return r;
        },
        .once = [&](const std::string& where) {
            // One step from 10 gives 11; a step applied twice would show as 12.
            EXPECT_EQ(counters(), (std::vector<std::pair<std::string, Long>>{{"Stv", 11}})) << where;
        },
    });
}

// In the caller's transaction that a full disk has failed, the counter is not tried again:
// the caller's commit answers the failure and nothing is on file.
TEST_F(NewIdFaultsTest, NoRetryInsideAFailedTransaction) {
    ASSERT_EQ(STV.open(rt::FileBase::kReadWriteDenyNone, true), 0);
    // Issued before the transaction, so IDAUTO exists and the Stv record is on file when the fault
    // strikes.
    EXPECT_EQ(GetNewID(STV), 10);
    long attempts = 0;
    setNewIdWindow({[&](long a) { attempts = a; }, {}});
    {
        const CounterFile held;
        rt::store::Transaction tx({&STV, &IDAUTO}, {.timeout = std::chrono::milliseconds(1000)});
        ASSERT_TRUE(tx);
        rt::store::faults::inject(full(1, 1));  // one failure, then the disk is free again
        // The write of 11 fails and marks the transaction as failed, so GetNewID returns 0 after
        // one attempt, even though a second would find the disk free.
        EXPECT_EQ(GetNewID(STV), 0);
        EXPECT_EQ(attempts, 1);
        STV.clear();
        STV->ID = 11;
        // The disk would take this record, but the failed transaction refuses it, so no STV record
        // is stored without its counter step.
        EXPECT_NE(STV.add(), 0);
        EXPECT_NE(tx.commit(), 0);
        EXPECT_NE(rt::errorText().find("disk is full"), std::string::npos) << rt::errorText();
    }
    rt::store::faults::clear();
    EXPECT_EQ(STV.records(), 0);
    STV.close();
    EXPECT_EQ(counters(), (std::vector<std::pair<std::string, Long>>{{"Stv", 10}}));
    // Inside the caller's transaction the failure is left to the caller; the program is not ended.
    EXPECT_TRUE(halts.empty());
}

// A counter step of its own on a full disk ends the program saying so, not that another
// station holds the file.
TEST_F(NewIdFaultsTest, AFullDiskIsSaidSo) {
    EXPECT_EQ(GetNewID(STV), 10);
    rt::store::faults::inject(full(1));
    // Here the step has its own transaction and a full disk is not among the errors worth
    // retrying, so the program ends at once.
    EXPECT_THROW(GetNewID(STV), rt::ThreadCancelled);
    rt::store::faults::clear();
    ASSERT_EQ(halts.size(), 1u);
    EXPECT_NE(halts[0].text.find("disk is full"), std::string::npos) << rt::toUtf8(halts[0].text);
    // The failed step left the counter at 10, so no number is lost.
    EXPECT_EQ(GetNewID(STV), 11);
}

}  // namespace
}  // namespace core::testing
