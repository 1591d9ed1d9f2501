// The postings of waybill headers over a temporary data folder: presenting a sale and a
// receipt, the sales-tax repricing, the cash-desk mark and the waybill numbers.

#include "stock/engine/cash_desk_mark.h"
#include "stock/engine/waybill_number.h"
#include "stock/engine/waybill_presenting.h"
#include "stock/engine/waybill_repricing.h"

#include "platform/profile/profile.h"
#include "stock/stock_test_util.h"

namespace stock::testing {
namespace {

using namespace stock::engine;

// What a posting came to, as the form sees it.
enum class Kind { Done, Failed, Refused };  // Failed: the form stays; Refused: it ends
// A result that is not done is split by `ends` alone, so a refusal that keeps the form open, such
// as that of a waybill already presented, counts as Failed here.
Kind kindOf(const Result& r) {
    if (r.done()) return Kind::Done;
    return r.ends ? Kind::Refused : Kind::Failed;
}
constexpr std::string_view kOperator = "Кассир"_cp;

// Client 100; payment type 2 with counter pair 5/6; sale 50 (warehouse 1 to client 100) and
// receipt 60 (client 100 into warehouse 2).
class HeaderPostingsTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        createFiles({&HN, &NData, &STV, &CLI, &STP});
        payType(2, 5, "Оплата наличными"_cp);
        client(100, "Покупатель"_cp);
        waybill(50, 1, 1, 100, 100);
        waybill(60, 2, 100, 2, 200);
    }
    // Only what `change` touches differs afterwards; the rest of the stored client stays, so
    // values set by one case last until another sets them. A failed ASSERT ends this helper only,
    // not the test that called it.
    void setClient(const std::function<void(core::Client&)>& change) {
        core::FileUse use{CLI};
        CLI->ID = 100;
        ASSERT_EQ(CLI.get("BY_ID"), 0);
        change(*CLI);
        ASSERT_EQ(CLI.put(), 0);
    }
    void setHeader(Long id, const std::function<void(core::WaybillHeader&)>& change) {
        core::FileUse use{HN};
        HN->ID = id;
        ASSERT_EQ(HN.get("BY_ID"), 0);
        change(*HN);
        ASSERT_EQ(HN.put(), 0);
    }
    core::Goods goods(Long id, long nnalHundredths) {
        core::Goods g{};
        g.ID = id;
        g.Name = "Товар"_cp;
        g.NNal = Decimal(nnalHundredths) / Decimal(100);
        add(STV, g);
        return g;
    }
    // Current is indexed from 1 here, so counter n lands in element n - 1 of the result.
    std::vector<Decimal> counters() {
        const core::Client c = stored(CLI, 100);
        std::vector<Decimal> out;
        for (std::size_t i = 1; i <= 6; ++i) out.push_back(c.Current[i].value());
        return out;
    }
    static std::vector<Decimal> d(std::initializer_list<long> v) {
        std::vector<Decimal> out;
        for (long x : v) out.emplace_back(x);
        return out;
    }
};

