/*
 * Checks the writers' queue through tickets taken directly, several in one test standing for
 * several stations, and through whole transactions, which hold a ticket from begin to commit and
 * drop it when begin fails. The last test forks a child to see the process's locks as another
 * process does.
 */
#include "platform/store/writer_queue.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/file_locks.h"
#include "platform/store/store_test_util.h"
#include "platform/store/transaction.h"

namespace rt::store::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class WriterQueueTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        file = path("Cli.tps");
        ASSERT_EQ(CLI.open(FileBase::kReadWriteDenyNone, true), 0);
    }
    void TearDown() override {
        // Ends a transaction that a failed assertion may have left open, before its file is
        // closed.
        rollback();
        CLI.close();
        StoreTest::TearDown();
    }
    static Clock::time_point soon() { return Clock::now() + std::chrono::seconds(5); }

    // The order of these members matters: decl keeps the address of file, and CLI is built from
    // decl.
    std::string file;
    FileDecl<Client> decl{.record = clientDecl, .path = &file};
    FileRef<Client> CLI{decl, "CLI"};
};

TEST_F(WriterQueueTest, TicketsAreServedInTheOrderTakenAndLeftOnesAreSkipped) {
    WriterTicket a, b, c, d;
    for (WriterTicket* t : {&a, &b, &c}) ASSERT_EQ(t->take(file, soon()), 0);
    EXPECT_EQ(b.number(), a.number() + 1);
    EXPECT_TRUE(a.first());
    EXPECT_FALSE(b.first());
    EXPECT_FALSE(c.first());
    a.leave();
    EXPECT_TRUE(b.first());
    EXPECT_FALSE(c.first());
    ASSERT_EQ(d.take(file, soon()), 0);
    // c stood between b and d, so from here d waits for b alone.
    c.leave();  // gave up waiting
    EXPECT_TRUE(b.first());
    EXPECT_FALSE(d.first());
    b.leave();
    EXPECT_TRUE(d.first());
    EXPECT_EQ(d.waitTurn(soon()), 0);
}

// A station that ends its transaction and begins the next goes behind one already waiting.
TEST_F(WriterQueueTest, ATransactionBeginsOnlyAfterTheStationsWaitingBeforeIt) {
    WriterTicket waiting;
    ASSERT_EQ(waiting.take(file, soon()), 0);
    EXPECT_EQ(begin({&CLI}, milliseconds(30)), err::FileLocked);
    EXPECT_FALSE(inTransaction());
    WriterTicket behind;  // the failed begin left the queue
    ASSERT_EQ(behind.take(file, soon()), 0);
    behind.leave();
    waiting.leave();
    ASSERT_EQ(begin({&CLI}, milliseconds(2000)), 0);
    WriterTicket next;
    ASSERT_EQ(next.take(file, soon()), 0);
    EXPECT_FALSE(next.first());  // the transaction holds its turn until it ends
    // The deadline has already come, so this asks first() once and fails without sleeping.
    EXPECT_EQ(next.waitTurn(Clock::now()), err::FileLocked);
    ASSERT_EQ(commit(), 0);
    EXPECT_TRUE(next.first());
}

// The queue's own descriptors come and go; the process's record locks stay for other processes.
TEST_F(WriterQueueTest, LeavingTheQueueKeepsTheProcesssLocks) {
    const std::uint64_t slot = lockSlot("CLI", 7);
    int owner = 0;
    ASSERT_EQ(takeLock(file, slot, &owner), Take::Taken);
    {
        // The destructor closes a descriptor of the side file. Closing one can drop a process's
        // classic record locks on that file, which is the loss tested for.
        WriterTicket t;
        ASSERT_EQ(t.take(file, soon()), 0);
    }
    const pid_t pid = ::fork();
    // The child opens the file anew, since an inherited descriptor could share the parent's locks.
    // It exits with 0 only when the slot is refused; a failed open gives 1 and fails the test too.
    if (pid == 0) {
        const int fd = ::open((file + "-locks").c_str(), O_RDWR | O_CLOEXEC);
        struct flock fl{};
        fl.l_type = F_WRLCK, fl.l_whence = SEEK_SET, fl.l_start = static_cast<off_t>(slot), fl.l_len = 1;
        ::_exit(fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &fl) != 0 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lock was lost";
    giveLock(file, slot, &owner);
}

}  // namespace
}  // namespace rt::store::testing
