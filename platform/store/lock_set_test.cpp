/*
 * Exercises table locks and record holds with several program threads simulated on one real
 * thread: as() swaps the current ThreadContext, runs a step and swaps back, while the same FileRef
 * objects serve every context. The station context plays the rival that holds locks, and probe
 * looks on from outside through seen(). A wait hook stands in for real waiting and lets the rival
 * unlock in the middle of take(), so contention unfolds in a fixed order.
 */
#include "platform/store/lock_set.h"

#include <memory>
#include <stdexcept>

#include "platform/store/store_test_util.h"
#include "platform/store/wait_hook.h"
#include "platform/thread/per_thread.h"

namespace rt::store::testing {
namespace {

using std::chrono::milliseconds;

// Three client files C0 < C1 < C2, open on this thread and on `station`, another program
// thread that holds locks meanwhile.
class LockSetTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            paths.push_back(std::make_unique<std::string>(path("C" + std::to_string(i) + ".tps")));
            // The declaration keeps a raw pointer to its path, so each string has its own heap
            // object that stays put when the vectors grow.
            decls.push_back(std::make_unique<FileDecl<Client>>(FileDecl<Client>{.record = clientDecl, .path = paths.back().get()}));
            files.push_back(std::make_unique<FileRef<Client>>(*decls.back(), "C" + std::to_string(i)));
            ASSERT_EQ(files.back()->open(FileBase::kReadWriteDenyNone, true), 0);
        }
        as(station, [&] {
            for (auto& f : files) ASSERT_EQ(f->open(), 0);
        });
    }
    void TearDown() override {
        // First, because a hook may refer to locals of the test body, which are gone by now.
        setWaitHook({});
        as(station, [&] {
            for (auto& f : files) f->close();
        });
        for (auto& f : files) f->close();
        StoreTest::TearDown();
    }
    template <class F>
    void as(ThreadContext& c, F fn) {
        // A failed ASSERT in fn returns from fn alone, so the previous context is still restored.
        ThreadContext* mine = ThreadContext::makeCurrent(&c);
        fn();
        ThreadContext::makeCurrent(mine);
    }
    std::vector<FileBase*> named(const std::vector<int>& order) {
        std::vector<FileBase*> v;
        for (int i : order) v.push_back(files[i].get());
        return v;
    }
    // Each file as a third program thread finds it: 'x' locked, 'o' free.
    std::string seen() {
        std::string s;
        as(probe, [&] {
            for (auto& f : files) {
                f->open();
                // No waiting here: seen() also runs inside the wait hook, which a waiting lock
                // would call again.
                const int rc = f->lock(0);
                s += rc == 0 ? 'o' : rc == err::FileLocked ? 'x' : '?';
                // Closing also drops the lock just taken, so looking leaves the file as it was
                // found.
                f->close();
            }
        });
        return s;
    }

    ThreadContext station, probe;
    std::vector<std::unique_ptr<std::string>> paths;
    std::vector<std::unique_ptr<FileDecl<Client>>> decls;
    std::vector<std::unique_ptr<FileRef<Client>>> files;
};

struct Case {
    const char* name;
    std::vector<int> named;   // the files given to the set, in this order
    std::vector<int> busy;    // locked by the station
    int freedAfter;           // the station unlocks once this many rounds failed (-1: never)
    LockRounds rounds;
    bool closed1;             // C1 not open on this thread
    int rc, roundsFailed;
    const char* atFirstWait;  // the files while the set first waits ("" when it never does)
    const char* after;        // the files after take()
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LockSetTable : public LockSetTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LockSetTable, TakesAllOrNoneInRounds) {
    const Case& c = GetParam();
    as(station, [&] {
        for (int i : c.busy) ASSERT_EQ(files[i]->lock(0), 0);
    });
    // C0 gets locked before C1 fails, so this row also covers the give-back after an error that is
    // not a busy lock.
    if (c.closed1) files[1]->close();
    LockSet set(named(c.named), c.rounds);
    std::string atFirstWait;
    setWaitHook([&](milliseconds) {  // the waits pass at once
        if (atFirstWait.empty()) atFirstWait = seen();
        // With freedAfter = 2, two rounds fail and raise the count to 2; the wait of the third
        // round then unlocks the station's files, and the lock being waited for succeeds in that
        // same round, so roundsFailed stays 2.
        if (c.freedAfter >= 0 && set.roundsFailed() >= c.freedAfter)
            as(station, [&] {
                for (int i : c.busy) files[i]->unlock();
            });
    });
    EXPECT_EQ(set.take(), c.rc);
    setWaitHook({});
    EXPECT_EQ(set.held(), c.rc == 0);
    EXPECT_EQ(set.roundsFailed(), c.roundsFailed);
    EXPECT_EQ(atFirstWait, c.atFirstWait);
    EXPECT_EQ(seen(), c.after);
    if (c.rc != 0) {
        EXPECT_EQ(errorCode(), c.rc);  // the failing lock's error, not the give-backs'
    }
    set.release();
    // Any 'x' left now is the station's, so all files are free unless it holds some and never
    // unlocks them, as in RoundsRunOut.
    EXPECT_EQ(seen().find('x') == std::string::npos, c.busy.empty() || c.freedAfter >= 0);
}