// Counters [1..6] before and after presenting sale 50 (stored total 100 unless said).
TEST_F(HeaderPostingsTest, PresentingASalePostsTheStoredTotalToTheBuyerUnderHisLimits) {
    struct Case {
        const char* name;
        std::vector<Decimal> before;
        // Limits of counters 2 (credit of all settlements) and 6 (credit of payment type 2, whose
        // pair is 5/6).
        long max2, max6;
        rt::Byte ban2, ban6;
        long total;
        Kind kind;
        // A presented sale raises 2, 4 and 6 by the total and nets the pairs 1/2 and 5/6. From a
        // debit of 300 a sale of 100 leaves 300 - 100 = 200 in counter 1 and 0 in counter 2; from
        // 30 in counter 5 it leaves 100 - 30 = 70 in counter 6.
        std::vector<Decimal> after;
    } cases[] = {
        {"debit 300 presented 100 nets to debit 200", d({300, 0, 0, 0, 0, 0}), 0, 0, 0, 0, 100, Kind::Done,
         d({200, 0, 0, 100, 0, 100})},
        {"debit 300 presented 500 nets to credit 200", d({300, 0, 0, 0, 0, 0}), 0, 0, 0, 0, 500, Kind::Done,
         d({0, 200, 0, 500, 0, 500})},
        {"credit at its limit exactly is allowed", d({0, 400, 0, 0, 0, 0}), 500, 0, 1, 0, 100, Kind::Done,
         d({0, 500, 0, 100, 0, 100})},
        {"credit above the limit with the ban is refused", d({0, 401, 0, 0, 0, 0}), 500, 0, 1, 0, 100, Kind::Refused,
         d({0, 401, 0, 0, 0, 0})},
        {"credit above the limit without the ban passes", d({0, 401, 0, 0, 0, 0}), 500, 0, 0, 0, 100, Kind::Done,
         d({0, 501, 0, 100, 0, 100})},
        {"a limit of 0 with the ban refuses any credit", d({0, 0, 0, 0, 0, 0}), 0, 0, 1, 0, 100, Kind::Refused,
         d({0, 0, 0, 0, 0, 0})},
        {"the payment type's credit above its limit is refused", d({0, 0, 0, 0, 0, 0}), 0, 50, 0, 1, 100,
         Kind::Refused, d({0, 0, 0, 0, 0, 0})},
        {"a counter that cannot hold the sum is refused", d({0, 99999999999, 0, 0, 0, 0}), 0, 0, 0, 0, 100,
         Kind::Failed, d({0, 99999999999, 0, 0, 0, 0})},
        {"the payment type's pair nets too", d({0, 0, 0, 0, 30, 0}), 0, 0, 0, 0, 100, Kind::Done,
         d({0, 100, 0, 100, 0, 70})},
    };
    for (const Case& c : cases) {
        // Each case sets all six counters, both limits and both bans, since the client still holds
        // what the case before left.
        setClient([&](core::Client& cl) {
            for (std::size_t i = 1; i <= 6; ++i) cl.Current[i] = c.before[i - 1];
            cl.Max[2] = Decimal(c.max2);
            cl.Max[6] = Decimal(c.max6);
            cl.Stop_OP[2] = c.ban2;
            cl.Stop_OP[6] = c.ban6;
        });
        // A case that ended Done left the waybill presented, and a presented one is refused, so
        // the flag goes back to 0.
        setHeader(50, [&](core::WaybillHeader& h) {
            h.Is_Pay = 0;
            h.Total = Decimal(c.total);
        });
        core::WaybillHeader edited = stored(HN, 50);
        edited.Total = Decimal(1);  // a stale total in the form is never posted
        edited.To_Man = "Иванов"_cp;
        core::WaybillHeader written{};
        const Result out = presentSale(edited, kOperator, written);
        EXPECT_EQ(kindOf(out), c.kind) << c.name << ": " << rt::toUtf8(out.text);
        EXPECT_EQ(counters(), c.after) << c.name;
        const core::WaybillHeader h = stored(HN, 50);
        EXPECT_EQ(h.Is_Pay, c.kind == Kind::Done ? 1 : 0) << c.name;
        // The stored total wins over the 1 in the form, while To_Man below comes from the form:
        // presenting merges the two records.
        EXPECT_EQ(h.Total.value(), Decimal(c.total)) << c.name;
        if (c.kind == Kind::Done) {
            EXPECT_EQ(clipped(h.To_Man.view()), "Иванов"_cp) << c.name;  // the form's edits are saved
            EXPECT_EQ(clipped(h.From_Man.view()), kOperator) << c.name;
            EXPECT_EQ(written.Is_Pay, 1) << c.name;
        }
    }
}

TEST_F(HeaderPostingsTest, TheRefusalTextsNameTheLimit) {
    setClient([](core::Client& c) {
        // Only counter 6 is given a limit and a ban: the sale brings it to 100 against 10, and the
        // text ends with the name of payment type 2.
        c.Max[6] = Decimal(10);
        c.Stop_OP[6] = 1;
    });
    core::WaybillHeader written{};
    const Result out = presentSale(stored(HN, 50), kOperator, written);
    EXPECT_EQ(out.text, "Операция запрещена по превышению дебета поставщика. Операция :Оплата наличными"_cp);
}

