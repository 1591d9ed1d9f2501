#include "platform/store/file_locks.h"

#include "platform/store/store_test_util.h"
#include "platform/store/wait_hook.h"
#include "platform/thread/per_thread.h"

namespace rt::store::testing {
namespace {

using std::chrono::milliseconds;

class LocksTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        file = path("Cli.tps");
        setWaitHook([this](milliseconds ms) { waited += ms; });
        ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
        for (Long id : {1, 2}) {
            CLI.clear(), CLI->ID = id, CLI->Name = "c" + std::to_string(id);
            ASSERT_EQ(CLI.add(), 0);
        }
    }
    void TearDown() override {
        rollback();
        CLI.close();
        setWaitHook({});
        StoreTest::TearDown();
    }
    int read(FileBase& f, Long id) {
        static_cast<FileRef<Client>&>(f)->ID = id;
        return f.get("BY_ID");
    }
    // Runs fn as another program thread of this process, with the file open there.
    template <class F>
    void elsewhere(F fn) {
        ThreadContext other;
        ThreadContext* mine = ThreadContext::makeCurrent(&other);
        EXPECT_EQ(CLI.open(), 0);
        fn();
        CLI.close();
        ThreadContext::makeCurrent(mine);
    }

    std::string file;
    FileDecl<Client> decl{.record = clientDecl, .path = &file};
    FileRef<Client> CLI{decl, "CLI"};
    FileRef<Client> ACLI{decl, "ACLI"};
    milliseconds waited{0};
};

TEST_F(LocksTest, HeldRecordRefusesOtherHoldsAfterTheWait) {
    ASSERT_EQ(CLI.hold(0), 0);
    ASSERT_EQ(read(CLI, 1), 0);
    elsewhere([&] {
        ASSERT_EQ(CLI.hold(2), 0);
        EXPECT_EQ(read(CLI, 1), err::RecordHeld);
        EXPECT_EQ(CLI->ID, 1);  // read all the same
        EXPECT_EQ(CLI->Name, "c1");
        EXPECT_EQ(waited, milliseconds(2000));  // waited through the hook
        CLI->Name = "changed";
        EXPECT_EQ(CLI.put(), 0);  // a hold does not stop writes
        ASSERT_EQ(CLI.hold(0), 0);
        EXPECT_EQ(read(CLI, 2), 0);  // another record is free
        EXPECT_EQ(read(CLI, 1), 0);  // the hold was for one read only
    });
    // an alias is another holder; the holder itself reads again freely
    ACLI.open();
    ACLI.hold(0);
    EXPECT_EQ(read(ACLI, 1), err::RecordHeld);
    CLI.hold(0);
    EXPECT_EQ(read(CLI, 1), 0);
    ASSERT_EQ(CLI.release(), 0);
    ACLI.hold(0);
    EXPECT_EQ(read(ACLI, 1), 0);
    ACLI.close();  // close gives the hold back
    elsewhere([&] {
        CLI.hold(0);
        EXPECT_EQ(read(CLI, 1), 0);
    });
}

TEST_F(LocksTest, HoldingAnotherRecordReleasesTheFirst) {
    CLI.hold(0);
    ASSERT_EQ(read(CLI, 1), 0);
    CLI.hold(0);
    ASSERT_EQ(read(CLI, 2), 0);
    elsewhere([&] {
        CLI.hold(0);
        EXPECT_EQ(read(CLI, 1), 0);
        CLI.hold(0);
        EXPECT_EQ(read(CLI, 2), err::RecordHeld);
    });
}

TEST_F(LocksTest, FileLockIsExclusiveUntilUnlockOrClose) {
    ASSERT_EQ(CLI.lock(0), 0);
    ASSERT_EQ(CLI.lock(0), 0);  // again by its holder
    elsewhere([&] {
        EXPECT_EQ(CLI.lock(1), err::FileLocked);
        EXPECT_EQ(waited, milliseconds(1000));
        CLI.hold(0);
        EXPECT_EQ(read(CLI, 1), 0);  // a lock of the file is not a hold of its records
    });
    ASSERT_EQ(CLI.unlock(), 0);
    elsewhere([&] { EXPECT_EQ(CLI.lock(0), 0); });  // the close there gave it back
    EXPECT_EQ(CLI.lock(0), 0);
    EXPECT_EQ(ACLI.open(), 0);
    EXPECT_EQ(ACLI.lock(0), err::FileLocked);
    ACLI.close();
}

TEST_F(LocksTest, LocksTakenInsideATransactionEndWithIt) {
    ACLI.open();
    ASSERT_EQ(ACLI.lock(0), 0);  // before the transaction: stays
    ASSERT_EQ(begin({&CLI}, milliseconds(1000)), 0);
    ASSERT_EQ(CLI.lock(0), err::FileLocked);
    ACLI.unlock();
    ASSERT_EQ(CLI.lock(0), 0);
    ASSERT_EQ(ACLI.lock(0), err::FileLocked);
    ASSERT_EQ(commit(), 0);
    EXPECT_EQ(ACLI.lock(0), 0);
    ASSERT_EQ(begin({&CLI}, milliseconds(1000)), 0);
    EXPECT_EQ(CLI.lock(0), err::FileLocked);  // ACLI took it outside the transaction
    ASSERT_EQ(rollback(), 0);
    EXPECT_EQ(CLI.lock(0), err::FileLocked);
    ACLI.close();
}

TEST_F(LocksTest, RecordsAndTablesHaveTheirOwnBytes) {
    EXPECT_NE(lockSlot("CLI", 0), lockSlot("CLI", 1));
    EXPECT_NE(lockSlot("CLI", 1), lockSlot("HN", 1));
    EXPECT_EQ(lockSlot("CLI", 7), lockSlot("CLI", 7));
    EXPECT_LT(lockSlot("CLI", (std::int64_t{1} << 40) - 1), std::uint64_t{1} << 62);
}

TEST_F(LocksTest, NeedAnOpenFile) {
    CLI.close();
    EXPECT_EQ(CLI.lock(0), err::FileNotOpen);
    EXPECT_EQ(CLI.hold(0), err::FileNotOpen);
    EXPECT_EQ(CLI.unlock(), 0);
    EXPECT_EQ(CLI.release(), 0);
}

}  // namespace
}  // namespace rt::store::testing
