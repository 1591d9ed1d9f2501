// The line postings and the move acceptance over a data folder, case by case: what each
// posting leaves in the goods' stock, the waybill's total and the lines, or how it refuses
// (and then that nothing changed).

#include "stock/engine/move_acceptance_pass.h"
#include "stock/engine/move_line_posting.h"
#include "stock/engine/receipt_line_posting.h"
#include "stock/engine/sale_line_posting.h"

#include <functional>

#include "platform/store/fault_test_util.h"
#include "platform/thread/scheduler.h"
#include "stock/stock_test_util.h"

namespace stock::testing {
namespace {

using engine::Result;
using Kind = Result::Kind;

constexpr Long kSale = 50, kReceipt = 51, kMove = 52, kBuyer = 100, kSupplier = 101;
// Line numbers above those the identifier counter gives.
constexpr Long kLine = 9020, kMoveLine = 9021;

// Goods 10: 10 at warehouse 1 (4 reserved), 15 in all. Sale 50 (warehouse 1 to the buyer)
// holds a line of 5 at 10.00; receipt 51 (the supplier to warehouse 1) and move 52 (1 to 2)
// are empty.
class LinePostingsTest : public StockTest {
protected:
    // The files are created once per test, while lay() fills them, so a test can lay the same
    // start again for each of its cases.
    void SetUp() override {
        StockTest::SetUp();
        createFiles({&HN, &NData, &STV, &CLI, &STP});
    }
    // Empties the files before filling them, so nothing of an earlier case is left. Goods 10 keep
    // 10 - 4 = 6 free of reservations at warehouse 1; element 9 is the stock of all warehouses,
    // 15. The sale's total of 50 is its one line, 5 × 10.
    void lay() {
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&HN, &NData, &STV, &CLI, &STP}) {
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
        g.Reserv[1] = Decimal(4);
        g.Ost[9] = Decimal(15);
        g.Reserv[9] = Decimal(4);
        g.Price_M = Decimal(100);
        add(STV, g);
        waybill(kSale, 1, 1, kBuyer, 50);
        waybill(kReceipt, 2, kSupplier, 1);
        waybill(kMove, 3, 1, 2);
        line(kLine, kSale, 10, 5, 10);
    }
public:
    using StockTest::line;
    // The buffers as a form leaves them: the waybill, the line typed, the goods.
    void prime(Long waybill, Long lineId, long quantity, const char* price) {
        *HN = stored(HN, waybill);
        // A new line starts from an empty record; an existing one is read first, so that its ID
        // and the fields set nowhere here are those of the file. The typed quantity and price then
        // go over it.
        NData.clear();
        if (lineId) *NData = stored(NData, lineId);
        NData->ID_HN = waybill;
        NData->ID_Tov = 10;
        NData->Kol = Decimal(quantity);
        NData->Price = *Decimal::parse(price);
        NData->Price_ = *Decimal::parse(price);
        *STV = stored(STV, 10);
    }
    engine::LineInput input() const { return {*HN, *NData, *STV}; }
    // T has to be named in the call, as it cannot be deduced from a lambda. The record is read by
    // ID first, so only what `f` touches changes.
    template <class T>
    void change(rt::FileRef<T>& file, Long id, const std::function<void(T&)>& f) {
        core::FileUse use{file};
        file->ID = id;
        ASSERT_EQ(file.get("BY_ID"), 0);
        f(*file);
        ASSERT_EQ(file.put(), 0);
    }
    // step() gives a result only when the pass has ended. The cap of 100 steps turns a pass that
    // never ends into Unchanged, which no caller here expects, instead of a hanging test.
    Result accept() {
        *HN = stored(HN, kMove);
        core::FileUse use({&HN, &STV, &NData});
        engine::MoveAcceptancePass pass;
        if (Result r = pass.start(); !r.done()) return r;
        for (int i = 0; i < 100; ++i)
            if (auto r = pass.step()) return *r;
        return engine::unchanged();
    }
};

struct Case {
    const char* name;
    std::function<void(LinePostingsTest&)> before;  // what the files hold besides
    std::function<Result(LinePostingsTest&)> post;
    Kind kind;
    std::string_view text;  // the refusal's start
    bool ends;
    long stock1, stockAll;  // goods 10 after: at warehouse 1 and in all
    Long waybill;
    long total;  // its HN:Total after
    // All records of NData, those of other waybills too: lay() leaves one, so a receipt line added
    // gives 2.
    long lines;
};

// Case::text is only a view, so this string has to outlive the table.
const std::string kOverflow("Сумма не помещается в поле. Операция запрещена."_cp);

TEST_F(LinePostingsTest, EachPostingDoesAllOrNothing) {
    using T = LinePostingsTest;
    const auto none = [](T&) {};
    // These helpers return the posting without running it: prime() must read the files after lay()
    // and `before` have set them up.
    const auto sale = [](long q, const char* p, bool ignore = false) {
        return [=](T& t) {
            t.prime(kSale, 0, q, p);
            return engine::addSaleLine(t.input(), ignore);
        };
    };
    const auto receipt = [](long q, const char* p) {
        return [=](T& t) {
            t.prime(kReceipt, 0, q, p);
            core::Goods prices = *STV;
            return engine::addReceiptLine(t.input(), prices, false);
        };
    };
    const auto moveLine = [](long q) {
        return [=](T& t) {
            t.prime(kMove, 0, q, "10");
            return engine::addMoveLine(t.input(), false);
        };
    };
    // With 6 free of 10, a sale of 7 is refused for the reservations and passes when they are
    // ignored, leaving 10 - 7 = 3, 15 - 7 = 8 and a total of 50 + 70 = 120. A sale of 11 is
    // refused even then, since ignoring reservations adds no stock.
    const Case cases[] = {
        {"a sale takes the stock and adds to the waybill", none, sale(3, "10"), Kind::Done, "", false, 7, 12, kSale, 80, 2},
        {"a sale posts its input whatever the buffers hold", none,
         [](T& t) {
             t.prime(kSale, 0, 3, "10");
             const engine::LineInput in = t.input();
             // The input was copied before, so the posting has to fill the buffers from it;
             // reading them as they are would find no waybill, line or goods.
             HN.clear(), NData.clear(), STV.clear();
             return engine::addSaleLine(in, false);
         },
         Kind::Done, "", false, 7, 12, kSale, 80, 2},
        {"a sale beyond the warehouse's stock", none, sale(11, "10", true), Kind::Refused,
         "На складе нет требуемого количества!"_cp, false, 10, 15, kSale, 50, 1},
        {"a sale into today's reservations", none, sale(7, "10"), Kind::Refused, "Часть товара входит в заказанный"_cp,
         false, 10, 15, kSale, 50, 1},
        {"a sale that ignores the reservations", none, sale(7, "10", true), Kind::Done, "", false, 3, 8, kSale, 120, 2},
        {"a sale over the buyer's credit limit",
         [](T& t) {
             t.change<core::Client>(CLI, kBuyer, [](core::Client& c) {
                 // Credit stands exactly at its limit, so even a sale of 10 goes over it: 510
                 // against 500.
                 c.Current[2] = Decimal(500), c.Max[2] = Decimal(500), c.Stop_OP[2] = 1;
             });
         },
         sale(1, "10"), Kind::Refused, "Операция запрещена по превышению общего кредита покупателя"_cp, true, 10, 15,
         kSale, 50, 1},
        {"a sale on a waybill presented meanwhile",
         [](T& t) { t.change<core::WaybillHeader>(HN, kSale, [](core::WaybillHeader& h) { h.Is_Pay = 1; }); },
         sale(1, "10"), Kind::Refused, "Накладная предъявленая к оплате."_cp, true, 10, 15, kSale, 50, 1},
        {"a sale beyond what the waybill's total holds", none, sale(1, "99999999.00", true), Kind::Refused,
         kOverflow, false, 10, 15, kSale, 50, 1},
        {"a sale line changed from 5 to 8", none,
         [](T& t) {
             // Only the difference moves: 8 - 5 = 3 leave the stock (10 to 7, 15 to 12) and 30
             // join the total; the line is rewritten, not added.
             t.prime(kSale, kLine, 8, "10");
             return engine::changeSaleLine(t.input());
         },
         Kind::Done, "", false, 7, 12, kSale, 80, 1},
        {"a sale line saved unchanged", none,
         [](T& t) {
             t.prime(kSale, kLine, 5, "10");
             return engine::changeSaleLine(t.input());
         },
         Kind::Unchanged, "", false, 10, 15, kSale, 50, 1},
        {"a sale line deleted", none,
         [](T& t) {
             // The 5 go back to the stock, 10 to 15 and 15 to 20, and the total drops from 50 to
             // 0.
             t.prime(kSale, kLine, 5, "10");
             return engine::deleteSaleLine(t.input());
         },
         Kind::Done, "", false, 15, 20, kSale, 0, 0},
        {"a receipt adds to the stock", none, receipt(4, "10"), Kind::Done, "", false, 14, 19, kReceipt, 40, 2},
        {"a receipt above the maximum price the goods allow",
         [](T& t) {
             // Here the top price is 5 and the ban is on, so a price of 10 is refused; lay() has
             // 100 and sets no ban.
             t.change<core::Goods>(STV, 10, [](core::Goods& g) { g.Price_M = Decimal(5), g.Stop_M = 1; });
         },
         receipt(4, "10"), Kind::Refused, "Запрешено принимать этот товар по цене выше"_cp, true, 10, 15, kReceipt, 0, 1},
        {"a receipt whose header is gone", none,
         [](T& t) {
             // prime() reads the header, so it has to run before the erase. The row then looks at
             // kSale, because the receipt has no header left to read.
             t.prime(kReceipt, 0, 4, "10");
             {
                 core::FileUse use{HN};
                 HN.erase();
             }
             return engine::addReceiptLine(t.input(), *STV, false);
         },
         Kind::Refused, "Ошибка записи в файл HN "_cp, false, 10, 15, kSale, 50, 1},
        {"a move takes the sender's stock, not the total", none, moveLine(2), Kind::Done, "", false, 8, 15, kMove, 20,
         2},
        {"a move line into an accepted move",
         [](T& t) { t.change<core::WaybillHeader>(HN, kMove, [](core::WaybillHeader& h) { h.Is_Pay = 1; }); },
         moveLine(2), Kind::Refused, "Ошибка записи в файл HN Накладная уже принята получателем."_cp, false, 10, 15,
         kMove, 0, 1},
        {"a move whose lines are priced 0 is accepted", [](T& t) { t.line(kMoveLine, kMove, 10, 2, 0); },
         [](T& t) { return t.accept(); }, Kind::Done, "", false, 10, 15, kMove, 0, 2},
        {"a move whose open amount does not come to 0",
         [](T& t) {
             t.line(kMoveLine, kMove, 10, 2, 0);
             // The line is worth 2 × 0 = 0, so taking the lines off HN:Current leaves 5 and the
             // acceptance is refused; in the row above both are 0.
             t.change<core::WaybillHeader>(HN, kMove, [](core::WaybillHeader& h) { h.Current = Decimal(5); });
         },
         [](T& t) { return t.accept(); }, Kind::Refused, "Pro : 2  Line 4: ", true, 10, 15, kMove, 0, 2},
    };
    for (const Case& c : cases) {
        lay();
        c.before(*this);
        Result r;
        {
            core::FileUse use({&HN, &NData, &STV, &CLI, &core::ACLI, &STP});
            r = c.post(*this);
        }
        EXPECT_EQ(r.kind, c.kind) << c.name << ": " << r.text;
        EXPECT_EQ(r.text.substr(0, std::string_view(c.text).size()), c.text) << c.name;
        EXPECT_EQ(r.ends, c.ends) << c.name;
        // Holds for refusals too: a transaction left open would keep its locks into the next case.
        EXPECT_FALSE(rt::store::inTransaction()) << c.name;
        const core::Goods g = stored(STV, 10);
        EXPECT_EQ(g.Ost[1].value(), Decimal(c.stock1)) << c.name;
        EXPECT_EQ(g.Ost[9].value(), Decimal(c.stockAll)) << c.name;
        EXPECT_EQ(stored(HN, c.waybill).Total.value(), Decimal(c.total)) << c.name;
        EXPECT_EQ(records(NData), c.lines) << c.name;
    }
}

// The acceptance of a move puts its lines into the receiving warehouse and marks it.
TEST_F(LinePostingsTest, AnAcceptedMoveIsInTheReceivingWarehouse) {
    lay();
    line(kMoveLine, kMove, 10, 2, 10);
    // 2 × 10 = 20 has to stand in HN:Current, because the acceptance takes the line's amount off
    // it and must arrive at 0.
    change<core::WaybillHeader>(HN, kMove, [](core::WaybillHeader& h) { h.Total = h.Current = Decimal(20); });
    EXPECT_TRUE(accept().done());
    const core::WaybillHeader h = stored(HN, kMove);
    EXPECT_EQ(h.Is_Pay, 1);
    EXPECT_EQ(h.Current.value(), Decimal(0));
    EXPECT_EQ(stored(STV, 10).Ost[2].value(), Decimal(2));
    EXPECT_EQ(stored(NData, kMoveLine).OST.value(), Decimal(0));
}

// A move accepted already (a zero-priced one keeps HN:Current 0) is refused by the pass itself:
// the receiving warehouse gets its lines once.
TEST_F(LinePostingsTest, AnAcceptedMoveIsNotAcceptedAgain) {
    lay();
    line(kMoveLine, kMove, 10, 2, 0);
    ASSERT_TRUE(accept().done());
    // accept() loads the header again, now with Is_Pay 1. The amounts alone would let it through,
    // as they come to 0 both times.
    const Result again = accept();
    EXPECT_TRUE(again.refused());
    EXPECT_EQ(again.text, std::string("Товар был принят получателем!"_cp));
    EXPECT_FALSE(rt::store::inTransaction());
    EXPECT_EQ(stored(STV, 10).Ost[2].value(), Decimal(2));
    EXPECT_EQ(stored(HN, kMove).Is_Pay, 1);
}

// A line changed by another station while the change waits for its locks: the change
// starts from the line as stored once it holds them, whatever the form had read.
TEST_F(LinePostingsTest, ASaleLineChangeReadsTheLineUnderItsLocks) {
    lay();
    Result r;
    bool started = false, finished = false;
    {
        core::FileUse use({&HN, &NData, &STV, &CLI, &core::ACLI, &STP});
        // Locks the files that the change started below needs, so that one cannot get into its own
        // transaction until this block commits.
        rt::store::Transaction tx({&CLI, &HN, &STV, &NData}, engine::lineOptions({&CLI, &HN, &STV, &NData}));
        ASSERT_TRUE(tx);
        rt::start([&] {
            core::FileUse mine({&HN, &NData, &STV, &CLI, &core::ACLI, &STP});
            prime(kSale, kLine, 8, "10");
            started = true;
            r = engine::changeSaleLine(input());
            finished = true;
        });
        rt::waitUntil([&] { return started; });  // its change now waits for the locks
        // the other station: the line from 5 to 7, with the stock and the total
        NData->ID = kLine;
        ASSERT_EQ(NData.get("BY_ID"), 0);
        NData->Kol = Decimal(7);
        ASSERT_EQ(NData.put(), 0);
        STV->ID = 10;
        ASSERT_EQ(STV.get("BY_ID"), 0);
        // The stock goes from 10 to 8 and from 15 to 13; with the total going from 50 to 70, the
        // files agree with a line of 7.
        STV->Ost[1] = STV->Ost[1].value() - Decimal(2);
        STV->Ost[9] = STV->Ost[9].value() - Decimal(2);
        ASSERT_EQ(STV.put(), 0);
        HN->ID = kSale;
        ASSERT_EQ(HN.get("BY_ID"), 0);
        HN->Total = HN->Total.value() + Decimal(20);
        HN->Current = HN->Current.value() + Decimal(20);
        ASSERT_EQ(HN.put(), 0);
        ASSERT_EQ(tx.commit(), 0);
    }
    // Can be waited for only now: the change goes on once the commit has given up the locks.
    rt::waitUntil([&] { return finished; });
    EXPECT_TRUE(r.done()) << rt::toUtf8(r.text);
    const core::Goods g = stored(STV, 10);
    // From the stored 7 the change to 8 takes 1 more: 8 - 1 = 7, 13 - 1 = 12 and 70 + 10 = 80.
    // Counting from the 5 the form had read would take 3 and give 5, 10 and 100.
    EXPECT_EQ(g.Ost[1].value(), Decimal(7));
    EXPECT_EQ(g.Ost[9].value(), Decimal(12));
    EXPECT_EQ(stored(HN, kSale).Total.value(), Decimal(80));
    EXPECT_EQ(stored(NData, kLine).Kol.value(), Decimal(8));
}

// Under a failing disk: a write or sync failing at any position of a posting leaves every file
// as it was and refuses it; once the disk is free it posts once.
class LinePostingFaultsTest : public LinePostingsTest {
protected:
    // Faults are cleared first, so that the base TearDown does not run into them.
    void TearDown() override {
        rt::store::faults::clear();
        LinePostingsTest::TearDown();
    }
    struct Posting {
        const char* name;
        std::function<Result(LinePostingsTest&)> post;
        long stock1, stock2, stockAll;  // goods 10 after
        Long waybill;
        long total;  // its HN:Total after
        long lines;
    };
    // The files as lay() leaves them, with a line of 2 at 0 on the move and the counter file.
    void atEveryWrite(const Posting& p) {
        // Hands the helper three steps: laying the files, posting, and the check for a posting
        // that went through. `where` goes into the messages to tell the tries apart.
        rt::store::testing::atEveryWritePosition(dir, core::DBPassword, {
            .lay = [&] {
                lay();
                line(kMoveLine, kMove, 10, 2, 0);
                ASSERT_EQ(core::IDAUTO.open(rt::FileBase::kReadWriteDenyNone, true), 0);
                core::IDAUTO.close();
            },
            .post = [&] {
                core::FileUse use({&HN, &NData, &STV, &CLI, &core::ACLI, &STP});
                const Result r = p.post(*this);
                EXPECT_FALSE(rt::store::inTransaction()) << p.name;
                return rt::store::testing::Posted{r.done(), r.text};
            },
            .once = [&](const std::string& where) {
                const core::Goods g = stored(STV, 10);
                EXPECT_EQ(g.Ost[1].value(), Decimal(p.stock1)) << p.name << ", " << where;
                EXPECT_EQ(g.Ost[2].value(), Decimal(p.stock2)) << p.name << ", " << where;
                EXPECT_EQ(g.Ost[9].value(), Decimal(p.stockAll)) << p.name << ", " << where;
                EXPECT_EQ(stored(HN, p.waybill).Total.value(), Decimal(p.total)) << p.name << ", " << where;
                EXPECT_EQ(records(NData), p.lines) << p.name << ", " << where;
            },
        });
    }
};

TEST_F(LinePostingFaultsTest, ASaleLineAddedIsAllOrNothingAtEveryWrite) {
    atEveryWrite({"a sale line added",
                  [](LinePostingsTest& t) {
                      t.prime(kSale, 0, 3, "10");
                      return engine::addSaleLine(t.input(), false);
                  },
                  7, 0, 12, kSale, 80, 3});
}

TEST_F(LinePostingFaultsTest, ASaleLineChangedOrDeletedIsAllOrNothingAtEveryWrite) {
    // The laid files hold two lines, the sale's and the move's: the change keeps both, the
    // deletion leaves the move's.
    atEveryWrite({"a sale line changed",
                  [](LinePostingsTest& t) {
                      t.prime(kSale, kLine, 8, "10");
                      return engine::changeSaleLine(t.input());
                  },
                  7, 0, 12, kSale, 80, 2});
    atEveryWrite({"a sale line deleted",
                  [](LinePostingsTest& t) {
                      t.prime(kSale, kLine, 5, "10");
                      return engine::deleteSaleLine(t.input());
                  },
                  15, 0, 20, kSale, 0, 1});
}

TEST_F(LinePostingFaultsTest, AReceiptLineIsAllOrNothingAtEveryWrite) {
    // 4 × 10 = 40 is the whole total, as the receipt starts empty; the stock goes from 10 to 14
    // and from 15 to 19.
    atEveryWrite({"a receipt line added",
                  [](LinePostingsTest& t) {
                      t.prime(kReceipt, 0, 4, "10");
                      core::Goods prices = *STV;
                      return engine::addReceiptLine(t.input(), prices, false);
                  },
                  14, 0, 19, kReceipt, 40, 3});
}

TEST_F(LinePostingFaultsTest, AMoveLineAndTheAcceptanceAreAllOrNothingAtEveryWrite) {
    // A move line only takes from the sender: 10 - 3 = 7, while all warehouses stay at 15 and
    // warehouse 2 at 0 until the acceptance.
    atEveryWrite({"a move line added",
                  [](LinePostingsTest& t) {
                      t.prime(kMove, 0, 3, "10");
                      return engine::addMoveLine(t.input(), false);
                  },
                  7, 0, 15, kMove, 30, 3});
    // Warehouse 1 stays at 10, because the line was laid on the move without being posted; only
    // warehouse 2 gains its 2. The total stays 0, as the line is priced 0.
    atEveryWrite({"a move accepted", [](LinePostingsTest& t) { return t.accept(); }, 10, 2, 15, kMove, 0, 2});
}

}  // namespace
}  // namespace stock::testing