// Another station presented the waybill after this one read it: one posting only.
TEST_F(HeaderPostingsTest, AWaybillPresentedMeanwhileIsRefused) {
    // Read once and used for both calls, so the second one still carries the flag as it was before
    // presenting and only the stored record can give the refusal.
    const core::WaybillHeader read = stored(HN, 50);
    core::WaybillHeader written{};
    ASSERT_TRUE(presentSale(read, "Другая станция"_cp, written).done());
    const Result again = presentSale(read, kOperator, written);
    EXPECT_EQ(kindOf(again), Kind::Failed);
    EXPECT_EQ(again.text, "Накладная уже предъявлена к оплате."_cp);
    // A second posting would have left 200 in counters 2, 4 and 6.
    EXPECT_EQ(counters(), d({0, 100, 0, 100, 0, 100}));
    EXPECT_EQ(clipped(stored(HN, 50).From_Man.view()), "Другая станция"_cp);
}

TEST_F(HeaderPostingsTest, AWaybillPaidAtTheCashDeskCanStillBePresented) {
    setHeader(50, [](core::WaybillHeader& h) { h.Is_Pay = 2; });
    core::WaybillHeader written{};
    EXPECT_TRUE(presentSale(stored(HN, 50), kOperator, written).done());
    EXPECT_EQ(stored(HN, 50).Is_Pay, 1);
}

TEST_F(HeaderPostingsTest, FailedReadsRollBackAndLeaveTheBufferAsItWas) {
    core::WaybillHeader edited = stored(HN, 50);
    edited.To_ = 999;  // no such buyer
    *HN = edited;
    core::WaybillHeader written{};
    const Result out = presentSale(edited, kOperator, written);
    EXPECT_EQ(kindOf(out), Kind::Failed);
    EXPECT_EQ(out.text.rfind("Ошибка чтения файла CLI "_cp, 0), 0u) << rt::toUtf8(out.text);
    // The buffer held the unsaved buyer 999 before the call; finding it again shows that the
    // failed posting left the caller's record in place.
    EXPECT_EQ(HN->To_, 999);
    EXPECT_EQ(HN->Is_Pay, 0);
    EXPECT_EQ(stored(HN, 50).Is_Pay, 0);

    edited = stored(HN, 50);
    edited.Pay_Type = 64;  // no such payment type
    EXPECT_EQ(presentSale(edited, kOperator, written).text.rfind("Ошибка чтения файла STP "_cp, 0), 0u);
    EXPECT_EQ(counters(), d({0, 0, 0, 0, 0, 0}));
}

TEST_F(HeaderPostingsTest, PresentingAReceiptPostsToTheSuppliersDebitWithoutLimits) {
    setClient([](core::Client& c) {
        c.Current[2] = Decimal(50);
        c.Stop_OP[1] = 1;
        c.Stop_OP[5] = 1;
    });
    core::WaybillHeader written{};
    ASSERT_TRUE(presentReceipt(stored(HN, 60), kOperator, written).done());
    // The total of 200 raises 1, 3 and 5; netting against the credit of 50 leaves 200 - 50 = 150
    // in counter 1 and 0 in counter 2.
    EXPECT_EQ(counters(), d({150, 0, 200, 0, 200, 0}));
    const core::WaybillHeader h = stored(HN, 60);
    EXPECT_EQ(h.Is_Pay, 1);
    // A receipt puts the operator in To_Man, where a sale puts him in From_Man.
    EXPECT_EQ(clipped(h.To_Man.view()), kOperator);

    // The form's record and the stored waybill 61 both name supplier 999, who is not on file, so
    // the failure does not hang on which of the two is read.
    core::WaybillHeader missing = stored(HN, 60);
    missing.ID = 61;
    missing.From = 999;
    waybill(61, 3, 999, 2, 10);
    const Result out = presentReceipt(missing, kOperator, written);
    EXPECT_EQ(kindOf(out), Kind::Failed);
    EXPECT_LE(out.text.size(), 32u);
    EXPECT_EQ(stored(HN, 61).Is_Pay, 0);
}

