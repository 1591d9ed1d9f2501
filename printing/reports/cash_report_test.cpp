/*
 * Checks which cash operations the report lists, first by calling cashStep and counterpartOf on
 * single records, then by running the report window over stored operations. The fixture stores
 * seven operations around the report day, with amounts chosen so that the turnover reveals which
 * of them were counted. A window test sets the kind, start date and boxes, starts the report,
 * answers the page question and searches the text collected by the sink. The start date typed in
 * the tests must fall on the fixture's start day, or the expected sums no longer hold.
 */
#include "printing/reports/cash_report.h"

#include "platform/errors/error_texts.h"
#include "printing/reports/cash_report_window.h"
#include "printing/reports/report_test_util.h"

#include <gtest/gtest.h>

namespace printing::reports {
namespace {

using namespace rt::literals;
using rt::Decimal;
using rt::Long;

// The two client numbers differ so that the result of counterpartOf shows which side was picked.
// Fields not set here stay zero.
core::CashOperation op(Long dateKas, rt::Byte prov, rt::Byte nal, long many) {
    core::CashOperation o{};
    o.Date_Kas = dateKas;
    o.Prov = prov;
    o.Nal = nal;
    o.Many = Decimal(many);
    o.ID_OUT = 100;
    o.ID_IN = 200;
    return o;
}

TEST(CashReport, WhichOperationsAreListed) {
    const CashOptions both{.from = 10, .to = 20, .kind = 1, .cash = true, .nonCash = true};
    // Takes the options by value, so each case changes its own copy and the shared set keeps both
    // boxes ticked.
    const auto with = [](CashOptions o, auto change) {
        change(o);
        return o;
    };
    struct Case {
        const char* name;
        core::CashOperation op;
        CashOptions o;
        CashStep step;
    };
    // Prov 2 belongs to both the posted and the not posted kind, because one leaves out just 0 and
    // the other just 1. The last day is included: 20 is listed and 21 stops the run.
    const Case cases[] = {
        {"cash on the last day", op(20, 0, 0, 5), both, CashStep::List},
        {"after the period ends the run", op(21, 0, 0, 5), both, CashStep::Stop},
        {"an empty cash date ends the run", op(0, 0, 0, 5), both, CashStep::Stop},
        {"an empty start date lists nothing", op(15, 0, 0, 5), with(both, [](auto& o) { o.from = 0; }), CashStep::Stop},
        {"cash unticked", op(15, 0, 0, 5), with(both, [](auto& o) { o.cash = false; }), CashStep::Skip},
        {"non-cash unticked", op(15, 0, 1, 5), with(both, [](auto& o) { o.nonCash = false; }), CashStep::Skip},
        {"both unticked", op(15, 0, 1, 5), with(both, [](auto& o) { o.cash = o.nonCash = false; }), CashStep::Skip},
        {"posted: Prov 1", op(15, 1, 0, 5), with(both, [](auto& o) { o.kind = 2; }), CashStep::List},
        {"posted: Prov 2 too", op(15, 2, 0, 5), with(both, [](auto& o) { o.kind = 2; }), CashStep::List},
        {"posted: Prov 0 is not", op(15, 0, 0, 5), with(both, [](auto& o) { o.kind = 2; }), CashStep::Skip},
        {"not posted: Prov 2 too", op(15, 2, 0, 5), with(both, [](auto& o) { o.kind = 3; }), CashStep::List},
        {"not posted: Prov 1 is not", op(15, 1, 0, 5), with(both, [](auto& o) { o.kind = 3; }), CashStep::Skip},
    };
    for (const Case& c : cases) EXPECT_EQ(cashStep(c.op, c.o), c.step) << c.name;
    EXPECT_EQ(counterpartOf(op(1, 0, 0, 5)), 100);   // an income: the payer
    EXPECT_EQ(counterpartOf(op(1, 0, 0, 0)), 200);   // zero: the receiver
    EXPECT_EQ(counterpartOf(op(1, 0, 0, -5)), 200);
}

using testing::ReportsTest;

// Expected turnovers come from operations 5 to 8, worth 300, -120, 80 and 45. Operations 4 and 9
// lie one day outside the period on either side, and their larger amounts would show up in any sum
// that took them in.
class CashReportTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        client(100, "Покупатель"_cp);
        client(200, "Поставщик"_cp);
        const Long day = testing::reportDay();
        cash(1, 0, 0, 0, 0, 0, 0);              // the running totals have no cash date
        cash(4, day - 3, 1, 0, 500, 100, 1);    // before the period
        cash(5, day - 2, 1, 0, 300, 100, 1);    // the start day: an income from client 100
        cash(6, day - 1, 0, 0, -120, 1, 200);   // an expense to client 200
        cash(7, day - 1, 2, 1, 80, 100, 1);     // entered from a sale, non-cash
        // No client 300 is stored, which makes the report print the not-found text in place of a
        // name.
        cash(8, day, 1, 0, 45, 300, 1);         // a payer that is no client
        cash(9, day + 1, 1, 0, 1000, 100, 1);   // after the period
    }
    // Date is set a week before Date_Kas so that the two cannot be confused. Choosing by Date
    // would find nothing in the period, since even operation 9 would fall on day - 6. A zero cash
    // date keeps a zero Date instead of becoming -7.
    void cash(Long id, Long dateKas, rt::Byte prov, rt::Byte nal, long many, Long out, Long in) {
        core::CashOperation o{};
        o.ID = id;
        o.Date_Kas = dateKas;
        o.Date = dateKas ? dateKas - 7 : 0;  // the printed date is the record's own
        o.Prov = prov;
        o.Nal = nal;
        o.Many = Decimal(many);
        o.ID_OUT = out;
        o.ID_IN = in;
        add(core::KAS, o);
    }
    rt::test::WindowDriver window() { return ui->window("Кассовые операции"_cp); }
    // The options must be set beforehand, since the start button leads straight to the question of
    // which pages to print.
    void runAll() {
        window().press("Начать"_cp);
        ui->window("Печатать страницы"_cp).press("Все"_cp);
    }
};

