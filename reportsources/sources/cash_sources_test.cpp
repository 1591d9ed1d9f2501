/*
 * Checks the two cash sources, the matching of an operation against the criteria, and the
 * parameter window. The fixture stores one running total and four operations that cover the
 * combinations of firm and client as receiver and payer; the source tests print chosen columns of
 * them and compare whole rows. The criteria are tested without files, and the window is driven
 * through its controls.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/names/procedure_names.h"
#include "platform/datetime/date.h"
#include "reportsources/sources/cash_documents_source.h"
#include "reportsources/sources/cash_operations_source.h"
#include "reportsources/sources/kassa_select_window.h"
#include "reportsources/sources/source_test_util.h"

namespace reportsources::testing {
namespace {

using core::KAS;

// The defaults make a posted cash operation, so a call spells out just what differs.
core::CashOperation operation(Long id, Long day, Long in, Long out, rt::Byte nal = 0, rt::Byte prov = 1) {
    core::CashOperation k{};
    k.ID = id;
    k.Date_Kas = day;
    k.ID_IN = in;
    k.ID_OUT = out;
    k.Nal = nal;
    k.Prov = prov;
    return k;
}

Long day(int n) { return rt::dateOf(3, n, 2026); }

class CashSourcesTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        // Written by hand because this client needs a memo, which shows whether the payer's record
        // was really read.
        core::Client c{};
        c.ID = 150;
        c.Name = "Плательщик"_cp;
        c.Memo = "Ремарка"_cp;
        add(core::CLI, c);
        client(200, "Получатель"_cp);
        // Below 4, so it is not an operation: a filter of KAS:ID >= 4 leaves it out, while a
        // report without a filter gets it.
        add(KAS, operation(1, 0, 0, 0));               // a running total
        add(KAS, operation(4, day(5), 3, 150));        // receiver the firm's console 3
        add(KAS, operation(5, day(6), 200, 1, 1));     // payer console 1, non-cash
        add(KAS, operation(6, day(7), 5, 2, 0, 0));    // both the firm, not posted
        add(KAS, operation(7, day(8), 200, 150, 0, 2));  // both clients
        columns = {"KAS:ID", "CLI:Name", "ACLI:Name", "Console", "ACLI:Memo"};
    }
    std::string firm() const { return std::string(core::FirmName.clip()); }
};

TEST_F(CashSourcesTest, EverySourceBindsTheNamesItsDictionaryOffers) {
    const struct {
        const char* name;
        std::unique_ptr<SourceFrame> source;
        std::size_t items;
    } cases[] = {
        {"cash documents", std::make_unique<CashDocumentsSource>(face()), 189},
        {"cash operations", std::make_unique<CashOperationsSource>(face()), 191},
    };
    for (const auto& c : cases) {
        // In design mode neither the picker nor the parameter window opens, so start needs no
        // answers.
        core::ReportDesignMode = 1;
        c.source->start();
        const std::vector<DictionaryItem> items = parseDictionary(c.source->dictionaryText());
        EXPECT_EQ(items.size(), c.items) << c.name;
        expectOffersWhatItBinds(*c.source);
    }
}

TEST_F(CashSourcesTest, TheFirmsSideGivesItsDataAndConsole) {
    report(core::Proc::TVK_PrintKas, "KAS:ID >= 4");
    KAS.clear();
    // An operation of 4 or above in the buffer is taken as CurrentRec without the picker. The
    // filter of this report does not use it, so four rows are printed.
    KAS->ID = 5;
    CashDocumentsSource source(face());
    EXPECT_EQ(source.start(), 1);
    EXPECT_EQ(source.variables().CurrentRec, 5);
    const std::string payer = "Плательщик"_cp.data(), receiver = "Получатель"_cp.data();
    const std::string memo = "Ремарка"_cp.data();
    const auto console = [](const char* n) { return std::string("Консоль "_cp) + n; };
    // CLI holds the receiver and ACLI the payer. In row 6 receiver 5 sets console 05 first and
    // payer 2 replaces it with 02; in row 7 both parties are clients, nothing sets Console, and 02
    // remains.
    EXPECT_EQ(printed, (std::vector<std::string>{
                           "4|" + firm() + "|" + payer + "|" + console("03") + "|" + memo,
                           "5|" + receiver + "|" + firm() + "|" + console("01") + "|",  // the firm's memo is blank
                           "6|" + firm() + "|" + firm() + "|" + console("02") + "|",    // the payer's console
                           "7|" + receiver + "|" + payer + "|" + console("02") + "|" + memo,  // kept
                       }));
    EXPECT_EQ(calls, protocolCalls(4));
}

TEST_F(CashSourcesTest, ThePickerRunsWithoutAnOperationAndItsAnswerIsTaken) {
    report(core::Proc::TVK_PrintKas, "KAS:ID = CurrentRec");
    int picks = 0;
    core::setNamedProcedure(core::Proc::Select_Kas, [&] {
        ++picks;
        // Stands for a picker closed without a choice: CurrentRec becomes 0 and the filter matches
        // no operation, yet the report itself still runs and returns 1.
        KAS.clear();
    });
    // Both values are below 4, so each start opens the picker once and picks ends at 2.
    for (const Long inBuffer : {0, 2}) {  // none, a running total
        KAS.clear();
        KAS->ID = inBuffer;
        printed.clear();
        core::ReportFileName = "r.rpt";
        EXPECT_EQ(CashDocumentsSource(face()).start(), 1) << inBuffer;
        EXPECT_TRUE(printed.empty()) << inBuffer;
    }
    EXPECT_EQ(picks, 2);
}

// Both ends of the period count as inside. An operation with no date is refused even when the
// period starts at 0.
TEST(KassaCriteriaTest, AnOperationFitsTheChoices) {
    // The values are the cash tick, the non-cash tick and the posting state: 1 takes any state, 2
    // posted, 3 not posted. Operations with Prov 2, made from a sale, fit both 2 and 3. An
    // unticked box excludes its own kind rather than a ticked one admitting it, so kind 7 fits
    // with neither box ticked.
    const KassaChoices every{1, 1, 1};
    const struct {
        const char* name;
        KassaCriteria criteria;
        core::CashOperation op;
        bool fits;
    } cases[] = {
        {"within the period", {day(5), day(9), every}, operation(9, day(7), 0, 0), true},
        {"on the first day", {day(5), day(9), every}, operation(9, day(5), 0, 0), true},
        {"on the last day", {day(5), day(9), every}, operation(9, day(9), 0, 0), true},
        {"a day before", {day(5), day(9), every}, operation(9, day(4), 0, 0), false},
        {"a day after", {day(5), day(9), every}, operation(9, day(10), 0, 0), false},
        {"a running total has no date", {0, day(9), every}, operation(1, 0, 0, 0), false},
        {"posted only: not posted", {day(5), day(9), {1, 1, 2}}, operation(9, day(7), 0, 0, 0, 0), false},
        {"posted only: made from a sale", {day(5), day(9), {1, 1, 2}}, operation(9, day(7), 0, 0, 0, 2), true},
        {"not posted only: posted", {day(5), day(9), {1, 1, 3}}, operation(9, day(7), 0, 0, 0, 1), false},
        {"not posted only: made from a sale", {day(5), day(9), {1, 1, 3}}, operation(9, day(7), 0, 0, 0, 2), true},
        {"cash unticked: cash", {day(5), day(9), {0, 1, 1}}, operation(9, day(7), 0, 0, 0), false},
        {"cash unticked: non-cash", {day(5), day(9), {0, 1, 1}}, operation(9, day(7), 0, 0, 1), true},
        {"non-cash unticked: non-cash", {day(5), day(9), {1, 0, 1}}, operation(9, day(7), 0, 0, 1), false},
        {"neither ticked: another kind", {day(5), day(9), {0, 0, 1}}, operation(9, day(7), 0, 0, 7), true},
        {"neither ticked: cash", {day(5), day(9), {0, 0, 1}}, operation(9, day(7), 0, 0, 0), false},
    };
    for (const auto& c : cases) EXPECT_EQ(kassaMatch(c.criteria, c.op), c.fits) << c.name;
}

// The period is the 6th to the 7th. Operation 4 on the 5th and operation 7 on the 8th get 0, as
// does the undated running total; 5 and 6 get 1. Five rows come out because Filter marks records
// without removing them.
TEST_F(CashSourcesTest, EveryOperationComesWithItsFilter) {
    report(core::Proc::TVK_Kassa, "");
    columns = {"KAS:ID", "Filter", "Type_Doc", "Start_Date"};
    const std::string all = "Все"_cp.data();
    const std::string start = std::to_string(day(6));
    GivenCriteria source(face(), {day(6), day(7), {1, 1, 1}});
    EXPECT_EQ(source.start(), 1);
    EXPECT_EQ(printed, (std::vector<std::string>{"1|0|" + all + "|" + start, "4|0|" + all + "|" + start,
                                                 "5|1|" + all + "|" + start, "6|1|" + all + "|" + start,
                                                 "7|0|" + all + "|" + start}));
    EXPECT_EQ(calls, protocolCalls(5));
}

TEST_F(CashSourcesTest, TheParameterWindowChecksAndKeepsItsChoices) {
    // The window remembers choices between openings; clearing them makes the first press find no
    // document type.
    lastKassaChoices = {};
    KassaCriteria criteria;
    std::string typeDoc;
    bool done = false;
    // callProcedure returns when the window is finished, so it runs in a task of its own while the
    // test works the controls; done shows that it has returned.
    rt::start([&] {
        core::callProcedure<KassaSelectWindow>(0, criteria, typeDoc);
        done = true;
    });
    ui->settle();
    auto w = ui->window("Кассовые операции"_cp);
    // Read while the window is still open: it has already put today into the caller's criteria.
    EXPECT_EQ(criteria.startDate, rt::today());
    w.press(KassaSelectWindow::kRun);  // no document type chosen
    EXPECT_FALSE(done);
    // A refused run keeps the window open and puts the focus on the control to correct.
    EXPECT_EQ(w.focused(), KassaSelectWindow::kKind);
    // This choice sets the posting state to 3, checked at the end together with its text.
    w.choose(KassaSelectWindow::kOpen);
    w.check(KassaSelectWindow::kCash, true);
    // Lies after the end date, so the run is refused and the focus goes to the start date.
    w.type(KassaSelectWindow::kStart, "01.01.40");  // after the end
    w.press(KassaSelectWindow::kRun);
    EXPECT_FALSE(done);
    EXPECT_EQ(w.focused(), KassaSelectWindow::kStart);
    w.type(KassaSelectWindow::kStart, "01.01.20");
    w.press(KassaSelectWindow::kRun);
    ui->settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(typeDoc, std::string("Не проведенные"_cp));
    EXPECT_EQ(criteria.choices.postState, 3);
    EXPECT_EQ(criteria.choices.cash, 1);
    // An accepted run also stores the choices for the next opening.
    EXPECT_EQ(lastKassaChoices.postState, 3);
    EXPECT_EQ(lastKassaChoices.cash, 1);
}

}  // namespace
}  // namespace reportsources::testing
