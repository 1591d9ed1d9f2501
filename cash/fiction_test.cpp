/*
 * Drives the list and form of fictitious operations through their windows, as a user would, and
 * checks the outcome on screen and in the files. The fixture registers the cash procedures, stores
 * two clients and replaces the client list with a stub, so the pick button needs no window of its
 * own. One test follows an operation from entry to log and back into the form; the other checks
 * the client tab.
 */
#include "cash/fiction_form.h"
#include "cash/fiction_list.h"

#include "cash/cash_test_util.h"
#include "cash/engine/fiction.h"
#include "cash/register_cash.h"

namespace cash::testing {
namespace {

using F = FictionForm;
using L = FictionList;
constexpr std::string_view kList = "Просмотр фиктивных операций"_cp;
constexpr std::string_view kForm = "Фиктивная операция"_cp;

class FictionUiTest : public CashTest {
protected:
    void SetUp() override {
        CashTest::SetUp();
        registerCash();
        clientWith(200, "Бета"_cp, {{8, "30"}});
        clientWith(300, "Гамма"_cp, {});
        // Stands in for the user's choice: it always returns client 200 in the CLI buffer.
        core::setNamedProcedure("Browse:CLI", [] {
            CLI->ID = 200;
            CLI.get("BY_ID");
            core::ResponseCode() = Response::Completed;
        });
        core::OOP.open(rt::FileBase::kReadWriteDenyNone, true);
        // Its Fiction stays 0, so the list must pass it over, though it still counts among the OOP
        // records.
        core::CriticalOperation critical{};  // a critical operation: never listed
        critical.ID = 5;
        critical.ID_CLI = 200;
        critical.Date = rt::today();
        add(OOP, critical);
        core::OOP.close();
    }
    rt::test::WindowDriver open() {
        core::startNamed("Browse:Fiction");
        ui->settle();
        return ui->window(kList);
    }
};

TEST_F(FictionUiTest, AnOperationMadeThroughTheFormIsListedAndShownAsItWasMade) {
    auto l = open();
    EXPECT_EQ(l.rows(L::kList), 0);
    l.press(L::kInsert);
    auto f = ui->window(kForm);
    f.press(F::kRun);
    // With the form still empty, the client is the first thing missing.
    EXPECT_EQ(f.focused(), F::kPick);
    f.press(F::kPick);
    EXPECT_EQ(clipped(f.text(F::kClient)), "Бета"_cp);
    f.pick(F::kDebit, 2);   // type 2: counters 7, 8
    f.pick(F::kCredit, 3);  // type 4: counters 9, 10
    f.press(F::kRun);
    EXPECT_EQ(f.focused(), F::kAmount);
    f.type(F::kAmount, "20");
    f.press(F::kRun);
    EXPECT_FALSE(ui->isOpen(kForm));
    EXPECT_EQ(columnTexts(l, L::kList, 2), names({"Бета"}));
    const auto c = counters(200);
    // Counter 8 is the second of type 2's pair and held 30, so 30 + 20 = 50; counter 9, the first
    // of type 4's pair, started empty.
    EXPECT_EQ(c[7], "50.00");
    EXPECT_EQ(c[8], "20.00");
    const core::CriticalOperation log = all(OOP).back();
    EXPECT_EQ(log.Fiction, 1);
    // ChangeM counts from 1, unlike the list from counters(), so these are the same counters 8 and
    // 9.
    EXPECT_EQ(Decimal(log.ChangeM[8]), dec("20"));
    EXPECT_EQ(Decimal(log.ChangeM[9]), dec("20"));

    l.press(L::kChange);
    auto shown = ui->window(kForm);
    // The form works its choices back from the logged counters and must reach the rows picked
    // above.
    EXPECT_EQ(shown.selected(F::kDebit), 2);
    EXPECT_EQ(shown.selected(F::kCredit), 3);
    EXPECT_EQ(clipped(shown.text(F::kAmount)), "20.00");
    EXPECT_FALSE(shown.enabled(F::kRun));
    shown.press(F::kCancel);
    l.press(L::kDelete);
    ui->window(kForm).press(F::kCancel);
    EXPECT_EQ(l.rows(L::kList), 1);
    // The critical operation and the one made here: the delete button has removed nothing.
    EXPECT_EQ(records(OOP), 2);
    l.close();
}

TEST_F(FictionUiTest, TheClientTabListsTheChosenClientsOperations) {
    // Posted directly, since this test is about the listing and not the form.
    ASSERT_TRUE(makeFiction({.client = 200, .debitNo = 5, .creditNo = 7, .amount = dec("5")}).done());
    ASSERT_TRUE(makeFiction({.client = 300, .debitNo = 5, .creditNo = 7, .amount = dec("6")}).done());
    auto l = open();
    EXPECT_EQ(l.rows(L::kList), 2);
    l.tab(L::kSheet, 2);
    // No client is chosen yet, so the tab is empty although both operations are in the log.
    EXPECT_EQ(l.rows(L::kList), 0);
    l.pick(L::kClients, 2);  // "Гамма"
    EXPECT_EQ(columnTexts(l, L::kList, 2), names({"Гамма"}));
    l.close();
}

}  // namespace
}  // namespace cash::testing
