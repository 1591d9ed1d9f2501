// The line postings under a failing disk: a write or sync failing at any position of a
// posting leaves every file as it was and refuses it; once the disk is free it posts once.

#include "stock/engine/move_acceptance_pass.h"
#include "stock/engine/move_line_posting.h"
#include "stock/engine/receipt_line_posting.h"
#include "stock/engine/sale_line_posting.h"

#include <cctype>
#include <functional>
#include <iterator>

#include "platform/store/fault_test_util.h"
#include "stock/stock_test_util.h"

namespace stock::testing {
namespace {

using engine::Result;

constexpr Long kSale = 50, kReceipt = 51, kMove = 52, kBuyer = 100, kSupplier = 101;
constexpr Long kLine = 9020, kMoveLine = 9021;

// Goods 10: 10 at warehouse 1, 15 in all. Sale 50 holds a line of 5 at 10.00; receipt 51 is
// empty; move 52 (1 to 2) holds a line of 2 at 0.
class PostingFaultsTest : public StockTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        StockTest::SetUp();
        createFiles({&HN, &NData, &STV, &CLI, &STP, &core::IDAUTO});
    }
    // Faults go first, so that one left over from a failed run cannot hit the file work of the
    // base teardown.
    void TearDown() override {
        rt::store::faults::clear();
        StockTest::TearDown();
    }
    // Emptying the files before filling them makes this repeatable within one test, so every run
    // starts from the same records whatever the last one posted.
    void lay() {
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&HN, &NData, &STV, &CLI, &STP, &core::IDAUTO}) {
            core::FileUse use{*f};
            f->empty();
        }
        payType(2, 5, "Оплата наличными"_cp);
        client(kBuyer, "Покупатель"_cp);
        client(kSupplier, "Поставщик"_cp);
        core::Goods g{};
        g.ID = 10;
        g.Name = "Лук"_cp;
        g.Ost[1] = Decimal(10);
        g.Ost[9] = Decimal(15);
        g.Price_M = Decimal(100);
        add(STV, g);
        // The header must agree with its line: 50 is 5 at 10. The expected totals of the sale
        // cases build on it.
        waybill(kSale, 1, 1, kBuyer, 50);
        waybill(kReceipt, 2, kSupplier, 1);
        waybill(kMove, 3, 1, 2);
        line(kLine, kSale, 10, 5, 10);
        line(kMoveLine, kMove, 10, 2, 0);
    }
public:
    // Fills the buffers as a form would: the stored header and goods, and the line with the typed
    // values laid over the stored ones. A lineId of 0 means a new line, which starts from a
    // cleared record. The price must be valid decimal text, since the parse result is dereferenced
    // unchecked.
    void prime(Long waybill, Long lineId, long quantity, const char* price) {
        *HN = stored(HN, waybill);
        NData.clear();
        if (lineId) *NData = stored(NData, lineId);
        NData->ID_HN = waybill;
        NData->ID_Tov = 10;
        NData->Kol = Decimal(quantity);
        NData->Price = *Decimal::parse(price);
        NData->Price_ = *Decimal::parse(price);
        *STV = stored(STV, 10);
    }
    // Runs a whole acceptance. The move has one line, so two steps are enough: the first puts its
    // 2 units into Ost[2], the second finds no more lines and commits. Its price of 0 means
    // HN:Current has nothing to lose.
    Result accept() {
        *HN = stored(HN, kMove);
        engine::MoveAcceptancePass pass;
        if (Result r = pass.start(); !r.done()) return r;
        // The limit keeps a pass that never ends from hanging the test; the unchanged result then
        // counts as not done.
        for (int i = 0; i < 100; ++i)
            if (auto r = pass.step()) return *r;
        return engine::unchanged();
    }
};

// One posting and the files expected after it has gone through exactly once from the state of
// lay(). The field lines counts all NData records, not just those of the waybill, and lay() starts
// it at 2.
struct Case {
    const char* name;
    std::function<Result(PostingFaultsTest&)> post;
    long stock1, stock2, stockAll;  // goods 10 after
    Long waybill;
    long total;  // its HN:Total after
    long lines;
};

