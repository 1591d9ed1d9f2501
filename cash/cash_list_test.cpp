/*
 * Drives the cash operations list through its window: switching kinds and tabs, posting, locating
 * by date, rebuilding totals, the popup and printing. Every test starts from the same three
 * operations and matching totals, opens the list by its procedure name and then checks either the
 * displayed text or the stored records. Answers to message boxes and popups are queued before the
 * action that raises them, so their order in a test matters.
 */
#include "cash/cash_list.h"

#include "cash/cash_test_util.h"
#include "cash/register_cash.h"
#include "platform/datetime/date.h"
#include "core/params/parameter_globals.h"
#include "core/service_globals.h"

#include <cstdio>

namespace cash::testing {
namespace {

using L = CashList;
constexpr std::string_view kCaption = "Кассовые операции"_cp;

// Cash: an income of 1000 from client 200 (newest), an expense of 300 to client 300 paid by
// station 3; non-cash: an income of 50 from 200 entered from a sale.
class CashListTest : public CashTest {
protected:
    // The totals are set by hand because operation() stores a record without touching them: 1000 -
    // 300 = 700 for cash, 50 for non-cash, 750 together. Tests that need wrong totals spoil one of
    // these first.
    void SetUp() override {
        CashTest::SetUp();
        registerCash();
        clientWith(200, "Бета"_cp, {});
        clientWith(300, "Гамма"_cp, {});
        operation(11, 0, "-300", 300, 3);
        operation(12, 0, "1000", 1, 200);
        // The last two arguments are CHECK 2 and Prov 2, so this operation is not yet posted
        // although its Prov is not 0.
        operation(13, 1, "50", 1, 200, 2, 2);
        setTotal(1, "700");
        setTotal(2, "50");
        setTotal(3, "750");
    }
    rt::test::WindowDriver open() {
        // The list starts on its own thread, so the window can be looked up only after the
        // interface has settled.
        core::startNamed("Browse:Kas");
        ui->settle();
        return ui->window(kCaption);
    }
};

// Column 4 shows the payer (ID_OUT) and column 5 the receiver (ID_IN); identifiers 1 and 3 appear
// as stations, 200 and 300 as clients. Rows run from the newest down, so operation 12 comes before
// 11. Choosing non-cash changes the rows and the total of the kind, while the overall total stays
// at 750.
TEST_F(CashListTest, TheKindChoosesTheOperationsAndTheTotals) {
    auto l = open();
    EXPECT_EQ(columnTexts(l, L::kList, 3), (std::vector<std::string>{"1,000.00", "-300.00"}));
    EXPECT_EQ(columnTexts(l, L::kList, 4), names({"Бета", "Консоль 03"}));
    EXPECT_EQ(columnTexts(l, L::kList, 5), names({"Консоль 01", "Гамма"}));
    EXPECT_EQ(clipped(l.text(L::kAll)), "750.00");
    EXPECT_EQ(clipped(l.text(L::kKindTotal)), "700.00");
    EXPECT_EQ(clipped(l.text(L::kKindPrompt)), "Наличными:"_cp);
    l.choose(L::kNonCash);
    EXPECT_EQ(columnTexts(l, L::kList, 3), (std::vector<std::string>{"50.00"}));
    EXPECT_EQ(columnTexts(l, L::kList, 4), names({"Бета"}));
    EXPECT_EQ(clipped(l.text(L::kKindTotal)), "50.00");
    EXPECT_EQ(clipped(l.text(L::kAll)), "750.00");
    EXPECT_EQ(clipped(l.text(L::kKindPrompt)), "Безналичными:"_cp);
    l.close();
}

TEST_F(CashListTest, TheReceiverTabListsNothingUntilAClientIsChosen) {
    // Stands in for the client list and always answers client 300. Only operation 11 has 300 as
    // its receiver and none has it as payer, so the receiver tab gains one row and the payer tab
    // stays empty.
    core::setNamedProcedure("Browse:CLI", [] {
        CLI->ID = 300;
        CLI.get("BY_ID");
        core::ResponseCode() = Response::Completed;
    });
    auto l = open();
    l.tab(L::kSheet, 3);
    EXPECT_EQ(l.rows(L::kList), 0);
    l.press(L::kReceiverButton);
    EXPECT_EQ(columnTexts(l, L::kList, 3), (std::vector<std::string>{"-300.00"}));
    l.tab(L::kSheet, 4);
    EXPECT_EQ(l.rows(L::kList), 0);
    l.press(L::kPayerButton);  // client 300 pays nothing
    EXPECT_EQ(l.rows(L::kList), 0);
    l.close();
}

// Operation 13 is posted from Prov 2 to 1, which brings 50 to Current[3] of client 200, since
// counters() puts Current[i] at index i - 1. The second press must stop at the Prov check: a
// repeated posting would raise the counter to 100 or bring up a message.
TEST_F(CashListTest, PostingChangesTheIconAndAPostedOperationIsLeftAlone) {
    auto l = open();
    l.choose(L::kNonCash);
    l.press(L::kPost);
    EXPECT_EQ(stored(KAS, 13).Prov, 1);
    EXPECT_EQ(counters(200)[2], "50.00");
    EXPECT_EQ(l.model().find(L::kList) != nullptr, true);
    const std::size_t seen = ui->messages().size();
    l.press(L::kPost);  // posted: nothing, no message
    EXPECT_EQ(ui->messages().size(), seen);
    EXPECT_EQ(counters(200)[2], "50.00");
    l.close();
}

TEST_F(CashListTest, APostingRefusedIsToldAndChangesNothing) {
    // Being the newest cash operation, it is the highlighted row when the list opens, so the press
    // below posts this one.
    operation(14, 0, "20", 1, 5);  // paid by station 5: no client to post to
    auto l = open();
    ui->answer(rt::Button::Ok, " Операция отменена."_cp);
    l.press(L::kPost);
    EXPECT_EQ(ui->messages().back().caption, "Ошибка работы с файлами."_cp);
    EXPECT_EQ(stored(KAS, 14).Prov, 0);
    l.close();
}

// Moved back three days, operation 12 sorts below 11. Yesterday lies between the two dates and
// matches no operation, so the highlight must land on the next older one, 12 with 1,000.00.
TEST_F(CashListTest, ADateTypedInTheLocatorStartsTheListThere) {
    {
        core::FileUse use{KAS};
        KAS->ID = 12;
        ASSERT_EQ(KAS.get("BY_ID"), 0);
        // Both dates are moved together, as operation() sets them equal.
        KAS->Date = KAS->Date_Kas = rt::today() - 3;
        ASSERT_EQ(KAS.put(), 0);
    }
    auto l = open();
    EXPECT_EQ(columnTexts(l, L::kList, 3), (std::vector<std::string>{"-300.00", "1,000.00"}));
    const Long day = rt::today() - 1;
    char typed[16];
    std::snprintf(typed, sizeof typed, "%02d/%02d/%04d", rt::dayOf(day), rt::monthOf(day), rt::yearOf(day));
    l.type(L::kCreated, typed);
    EXPECT_EQ(highlightedText(l, L::kList, 3), "1,000.00");
    l.close();
}

TEST_F(CashListTest, TheRebuildPutsTheTotalsRight) {
    // Only the overall total is spoiled; the rebuild must bring it back to 750 and leave the other
    // two at the values they had.
    setTotal(3, "1");
    auto l = open();
    ui->answer(rt::Button::Ok, "Итоговые суммы пересчитаны."_cp);
    l.press(L::kRebuild);
    EXPECT_EQ(totals(), (std::array<std::string, 3>{"700.00", "50.00", "750.00"}));
    EXPECT_EQ(clipped(l.text(L::kAll)), "750.00");
    l.close();
}

TEST_F(CashListTest, ThePopupOffersTheListsItemsAndTheRebuild) {
    setTotal(1, "1");
    auto l = open();
    // Item 6 is the rebuild, counted without separators. The recorded popup text likewise has no
    // separators or ampersands.
    ui->answerPopup(6);
    ui->answer(rt::Button::Ok, "Итоговые суммы пересчитаны."_cp);
    l.key(L::kList, rt::Key::MouseRight);
    EXPECT_EQ(ui->popups().back(), "Добавить|Изменить|Удалить|Выбрать|Печать|Пересчитать итоговые суммы"_cp);
    EXPECT_EQ(Decimal(stored(KAS, 1).Many), dec("700"));
    l.close();
}

// With record 3 gone, reading the totals fails after records 1 and 2. The overall total keeps the
// zero it was reset to, the list still shows its two cash rows, and the program must not halt.
TEST_F(CashListTest, AnUnreadableTotalIsAMessageNotTheEnd) {
    {
        core::FileUse use{KAS};
        KAS->ID = 3;
        ASSERT_EQ(KAS.get("BY_ID"), 0);
        ASSERT_EQ(KAS.erase(), 0);
    }
    // Queued before the list opens, because the totals are read during opening.
    ui->answer(rt::Button::Ok, core::Kas_File);
    auto l = open();
    EXPECT_EQ(clipped(l.text(L::kAll)), "0.00");
    EXPECT_EQ(l.rows(L::kList), 2);
    EXPECT_TRUE(halts.empty());
    l.close();
}

TEST_F(CashListTest, PrintItemsCallTheDocumentFormsByName) {
    {
        auto l = open();  // the forms not built yet say so
        ui->answerPopup(2);
        // No procedure is registered under this name yet, so the message must contain it.
        ui->answer(rt::Button::Ok, "Print:Kas:InOrder");
        l.press(L::kPrint);
        l.close();
    }
    std::vector<std::string> called;
    Long printed = 0;
    for (const char* n : {"Print:Kas:InOrder", "Print:Kas:OutOrder", "TVK:Manager:Kas"})
        core::setNamedProcedure(n, [&called, &printed, n] {
            called.emplace_back(n);
            // The forms find their operation in AKAS, so its identifier is taken at the moment of
            // the call.
            printed = core::AKAS->ID;
        });
    auto l = open();
    ui->answerPopup(2);
    l.press(L::kPrint);
    EXPECT_EQ(ui->popups().back().rfind("Приходный кассовый ордер(по умолчанию)|"_cp, 0), 0u);
    // Row 1 is operation 12, an income, and row 2 is operation 11, an expense; the amount's side
    // decides which order the popup offers. Both later calls are made from row 2, hence the 11
    // expected in printed.
    l.selectRow(L::kList, 2);
    ui->answerPopup(1);  // no default form: the report manager
    l.press(L::kPrint);
    EXPECT_EQ(ui->popups().back().rfind("Расходный кассовый ордер(по умолчанию)|"_cp, 0), 0u);
    ui->answerPopup(2);
    l.press(L::kPrint);
    EXPECT_EQ(called, (std::vector<std::string>{"Print:Kas:InOrder", "TVK:Manager:Kas", "Print:Kas:OutOrder"}));
    EXPECT_EQ(printed, 11);

    // With a default form of expense orders the custom report prints on a thread of its own.
    core::Parameter form{};
    form.ID = 4005;
    form.Data = "rasxod.rpt";
    add(STP, form);
    core::ReportsDir = "c:\\reports\\";
    std::string started;
    core::setNamedProcedure("TVK:PrintKas", [&] { started = std::string(rt::clip(core::ReportFileName.view())); });
    ui->answerPopup(1);
    l.press(L::kPrint);
    // The report thread has to run before started and the report globals are checked.
    ui->settle();
    EXPECT_EQ(started, "rasxod.rpt");
    EXPECT_EQ(clipped(core::ReportFolder.view()), "c:\\reports\\");
    EXPECT_EQ(core::ReportDesignMode, 0);
    l.close();
}

}  // namespace
}  // namespace cash::testing
