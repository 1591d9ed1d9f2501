/*
 * Checks the free begin, commit and rollback and the scoped Transaction over small client files.
 * Other stations are played by further ThreadContext objects on the same operating system thread:
 * a test makes one current, opens the files again for it, and then puts its own context back. Open
 * files, transactions and locks go by the current context, so each must be ended under the context
 * that began it. makeFiles comes first in a test, since the other helpers work on the files it
 * opened.
 */
#include "platform/store/transaction.h"

#include <memory>
#include <stdexcept>

#include "platform/store/store_test_util.h"
#include "platform/store/wait_hook.h"
#include "platform/thread/per_thread.h"

namespace rt::store::testing {
namespace {

using std::chrono::milliseconds;

class TransactionTest : public StoreTest {
protected:
    // n client files C0..Cn-1, open on the calling thread.
    void makeFiles(int n) {
        // A failed ASSERT in here leaves only this helper; the test that called it goes on.
        for (int i = 0; i < n; ++i) {
            paths.push_back(std::make_unique<std::string>(path("C" + std::to_string(i) + ".tps")));
            decls.push_back(std::make_unique<FileDecl<Client>>(FileDecl<Client>{.record = clientDecl, .path = paths.back().get()}));
            files.push_back(std::make_unique<FileRef<Client>>(*decls.back(), "C" + std::to_string(i)));
            ASSERT_EQ(files.back()->open(FileBase::kReadWriteDenyNone, true), 0);
        }
    }
    std::vector<FileBase*> all() {
        std::vector<FileBase*> v;
        for (auto& f : files) v.push_back(f.get());
        return v;
    }
    // Gives back the code of the add, so that a test can expect a refusal as well as a success.
    int addTo(int i, Long id) {
        auto& f = *files[i];
        f.clear();
        f->ID = id;
        f->Name = "n" + std::to_string(id);
        return f.add();
    }
    // Records of each file as another program thread sees them.
    std::vector<Long> countsElsewhere() {
        // The fresh context has no part in the test's transaction, so the counts show only what is
        // committed. The test's own context must be current again before this one goes out of
        // scope.
        ThreadContext other;
        ThreadContext* mine = ThreadContext::makeCurrent(&other);
        std::vector<Long> n;
        for (auto& f : files) {
            f->open();
            n.push_back(f->records());
            f->close();
        }
        ThreadContext::makeCurrent(mine);
        return n;
    }
    void TearDown() override {
        // A test that stopped at a failed ASSERT may have left a transaction active, so it is
        // ended before the files are closed.
        rollback();
        for (auto& f : files) f->close();
        StoreTest::TearDown();
    }