using T = PostingFaultsTest;
const Case cases[] = {
        {"a sale line added",
         [](T& t) {
             // 3 units leave both figures, 10 to 7 and 15 to 12, and 30 joins the sale's 50.
             t.prime(kSale, 0, 3, "10");
             return engine::addSaleLine(false);
         },
         7, 0, 12, kSale, 80, 3},
        {"a sale line changed",
         [](T& t) {
             // The line grows from 5 to 8, so 3 more leave: stock and total end as for the added
             // line, but the count stays 2.
             t.prime(kSale, kLine, 8, "10");
             return engine::changeSaleLine();
         },
         7, 0, 12, kSale, 80, 2},
        {"a sale line deleted",
         [](T& t) {
             // All 5 units return, giving 15 and 20, and the total falls from 50 to 0. The move's
             // line is the one left.
             t.prime(kSale, kLine, 5, "10");
             return engine::deleteSaleLine();
         },
         15, 0, 20, kSale, 0, 1},
        {"a receipt line added",
         [](T& t) {
             // 4 units arrive, so 10 becomes 14 and 15 becomes 19, and the empty receipt reaches
             // 40.
             t.prime(kReceipt, 0, 4, "10");
             core::Goods prices = *STV;
             return engine::addReceiptLine(prices, false);
         },
         14, 0, 19, kReceipt, 40, 3},
        {"a move line added",
         [](T& t) {
             // 3 units leave warehouse 1 while the total stays 15, as they are in transit. The
             // line already there is priced 0, so the move's total is just the new 30.
             t.prime(kMove, 0, 3, "10");
             return engine::addMoveLine(false);
         },
         7, 0, 15, kMove, 30, 3},
        {"a move accepted",
         [](T& t) { return t.accept(); },
         10, 2, 15, kMove, 0, 2},
};

// One posting a test, so that they run side by side.
TEST_P(PostingFaultsTest, IsAllOrNothingAtEveryWrite) {
    const Case& c = cases[GetParam()];
    {
        // lay restores the start state, post makes one attempt and reports whether it was done,
        // and once checks the files after the posting has gone through.
        rt::store::testing::atEveryWritePosition(dir, core::DBPassword, {
            .lay = [&] { lay(); },
            .post = [&] {
                core::FileUse use({&HN, &NData, &STV, &CLI, &core::ACLI, &STP});
                const Result r = c.post(*this);
                // Checked after refused attempts too: a posting may not leave its transaction open
                // whichever way it returns.
                EXPECT_FALSE(rt::store::inTransaction()) << c.name;
                return rt::store::testing::Posted{r.done(), r.text};
            },
            .once = [&](const std::string& where) {
                const core::Goods g = stored(STV, 10);
                EXPECT_EQ(g.Ost[1].value(), Decimal(c.stock1)) << c.name << ", " << where;
                EXPECT_EQ(g.Ost[2].value(), Decimal(c.stock2)) << c.name << ", " << where;
                EXPECT_EQ(g.Ost[9].value(), Decimal(c.stockAll)) << c.name << ", " << where;
                EXPECT_EQ(stored(HN, c.waybill).Total.value(), Decimal(c.total)) << c.name << ", " << where;
                EXPECT_EQ(records(NData), c.lines) << c.name << ", " << where;
            },
        });
    }
}

// The parameter is an index into cases and the range follows its size, so a new entry is run
// without a change here.
INSTANTIATE_TEST_SUITE_P(LinePostings, PostingFaultsTest, ::testing::Range(0, static_cast<int>(std::size(cases))),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // Test names may hold only letters, digits and underscores, so "a
                             // move accepted" becomes "a_move_accepted". Case names must still
                             // differ after this. The cast is needed because isalnum is undefined
                             // for negative char values.
                             std::string n;
                             for (const char* p = cases[i.param].name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

}  // namespace
}  // namespace stock::testing
