// Postings over the same files from two program threads and from two processes: whatever
// the order in which each posting names its files, none waits for another in a circle and
// none loses another's update.

#include "stock/engine/posting_workload.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <thread>

#include "platform/store/wait_hook.h"
#include "stock/stock_test_util.h"

namespace stock::testing {
namespace {

namespace w = engine::workload;

// Lays one goods record and one header for each kind of posting, then works out the expected files
// from the numbers of postings alone. This holds because each posting is one line of one unit at
// kPrice.
class PostingConcurrencyTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        createFiles({&HN, &NData, &STV, &CLI, &STP});
        payType(w::kPayType, 5, "Оплата наличными"_cp);
        client(w::kBuyer, "Покупатель"_cp);
        client(w::kSupplier, "Поставщик"_cp);
        core::Goods g{};
        g.ID = w::kGoods;
        g.Name = "Лук"_cp;
        // Warehouse 1 holds the whole stock, so its figure and the total start equal and only
        // moves set them apart.
        g.Ost[1] = Decimal(w::kStock);
        g.Ost[9] = Decimal(w::kStock);
        g.Price_M = Decimal(100);
        add(STV, g);
        // Warehouse 1 sends the sale and the move and receives the receipt, so all three kinds
        // compete for the same goods record and the same Ost[1].
        for (auto [id, from, to] : {std::tuple{w::kSale, 1L, w::kBuyer}, {w::kReceipt, w::kSupplier, 1L}, {w::kMove, 1L, 2L}}) {
            core::WaybillHeader h{};
            h.ID = id;
            h.No = id;
            h.From = from;
            h.To_ = to;
            h.Pay_Type = static_cast<rt::Byte>(w::kPayType);
            add(HN, h);
        }
    }
    // Every posting of both sides is in the files, and nothing else.
    void expectPosted(int sales, int receipts, int moves) {
        const core::Goods g = stored(STV, w::kGoods);
        // After 3 sales, 2 receipts and 4 moves, Ost[1] is kStock - 5 but Ost[9] is kStock - 1,
        // since moved goods stay in the total.
        EXPECT_EQ(g.Ost[1].value(), Decimal(w::kStock - sales - moves + receipts));
        EXPECT_EQ(g.Ost[9].value(), Decimal(w::kStock - sales + receipts));
        EXPECT_EQ(stored(HN, w::kSale).Total.value(), Decimal(sales * w::kPrice));
        EXPECT_EQ(stored(HN, w::kReceipt).Total.value(), Decimal(receipts * w::kPrice));
        EXPECT_EQ(stored(HN, w::kMove).Current.value(), Decimal(moves * w::kPrice));
        EXPECT_EQ(records(NData), sales + receipts + moves);
    }
};

TEST_F(PostingConcurrencyTest, TwoProgramThreadsLoseNothing) {
    constexpr int kEach = 30;
    // The threads hold the tallies by shared pointer, so these outlive the test body if an
    // assertion leaves it early.
    auto a = std::make_shared<w::Tally>(), b = std::make_shared<w::Tally>();
    rt::start([a] { *a = w::post(kEach, 0); });
    rt::start([b] { *b = w::post(kEach, 1); });
    ui->settle();
    ASSERT_EQ(a->failure, "");
    ASSERT_EQ(b->failure, "");
    expectPosted(a->done[0] + b->done[0], a->done[1] + b->done[1], a->done[2] + b->done[2]);
    // How the postings divide among the kinds is not assumed; only their sum is fixed, at 60.
    EXPECT_EQ(a->done[0] + a->done[1] + a->done[2] + b->done[0] + b->done[1] + b->done[2], 2 * kEach);
}

TEST_F(PostingConcurrencyTest, TwoProcessesLoseNothing) {
    constexpr int kEach = 30;
    int fds[2];
    // Both pipe ends close on exec, and only the copy on descriptor 1 stays open in the child. The
    // read loop below therefore meets end of file when the child exits.
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        // execv takes writable char pointers, so the arguments live in local strings. If it fails,
        // the child exits with 127 and the parent's read of the ready byte gets end of file.
        std::string d = dir.string(), n = std::to_string(kEach), first = "1";
        char* argv[] = {const_cast<char*>(STOCK_POSTING_CHILD), d.data(), n.data(), first.data(), nullptr};
        ::execv(STOCK_POSTING_CHILD, argv);
        ::_exit(127);
    }
    ::close(fds[1]);
    char ready = 0;
    // Waiting for the byte lets the child's start-up pass first, so that the two workloads
    // overlap.
    ASSERT_EQ(::read(fds[0], &ready, 1), 1) << "the other process did not start";
    rt::store::setWaitHook([](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); });
    const w::Tally mine = w::post(kEach, 0);
    std::string out;
    char buf[256];
    // The pipe is drained before waitpid, so the child cannot block on a full pipe while the
    // parent waits for it.
    for (ssize_t k; (k = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(k));
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process failed: " << status;
    ASSERT_EQ(mine.failure, "");
    std::istringstream in(out);
    int sales = 0, receipts = 0, moves = 0, retries = 0;
    // The ready byte is already consumed, so what remains is the four counts.
    ASSERT_TRUE(in >> sales >> receipts >> moves >> retries) << out;
    EXPECT_EQ(sales + receipts + moves, kEach);
    expectPosted(mine.done[0] + sales, mine.done[1] + receipts, mine.done[2] + moves);
}

}  // namespace
}  // namespace stock::testing