    // Each declaration points at its path string, so both are held by pointer and keep their
    // addresses while the vectors grow. Members are destroyed in reverse order: the files go
    // before the declarations, and those before the paths.
    std::vector<std::unique_ptr<std::string>> paths;
    std::vector<std::unique_ptr<FileDecl<Client>>> decls;
    std::vector<std::unique_ptr<FileRef<Client>>> files;
};

TEST_F(TransactionTest, CommitAndRollbackOverThreeFiles) {
    makeFiles(3);
    ASSERT_EQ(begin(all(), milliseconds(2000)), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(addTo(i, 1), 0);
    EXPECT_EQ(countsElsewhere(), (std::vector<Long>{0, 0, 0}));  // not yet committed
    EXPECT_EQ(files[1]->records(), 1);                            // seen inside
    ASSERT_EQ(commit(), 0);
    EXPECT_EQ(countsElsewhere(), (std::vector<Long>{1, 1, 1}));

    ASSERT_EQ(begin(all(), milliseconds(2000)), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(addTo(i, 2), 0);
    // Reading backwards in ID order gives the highest ID first: 2 inside the transaction, and 1
    // again after the rollback.
    files[0]->setOrder("BY_ID");
    ASSERT_EQ(files[0]->previous(), 0);
    EXPECT_EQ((*files[0])->ID, 2);
    ASSERT_EQ(rollback(), 0);
    EXPECT_EQ(countsElsewhere(), (std::vector<Long>{1, 1, 1}));
    // reads after the rollback do not serve the rolled-back rows
    files[0]->setOrder("BY_ID");
    ASSERT_EQ(files[0]->previous(), 0);
    EXPECT_EQ((*files[0])->ID, 1);
}

TEST_F(TransactionTest, OneAtATimeOnlyOpenFiles) {
    makeFiles(2);
    ASSERT_EQ(begin({files[0].get()}, milliseconds(100)), 0);
    // Refused although it names a different file: the limit is one transaction for the thread, not
    // one for each file.
    EXPECT_EQ(begin({files[1].get()}, milliseconds(100)), err::TransactionActive);
    ASSERT_EQ(commit(), 0);
    files[1]->close();
    // One closed file among those named fails the whole begin, and the open one must not be left
    // in a transaction.
    EXPECT_EQ(begin(all(), milliseconds(100)), err::FileNotOpen);
    EXPECT_FALSE(inTransaction());
}

TEST_F(TransactionTest, ElevenFilesCommitTogether) {
    // Eleven is the most that one transaction can span, so this is the edge that must still pass.
    makeFiles(11);
    ASSERT_EQ(begin(all(), milliseconds(2000)), 0) << errorText() << " " << fileErrorText();
    for (int i = 0; i < 11; ++i) ASSERT_EQ(addTo(i, 5), 0);
    ASSERT_EQ(commit(), 0);
    EXPECT_EQ(countsElsewhere(), std::vector<Long>(11, 1));
}

TEST_F(TransactionTest, AliasWorksInsideTheTransaction) {
    makeFiles(1);
    // Another instance on the path of C0. It is not among the files handed to begin, yet has to
    // join the transaction because the file is the same.
    FileRef<Client> alias{*decls[0], "A0"};
    ASSERT_EQ(alias.open(), 0);
    ASSERT_EQ(begin(all(), milliseconds(500)), 0);
    alias->ID = 9, alias->Name = "alias";
    ASSERT_EQ(alias.add(), 0);  // through the transaction, not blocked by it
    ASSERT_EQ(rollback(), 0);
    EXPECT_EQ(alias.records(), 0);
    alias.close();
}

TEST_F(TransactionTest, BusyFilesWaitThroughTheHookThenFail) {
    makeFiles(1);
    int waits = 0;
    setWaitHook([&](milliseconds ms) {
        ++waits;
        std::this_thread::sleep_for(ms);
    });
    // The test's own context holds C0 with an uncommitted record while the second context tries to
    // write to it in two ways.
    ASSERT_EQ(begin(all(), milliseconds(2000)), 0);
    ASSERT_EQ(addTo(0, 1), 0);
    {
        ThreadContext other;
        ThreadContext* mine = ThreadContext::makeCurrent(&other);
        ASSERT_EQ(files[0]->open(), 0);
        EXPECT_EQ(begin(all(), milliseconds(50)), err::FileLocked);
        // A plain add takes no timeout of its own and goes by the busy timeout, cut to 50 ms here
        // so that the refusal comes soon.
        setBusyTimeout(milliseconds(50));
        EXPECT_EQ(addTo(0, 2), err::FileLocked);
        setBusyTimeout(milliseconds(5000));
        files[0]->close();
        ThreadContext::makeCurrent(mine);
    }
    EXPECT_GT(waits, 0);
    // The hook refers to the local `waits`, so it must be taken out before the test returns.
    setWaitHook({});
    ASSERT_EQ(commit(), 0);
    // One record, not two: the refused add of ID 2 left nothing behind.
    EXPECT_EQ(files[0]->records(), 1);
}

TEST_F(TransactionTest, ScopedTransactionRollsBackUnlessCommitted) {
    makeFiles(2);
    {
        Transaction tx(all());
        ASSERT_TRUE(tx);
        ASSERT_EQ(addTo(0, 1), 0);
        ASSERT_EQ(addTo(1, 1), 0);
    }  // left without a commit
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(countsElsewhere(), (std::vector<Long>{0, 0}));
    {
        Transaction tx(all(), {.locks = all()});
        ASSERT_TRUE(tx);
        ASSERT_EQ(addTo(1, 2), 0);
        ASSERT_EQ(tx.commit(), 0);
        EXPECT_FALSE(tx.active());
    }
    // The second file has one record, not two: ID 1 went with the rollback and ID 2 was committed.
    EXPECT_EQ(countsElsewhere(), (std::vector<Long>{0, 1}));
    // the locks ended with the commit: another thread takes them at once
    ThreadContext other;
    ThreadContext* mine = ThreadContext::makeCurrent(&other);
    ASSERT_EQ(files[1]->open(), 0);
    EXPECT_EQ(files[1]->lock(0), 0);
    files[1]->close();
    ThreadContext::makeCurrent(mine);
}

TEST_F(TransactionTest, AThrowRollsBackAndGivesBackTheLocks) {
    makeFiles(2);
    try {
        Transaction tx(all(), {.locks = all()});
        ASSERT_TRUE(tx);
        ASSERT_EQ(addTo(0, 1), 0);
        // Unwinding destroys tx before the handler is entered, so the rollback is done by the time
        // the checks below run.
        throw std::runtime_error("out");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(countsElsewhere(), (std::vector<Long>{0, 0}));
    ThreadContext other;
    ThreadContext* mine = ThreadContext::makeCurrent(&other);
    for (auto& f : files) {
        ASSERT_EQ(f->open(), 0);
        EXPECT_EQ(f->lock(0), 0);
        f->close();
    }
    ThreadContext::makeCurrent(mine);
    // a lock this thread takes after the commit is its own, not the transaction's
    {
        Transaction tx(all(), {.locks = all()});
        ASSERT_EQ(tx.commit(), 0);
        // Taken while tx still exists but is already committed. Its destructor must leave this
        // lock alone, which the other context confirms below by getting FileLocked.
        ASSERT_EQ(files[0]->lock(0), 0);
    }
    ThreadContext::makeCurrent(&other);
    ASSERT_EQ(files[0]->open(), 0);
    EXPECT_EQ(files[0]->lock(0), err::FileLocked);
    files[0]->close();
    ThreadContext::makeCurrent(mine);
    files[0]->unlock();
}

TEST_F(TransactionTest, ScopedTransactionThatCannotLockHoldsNothing) {
    makeFiles(2);
    ThreadContext other;
    ThreadContext* mine = ThreadContext::makeCurrent(&other);
    ASSERT_EQ(files[1]->open(), 0);
    // The second file in canonical order is locked, so each of the two rounds gets the first
    // file's lock, fails on this one and has to give the first back.
    ASSERT_EQ(files[1]->lock(0), 0);
    ThreadContext::makeCurrent(mine);
    {
        Transaction tx(all(), {.locks = all(), .lockRounds = 2, .lockWaitSeconds = 0});
        EXPECT_FALSE(tx);
        EXPECT_EQ(tx.failure(), Transaction::Failure::Lock);
        EXPECT_NE(tx.error(), 0);
        EXPECT_FALSE(inTransaction());
    }
    // the first file's lock, taken in a failed round, was given back
    ThreadContext::makeCurrent(&other);
    EXPECT_EQ(files[0]->open(), 0);
    EXPECT_EQ(files[0]->lock(0), 0);
    files[0]->close();
    files[1]->close();
    ThreadContext::makeCurrent(mine);
    // A transaction left over from the failed attempt would make this begin answer
    // TransactionActive.
    Transaction again(all());
    EXPECT_TRUE(again);
}

// Files are taken in the canonical order whatever order they are named in: a transaction
// that waits for a file holds none that comes after it, so no two transactions wait for
// each other in a circle.
TEST_F(TransactionTest, AWaitingBeginHoldsNothingAfterTheFileItWaitsFor) {
    makeFiles(2);  // canonical order: C0, C1
    ThreadContext holder, probe;
    ThreadContext* mine = ThreadContext::makeCurrent(&holder);
    ASSERT_EQ(files[0]->open(), 0);
    ASSERT_EQ(begin({files[0].get()}, milliseconds(0)), 0);  // another station holds C0
    ThreadContext::makeCurrent(mine);

    // Stays -1 if the hook is never called, so the check for 0 below also shows that the begin
    // really waited.
    int probed = -1;
    setWaitHook([&](milliseconds ms) {
        if (probed < 0) {  // while this begin waits: is C1 free for a third station?
            // The hook runs in the middle of the waiting begin, so that context has to be current
            // again before the hook returns.
            ThreadContext* waiting = ThreadContext::makeCurrent(&probe);
            files[1]->open();
            probed = begin({files[1].get()}, milliseconds(0));
            if (probed == 0) rollback();
            files[1]->close();
            ThreadContext::makeCurrent(waiting);
        }
        std::this_thread::sleep_for(ms);
    });
    {
        // C1 is named first on purpose: if files were taken in the order given, C1 would be held
        // during the wait for C0 and the probe would be refused.
        Transaction tx({files[1].get(), files[0].get()}, {.timeout = milliseconds(100)});
        EXPECT_FALSE(tx);
        EXPECT_EQ(tx.failure(), Transaction::Failure::Begin);
    }
    setWaitHook({});
    EXPECT_EQ(probed, 0);

    // The holder's transaction and open file belong to its own context, and TearDown cleans up
    // only under the test's.
    ThreadContext::makeCurrent(&holder);
    rollback();
    files[0]->close();
    ThreadContext::makeCurrent(mine);
}

TEST_F(TransactionTest, CanonicalOrderIsByPathWithEachFileOnce) {
    makeFiles(3);
    FileRef<Client> alias{*decls[0], "A0"};
    ASSERT_EQ(alias.open(), 0);
    // The alias and files[0] share a path, so four instances give three files. The one kept for
    // that path is the alias, which is named ahead of files[0].
    const auto order = canonicalOrder({files[2].get(), &alias, files[0].get(), files[1].get()});
    EXPECT_EQ(order, (std::vector<FileBase*>{&alias, files[1].get(), files[2].get()}));
    alias.close();
}

}  // namespace
}  // namespace rt::store::testing