// Sale 50 with lines of goods 10 (tax 5%) and 11 (tax 10%); another waybill's line after them.
TEST_F(HeaderPostingsTest, RepricingWritesTheLinesAndTheHeaderTotalTogether) {
    goods(10, 500);
    goods(11, 1000);
    line(20, 50, 10, 3, 100);
    line(21, 50, 11, 2, 0);
    {
        // The price of 20.05 is written into the stored line afterwards, to Price_ (without tax)
        // and Price alike, so that 10% on it needs rounding.
        core::FileUse use{NData};
        NData->ID = 21;
        NData.get("BY_ID");
        NData->Price_ = Decimal(2005) / Decimal(100);
        NData->Price = NData->Price_.value();
        NData.put();
    }
    // A line of another waybill: its price of 7 must be the same at the end, which shows that the
    // repricing keeps to its own lines.
    line(22, 60, 10, 1, 7);
    setHeader(50, [](core::WaybillHeader& h) {
        // 340.10 is the amount of the lines without tax: 3 × 100 + 2 × 20.05.
        h.Total = Decimal(34010) / Decimal(100);
        h.Current = Decimal(34010) / Decimal(100);
    });
    struct Case {
        const char* name;
        bool withTax;
        long price20, price21;  // in kopecks
        // With tax 20.05 × 1.10 = 22.055 becomes 22.06, and the total is 3 × 105.00 + 2 × 22.06 =
        // 359.12: the price is rounded before it is multiplied.
        long total;
    } cases[] = {
        {"tax on: 100 + 5%, 20.05 + 10% rounded half up", true, 10500, 2206, 35912},
        {"tax off: the prices without the tax", false, 10000, 2005, 34010},
    };
    // The second case starts from the taxed prices the first one stored and must come back to 100
    // and 20.05 exactly, so the repricing has to work from Price_.
    for (const Case& c : cases) {
        *HN = core::WaybillHeader{};
        HN->ID = 77;
        RepricedTotals totals;
        ASSERT_TRUE(repriceWaybill(50, c.withTax, totals).done()) << c.name;
        EXPECT_EQ(HN->ID, 77) << c.name;  // the caller's buffer is left alone
        EXPECT_EQ(totals.total, Decimal(c.total) / Decimal(100)) << c.name;
        EXPECT_EQ(totals.current, Decimal(c.total) / Decimal(100)) << c.name;
        EXPECT_EQ(stored(NData, 20).Price.value(), Decimal(c.price20) / Decimal(100)) << c.name;
        EXPECT_EQ(stored(NData, 21).Price.value(), Decimal(c.price21) / Decimal(100)) << c.name;
        const core::WaybillHeader h = stored(HN, 50);
        EXPECT_EQ(h.Total.value(), Decimal(c.total) / Decimal(100)) << c.name;
        EXPECT_EQ(h.Current.value(), Decimal(c.total) / Decimal(100)) << c.name;
        EXPECT_EQ(h.UseNal, c.withTax ? 1 : 0) << c.name;
    }
    EXPECT_EQ(stored(NData, 22).Price.value(), Decimal(7));
}

TEST_F(HeaderPostingsTest, RepricingThatCannotFinishChangesNothing) {
    goods(10, 500);
    line(20, 50, 10, 3, 100);
    line(21, 50, 12, 1, 100);  // goods 12 is missing
    RepricedTotals totals;
    Result out = repriceWaybill(50, true, totals);
    EXPECT_EQ(kindOf(out), Kind::Failed);
    EXPECT_EQ(out.caption, "Ошибка"_cp);
    EXPECT_EQ(out.text.rfind("12", 0), 0u);
    EXPECT_EQ(stored(NData, 20).Price.value(), Decimal(100));
    EXPECT_EQ(stored(HN, 50).UseNal, 0);

    {
        core::FileUse use{NData};
        NData->ID = 21;
        NData.get("BY_ID");
        NData.erase();
    }
    {
        core::FileUse use{NData};
        NData->ID = 20;
        NData.get("BY_ID");
        NData->Kol = Decimal(999999);  // 999999 × 105 does not fit HN:Total
        NData.put();
    }
    out = repriceWaybill(50, true, totals);
    EXPECT_EQ(kindOf(out), Kind::Failed);
    EXPECT_EQ(stored(NData, 20).Price.value(), Decimal(100));
    EXPECT_EQ(stored(HN, 50).Total.value(), Decimal(100));
}