// In NoLimit the rival holds C0, the first in order, so each failed round stops with nothing
// locked ("xoo"), 25 times over. In RoundsRunOut C0 and C1 were taken and given back, leaving only
// the station's C2 locked ("oox").
INSTANTIATE_TEST_SUITE_P(
    Rows, LockSetTable,
    ::testing::Values(
        Case{"AllFree", {2, 0, 1}, {}, -1, {}, false, 0, 0, "", "xxx"},
        // waiting for C1, the set holds C0 (before it) and not C2 (after it)
        Case{"CanonicalOrder", {2, 1, 0}, {1}, 1, {}, false, 0, 1, "xxo", "xxx"},
        Case{"EachFileOnce", {0, 0, 1}, {}, -1, {}, false, 0, 0, "", "xxo"},
        Case{"FreedInTheThirdRound", {0, 1, 2}, {2}, 2, {.rounds = 10}, false, 0, 2, "xxx", "xxx"},
        Case{"RoundsRunOut", {0, 1, 2}, {2}, -1, {.rounds = 3}, false, err::FileLocked, 3, "xxx", "oox"},
        Case{"NoLimit", {0, 1, 2}, {0}, 25, {.rounds = 0}, false, 0, 25, "xoo", "xxx"},
        Case{"OtherFailureEndsTheRounds", {0, 1, 2}, {}, -1, {}, true, err::FileNotOpen, 0, "", "ooo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockSetTest, GivenBackOnEveryWayOut) {
    try {
        LockSet set(named({0, 1, 2}));
        ASSERT_EQ(set.take(), 0);
        ASSERT_EQ(seen(), "xxx");
        throw std::runtime_error("out");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(seen(), "ooo");
    {
        LockSet set(named({1}));
        ASSERT_EQ(set.take(), 0);
    }
    EXPECT_EQ(seen(), "ooo");
    // a disowned set leaves its locks to whoever gives them back
    LockSet set(named({1}));
    ASSERT_EQ(set.take(), 0);
    // Release finds nothing to unlock after this, so C1 stays locked until the explicit unlock at
    // the end.
    set.disown();
    set.release();
    EXPECT_EQ(seen(), "oxo");
    files[1]->unlock();
}

TEST_F(LockSetTest, RoundsOneAtATime) {
    as(station, [&] { ASSERT_EQ(files[1]->lock(0), 0); });
    LockSet set(named({0, 1}), {.rounds = 2, .waitSeconds = 0});
    EXPECT_EQ(set.round(), Round::Busy);
    EXPECT_EQ(set.round(), Round::Exhausted);
    EXPECT_EQ(set.roundsFailed(), 2);
    as(station, [&] { files[1]->unlock(); });
    // Running out ends take(), not the set: a further round still tries the locks.
    EXPECT_EQ(set.round(), Round::Taken);
    EXPECT_EQ(set.round(), Round::Taken);  // again: still held
    EXPECT_EQ(seen(), "xxo");
}

TEST_F(LockSetTest, RecordHoldInRounds) {
    auto& C0 = *files[0];
    C0->ID = 1, C0->Name = "one";
    ASSERT_EQ(C0.add(), 0);
    auto read = [&] {
        C0->ID = 1;
        return C0.get("BY_ID");
    };
    as(station, [&] {
        C0.hold(0);
        ASSERT_EQ(read(), 0);
    });
    RecordHold hold(C0, {.rounds = 2, .waitSeconds = 0});
    EXPECT_EQ(hold.round(read), Round::Busy);
    EXPECT_EQ(hold.round(read), Round::Exhausted);
    EXPECT_EQ(hold.error(), err::RecordHeld);
    EXPECT_EQ(C0->Name, "one");  // read all the same
    as(station, [&] { C0.release(); });
    EXPECT_EQ(hold.round(read), Round::Taken);
    EXPECT_EQ(hold.roundsFailed(), 2);
    auto heldElsewhere = [&] {
        int rc = 0;
        as(probe, [&] {
            C0.open();
            C0.hold(0);
            rc = read();
            C0.close();
        });
        return rc == err::RecordHeld;
    };
    EXPECT_TRUE(heldElsewhere());
    hold.release();
    EXPECT_FALSE(heldElsewhere());

    // No record has ID 9, so the read gives NotFound, which is Failed at once and does not count
    // as a busy round.
    RecordHold gone(C0, {});
    EXPECT_EQ(gone.round([&] {
        C0->ID = 9;
        return C0.get("BY_ID");
    }),
              Round::Failed);
    EXPECT_EQ(gone.error(), err::NotFound);
}

}  // namespace
}  // namespace rt::store::testing
