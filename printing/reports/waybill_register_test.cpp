/*
 * Checks the waybill register at two levels. The plain tests hand headers, options and lines built
 * in memory to registerListed and waybillAmount, so the filter and pricing rules are tested
 * without files. The window tests store waybills through the fixture, open WaybillRegisterReport,
 * drive its controls and search the text caught by the sink. In those, sink.jobs tells whether a
 * press printed, and the answer to an expected message is queued before the press that brings it
 * up.
 */
#include "printing/reports/waybill_register.h"

#include "printing/reports/report_test_util.h"
#include "printing/reports/waybill_register_report.h"

#include <gtest/gtest.h>

#include <map>

namespace printing::reports {
namespace {

using namespace rt::literals;
using rt::Decimal;
using rt::Long;

// The parse result is dereferenced at once, so the text must be a valid number.
Decimal d(const char* s) { return *Decimal::parse(s); }

// The two ends decide the flow. In these tests 1 and 2 are warehouses and 100 upwards are
// partners: 1 to 100 is a sale, 100 to 2 a receipt, 1 to 2 an internal move. The total is fixed at
// 10, which the amount test relies on.
core::WaybillHeader hn(Long from, Long to, rt::Byte isPay, rt::Byte payType) {
    core::WaybillHeader h{};
    h.From = from;
    h.To_ = to;
    h.Is_Pay = isPay;
    h.Pay_Type = payType;
    h.Total = d("10");
    return h;
}

// Takes the header by value, so it can wrap hn() inside a row of the case table.
core::WaybillHeader managed(core::WaybillHeader h, const char* man) {
    h.Visa_Man = man;
    return h;
}

TEST(WaybillRegister, WhichWaybillsAreListed) {
    const RegisterOptions sales{.flow = Flow::Sales};
    const RegisterOptions receipts{.flow = Flow::Receipts};
    // Changes a copy of the options, so sales and receipts stay unfiltered for the other rows and
    // a row shows the effect of the filter it sets.
    const auto with = [](RegisterOptions o, auto change) {
        change(o);
        return o;
    };
    struct Case {
        const char* name;
        core::WaybillHeader h;
        RegisterOptions o;
        bool listed;
    };
    const Case cases[] = {
        {"a sale", hn(1, 100, 0, 2), sales, true},
        {"a sale is no receipt", hn(1, 100, 0, 2), receipts, false},
        {"a receipt", hn(100, 2, 0, 2), receipts, true},
        {"an internal move is in neither", hn(1, 2, 0, 2), sales, false},
        {"an internal move is in neither (receipts)", hn(1, 2, 0, 2), receipts, false},
        {"the one partner", hn(1, 100, 0, 2), with(sales, [](auto& o) { o.partner = 100; }), true},
        {"another partner", hn(1, 101, 0, 2), with(sales, [](auto& o) { o.partner = 100; }), false},
        {"the receipt's partner is the sender", hn(100, 2, 0, 2), with(receipts, [](auto& o) { o.partner = 100; }), true},
        {"warehouse entry 2 is warehouse 1", hn(1, 100, 0, 2), with(sales, [](auto& o) { o.warehouseEntry = 2; }), true},
        {"warehouse entry 3 is warehouse 2", hn(1, 100, 0, 2), with(sales, [](auto& o) { o.warehouseEntry = 3; }), false},
        {"the receipt's warehouse is the receiver", hn(100, 2, 0, 2), with(receipts, [](auto& o) { o.warehouseEntry = 3; }), true},
        {"paid: Is_Pay 1", hn(1, 100, 1, 2), with(sales, [](auto& o) { o.paid = 1; }), true},
        {"paid: Is_Pay 2 is not", hn(1, 100, 2, 2), with(sales, [](auto& o) { o.paid = 1; }), false},
        {"not paid: Is_Pay 2", hn(1, 100, 2, 2), with(sales, [](auto& o) { o.paid = 2; }), true},
        {"not paid: Is_Pay 0", hn(1, 100, 0, 2), with(sales, [](auto& o) { o.paid = 2; }), true},
        {"not paid: Is_Pay 1 is not", hn(1, 100, 1, 2), with(sales, [](auto& o) { o.paid = 2; }), false},
        {"the payment kind", hn(1, 100, 0, 4), with(sales, [](auto& o) { o.payKind = 4; }), true},
        {"another payment kind", hn(1, 100, 0, 2), with(sales, [](auto& o) { o.payKind = 4; }), false},
        {"no manager chosen: only sales without one", hn(1, 100, 0, 2), with(sales, [](auto& o) { o.byManager = true; }), true},
        {"the manager's sale", managed(hn(1, 100, 0, 2), "Иванов"), with(sales, [](auto& o) {
             o.byManager = true;
             // The trailing blanks are deliberate: a name padded to the width of its field must
             // still match the shorter name in the header.
             o.manager = "Иванов   ";
         }), true},
        {"another manager's sale", managed(hn(1, 100, 0, 2), "Петров"), with(sales, [](auto& o) {
             o.byManager = true;
             o.manager = "Иванов";
         }), false},
        {"a managed sale without a manager chosen", managed(hn(1, 100, 0, 2), "Петров"),
         with(sales, [](auto& o) { o.byManager = true; }), false},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the case name
    // tells which row it was.
    for (const Case& c : cases) EXPECT_EQ(registerListed(c.h, c.o), c.listed) << c.name;
}

// Price entry 1 takes the waybill's own total; the higher entries tested here recompute the amount
// from the lines, quantity times the goods price of that entry. Goods are looked up in a local map
// through goodsOf.
TEST(WaybillRegister, TheAmountAtAPriceColumn) {
    std::map<Long, core::Goods> goods;
    core::Goods g{};
    g.Price_R = d("1.25");
    // Read through entry 9 below, where 0.5 x 3 gives 1.5.
    g.Price_[4] = d("3");
    goods[1] = g;
    const auto goodsOf = [&](Long id) -> std::optional<core::Goods> {
        auto it = goods.find(id);
        return it == goods.end() ? std::nullopt : std::optional(it->second);
    };
    core::WaybillLine l{};
    l.ID_Tov = 1;
    l.Kol = d("0.5");  // 0.625 -> 0.63 at retail
    const core::WaybillHeader h = hn(1, 100, 0, 2);
    EXPECT_EQ(waybillAmount(h, 1, {l}, goodsOf), d("10"));        // its own total
    EXPECT_EQ(waybillAmount(h, 1, {}, goodsOf), d("10"));         // with no lines
    // Two lines of 0.5 x 1.25 = 0.625 round to 0.63 each and add up to 1.26. Rounding the sum
    // instead would give 1.25.
    EXPECT_EQ(waybillAmount(h, 2, {l, l}, goodsOf), d("1.26"));   // rounded at each line
    EXPECT_EQ(waybillAmount(h, 9, {l}, goodsOf), d("1.5"));       // the fourth extra price
    // With a price column chosen, a waybill without lines is worth zero and does not fall back to
    // its own total of 10.
    EXPECT_EQ(waybillAmount(h, 2, {}, goodsOf), d("0"));
    // Item 7 is not in the map, so goodsOf returns nullopt and the whole amount comes back empty
    // instead of leaving that line out of the sum.
    l.ID_Tov = 7;
    EXPECT_FALSE(waybillAmount(h, 2, {l}, goodsOf));              // a goods item that is gone
}

using testing::ReportsTest;

// Stores waybills on, just inside and just outside the bounds of the period, together with a move,
// a receipt and an undated one, so that a wrong bound or filter changes the printed text.
class WaybillRegisterReportTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        createFiles({&core::ACLI, &core::NData});
        payType(2, 0, "Оплата наличными"_cp);
        payType(4, 0, "Оплата безналичными"_cp);
        client(100, "Покупатель"_cp);
        client(101, "Второй покупатель"_cp);
        client(200, "Поставщик"_cp);
        goods(1, "9", "Тарелка"_cp, d("1"), d("0"), d("10"));
        // Dates are relative to the report day. The start typed in the tests, 24/02/2026, is day -
        // 5, which makes day 01/03/2026. Both bounds belong to the period: waybills 2 and 3 lie on
        // the first and 4 on the last.
        const Long day = testing::reportDay();
        header(1, 1, 100, day - 10, 0, 2, 150);  // earlier than the start
        header(2, 1, 100, day - 5, 1, 2, 200);   // the start day
        header(3, 2, 101, day - 5, 2, 4, 300);
        header(4, 1, 100, day, 0, 4, 400);       // the end day
        header(5, 1, 100, day + 1, 0, 2, 500);   // after the end
        header(6, 1, 2, day, 0, 2, 600);         // a move
        header(7, 200, 1, day, 1, 2, 700);       // a receipt
        header(8, 1, 100, 0, 0, 2, 800);         // undated
        line(1, 3, 1, 4, 0);                     // 4 plates on waybill 3
    }
    rt::test::WindowDriver window() { return ui->window("Составление реестра продаж"_cp); }
};

TEST_F(WaybillRegisterReportTest, TheSalesOfThePeriodAsTheGoldenPages) {
    open<WaybillRegisterReport>(WaybillRegisterReport::Kind::Sales);
    auto w = window();
    EXPECT_EQ(w.focused(), WaybillRegisterReport::kStart);
    // The button for picking a partner stays hidden until "Один" is chosen; the next test checks
    // that it then appears.
    EXPECT_TRUE(w.hidden(WaybillRegisterReport::kPick));
    // Two payment kinds are stored, so the list has one row ahead of them. The next test therefore
    // picks row 3 for the second kind.
    EXPECT_EQ(w.rows(WaybillRegisterReport::kPay), 3);
    w.type(WaybillRegisterReport::kStart, "24/02/2026");
    // The path must be set before the press, because the PDF is written while the report prints.
    sink.pdf = (std::filesystem::current_path() / "sales_register.pdf").string();
    w.press("Выполнить"_cp);  // no page choice
    ASSERT_EQ(sink.jobs, 1);
    rt::testing_golden::expectGolden("sales_register", sink.text);
    // With QUELT_KEEP_PDF naming a folder, the PDF is copied there for a look by eye; without it
    // nothing is copied.
    if (const char* keep = std::getenv("QUELT_KEEP_PDF"))
        std::filesystem::copy_file(sink.pdf, std::string(keep) + "/sales_register.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    // A second run prints the same.
    const std::string first = sink.text;
    // The window stays open after printing, so the totals must start from zero on a further run. A
    // total carried over would make the two texts differ.
    w.press("Выполнить"_cp);
    EXPECT_EQ(sink.text, first);
}

// The steps build on one window: two refused runs that print nothing, one filtered run, then one
// that ends the procedure. The expected job count depends on this order.
TEST_F(WaybillRegisterReportTest, FiltersRefusalsAndThePriceColumn) {
    open<WaybillRegisterReport>(WaybillRegisterReport::Kind::Sales);
    auto w = window();
    w.type(WaybillRegisterReport::kEnd, "");  // no end date
    w.press("Выполнить"_cp);
    EXPECT_EQ(w.focused(), WaybillRegisterReport::kEnd);
    EXPECT_EQ(sink.jobs, 0);
    w.type(WaybillRegisterReport::kEnd, "01/03/2026");
    w.choose(WaybillRegisterReport::kOne);
    EXPECT_FALSE(w.hidden(WaybillRegisterReport::kPick));
    w.press("Выполнить"_cp);  // "Один" without a client
    EXPECT_EQ(w.focused(), WaybillRegisterReport::kPick);
    w.choose(WaybillRegisterReport::kAll);
    // Blank start date: from the oldest dated waybill; retail prices: only waybill 3 has lines.
    w.pick(WaybillRegisterReport::kPrice, 2);
    // Row 3 is the non-cash kind, which leaves waybills 3 and 4 in the list.
    w.pick(WaybillRegisterReport::kPay, 3);
    w.press("Выполнить"_cp);
    ASSERT_EQ(sink.jobs, 1);
    EXPECT_NE(sink.text.find("\"80.00\""), std::string::npos) << sink.text;  // 4 x 20
    EXPECT_NE(sink.text.find("\"0.00\""), std::string::npos);               // waybill 4 without lines
    EXPECT_EQ(sink.text.find("Оплата наличными"), std::string::npos);
    // A goods item that cannot be read ends the procedure with a message.
    line(2, 4, 9, 1, 0);
    // The line just added puts goods item 9, which the fixture does not create, on waybill 4. Its
    // amount can no longer be worked out, so the run stops before printing and the job count stays
    // at 1.
    ui->answer(rt::Button::Ok, "Ошибка вычисления цен"_cp);
    w.press("Выполнить"_cp);
    EXPECT_TRUE(done);
    EXPECT_EQ(sink.jobs, 1);
}

TEST_F(WaybillRegisterReportTest, TheSalesOfOneManager) {
    createFiles({&core::MN});
    // Added against the alphabet, so that the name order checked below cannot come from the order
    // of insertion.
    for (const char* name : {"Сидоров", "Иванов"}) {
        core::Manager m{};
        m.NAME = rt::fromUtf8(name);
        add(core::MN, m);
    }
    core::WaybillHeader h = stored(core::HN, 4);
    h.Visa_Man = "Сидоров"_cp;
    {
        core::FileUse use{core::HN};
        core::HN.clear();
        // The stored record is fetched by its key first, so that put rewrites waybill 4. The
        // changed header goes into the buffer after the get, which would otherwise overwrite it.
        core::HN->ID = 4;
        ASSERT_EQ(core::HN.get("BY_ID"), 0);
        *core::HN = h;
        ASSERT_EQ(core::HN.put(), 0);
    }
    open<WaybillRegisterReport>(WaybillRegisterReport::Kind::ByManager);
    auto w = ui->window("Составление реестра продаж по менеджерам"_cp);
    // Just the two managers: unlike the payment list, this one has no extra first row.
    EXPECT_EQ(w.rows(WaybillRegisterReport::kManager), 2);
    EXPECT_EQ(w.cell(WaybillRegisterReport::kManager, 1, 0), "Иванов"_cp);  // in name order
    w.type(WaybillRegisterReport::kStart, "24/02/2026");
    // Waybills 2 and 3 remain, since waybill 4 now has a manager and the other sales are undated
    // or outside the period.
    w.press("Выполнить"_cp);  // no manager chosen: the sales without one
    ASSERT_EQ(sink.jobs, 1);
    EXPECT_NE(sink.text.find("\"500.00\""), std::string::npos) << sink.text;  // 200 + 300
    w.pick(WaybillRegisterReport::kManager, 2);
    w.press("Выполнить"_cp);
    ASSERT_EQ(sink.jobs, 2);
    EXPECT_NE(sink.text.find("\"400.00\""), std::string::npos) << sink.text;
    // Waybill 2 has no manager, so its 200.00 must be gone once one is chosen.
    EXPECT_EQ(sink.text.find("\"200.00\""), std::string::npos);
    w.press("Отменить"_cp);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace printing::reports