TEST_F(CashReportTest, TheCashOfThePeriodAsTheGoldenPages) {
    open<CashReportWindow>();
    auto w = window();
    // Starting without a kind must beep and move the focus to the kind field. The job count of 1
    // further down also proves that this press printed nothing.
    w.press("Начать"_cp);  // no kind chosen
    EXPECT_EQ(ui->beeps(), 1);
    EXPECT_EQ(w.focused(), CashReportWindow::kKind);
    w.choose(CashReportWindow::kAll);
    w.type(CashReportWindow::kStart, "27/02/2026");
    w.check(CashReportWindow::kCash, true);
    w.check(CashReportWindow::kNonCash, true);
    // The file name has to be set before the run, because the optional copy below reads the PDF
    // from that path.
    sink.pdf = (std::filesystem::current_path() / "cash_report.pdf").string();
    runAll();
    ASSERT_EQ(sink.jobs, 1);
    rt::testing_golden::expectGolden("cash_report", sink.text);
    // The PDF is copied to the folder named by the variable, replacing an earlier copy; when the
    // variable is not set, this step is skipped.
    if (const char* keep = std::getenv("QUELT_KEEP_PDF"))
        std::filesystem::copy_file(sink.pdf, std::string(keep) + "/cash_report.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    // The quotes are part of the search so that the sum cannot match the tail of a longer number
    // such as 1305.00.
    EXPECT_NE(sink.text.find("\"305.00\""), std::string::npos);  // 300 - 120 + 80 + 45
    EXPECT_NE(sink.text.find(rt::toUtf8(rt::errorTextFor(rt::err::NotFound))), std::string::npos);
}

TEST_F(CashReportTest, KindsBoxesAndTheEmptyStartDate) {
    struct Case {
        const char* name;
        int kind;
        bool cash, nonCash;
        const char* start;
        const char* turnover;
    };
    // Posted takes Prov 1 and 2: 300 + 80 + 45 = 425. Not posted takes Prov 0 and 2: -120 + 80 =
    // -40. Non-cash leaves operation 7 alone, 80. With an empty start date the run stops at once
    // and the turnover is zero.
    const Case cases[] = {
        {"both boxes unticked list nothing", CashReportWindow::kAll, false, false, "27/02/2026", "\"0.00\""},
        {"posted: Prov 1 and 2", CashReportWindow::kPosted, true, true, "27/02/2026", "\"425.00\""},
        {"not posted: Prov 0 and 2", CashReportWindow::kOpen, true, true, "27/02/2026", "\"-40.00\""},
        {"non-cash only", CashReportWindow::kAll, false, true, "27/02/2026", "\"80.00\""},
        {"an empty start date lists nothing", CashReportWindow::kAll, true, true, "", "\"0.00\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on each pass because the previous one left it true, and the check after
        // cancelling would then pass even if this window had not finished.
        done = false;
        open<CashReportWindow>();
        auto w = window();
        w.choose(c.kind);
        w.type(CashReportWindow::kStart, c.start);
        w.check(CashReportWindow::kCash, c.cash);
        w.check(CashReportWindow::kNonCash, c.nonCash);
        runAll();
        EXPECT_NE(sink.text.find(c.turnover), std::string::npos) << sink.text;
        w.press("Отменить"_cp);
        EXPECT_TRUE(done);
    }
}

}  // namespace
}  // namespace printing::reports