// Presented at another station after the form opened: the switch keeps the lines and the total.
TEST_F(HeaderPostingsTest, RepricingRefusesAPresentedWaybill) {
    goods(10, 500);
    line(20, 50, 10, 3, 100);
    setHeader(50, [](core::WaybillHeader& h) {
        h.Total = h.Current = Decimal(300);
        h.Is_Pay = 1;
    });
    RepricedTotals totals;
    const Result out = repriceWaybill(50, true, totals);
    EXPECT_TRUE(out.refused());
    EXPECT_EQ(out.why, core::posting::Refusal::AlreadyPosted);
    EXPECT_EQ(out.text, "Накладная уже предъявлена к оплате."_cp);
    EXPECT_EQ(stored(NData, 20).Price.value(), Decimal(100));
    const core::WaybillHeader h = stored(HN, 50);
    EXPECT_EQ(h.Total.value(), Decimal(300));
    EXPECT_EQ(h.UseNal, 0);
}

TEST_F(HeaderPostingsTest, TheCashDeskMarkWritesOnlyTheFlagOfAnOpenWaybill) {
    struct Case {
        const char* name;
        rt::Byte storedFlag, after;
    } cases[] = {{"open becomes paid at the cash desk", 0, 2},
                 {"presented stays presented", 1, 1},
                 {"paid stays paid", 2, 2}};
    for (const Case& c : cases) {
        setHeader(50, [&](core::WaybillHeader& h) { h.Is_Pay = c.storedFlag; });
        core::WaybillHeader form = stored(HN, 50);
        // The form is out of date on purpose: its flag of 0 has to follow the stored 1 or 2, and
        // To_Man is an edit not yet saved.
        form.Is_Pay = 0;
        form.To_Man = "Не сохранено"_cp;
        ASSERT_TRUE(markPaidAtCashDesk(form, true).done()) << c.name;
        EXPECT_EQ(form.Is_Pay, c.after) << c.name;
        const core::WaybillHeader h = stored(HN, 50);
        EXPECT_EQ(h.Is_Pay, c.after) << c.name;
        EXPECT_TRUE(rt::isBlank(h.To_Man.view())) << c.name;  // the form's edits wait for its save
    }
    core::WaybillHeader fresh{};
    fresh.ID = 90;
    ASSERT_TRUE(markPaidAtCashDesk(fresh, false).done());
    EXPECT_EQ(fresh.Is_Pay, 2);
    EXPECT_FALSE(exists(HN, 90));

    // Passing true for `stored` sends the call to the file, where the read by ID finds no 90 and
    // ends in Failed.
    fresh.Is_Pay = 0;
    EXPECT_EQ(kindOf(markPaidAtCashDesk(fresh, true)), Kind::Failed);  // gone from the file
}

TEST_F(HeaderPostingsTest, WaybillNumbersComeFromTheStationsSettingsFile) {
    // With no setting yet the count starts at 1. The file holds the next number to give, so 41 is
    // handed out as it stands and 42 is left behind.
    EXPECT_EQ(takeWaybillNumber(), 1);
    EXPECT_EQ(takeWaybillNumber(), 2);
    rt::putProfileInt(core::kIniFile, "Nakl", "In", 41);
    EXPECT_EQ(takeWaybillNumber(), 41);
    EXPECT_EQ(rt::getProfileInt(core::kIniFile, "Nakl", "In"), 42);
}

}  // namespace
}  // namespace stock::testing
