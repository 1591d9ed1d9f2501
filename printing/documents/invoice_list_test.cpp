/*
 * Drives the invoice list through its real window against records added by the fixture. SetUp
 * registers the procedures and writes three waybills that fall on different sides of the tab
 * filters; each test then opens the list by its procedure name and checks cell texts, button
 * states or the record handed to printing.
 */
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "printing/documents/document_test_util.h"
#include "printing/documents/invoice_list.h"
#include "printing/documents/register_documents.h"

#include <gtest/gtest.h>

namespace printing::testing {
namespace {

using L = InvoiceList;

class InvoiceListTest : public DocumentTest {
protected:
    // The base fixture goes first because the records are added on top of its data. Sender 100
    // keeps waybill 2,002 out of the tabs even though it has an invoice number.
    void SetUp() override {
        DocumentTest::SetUp();
        registerDocuments();
        core::Qlt_Name[2] = "Склад 2"_cp;
        waybill(8, 2001, 1, 2, 0, rt::today());      // a move without invoice, written today
        waybill(9, 2002, 100, 1, 9, rt::today());    // a receipt: never listed
        waybill(10, 2003, 1, 100, 12, rt::today());  // a sale of today with invoice 12
    }
    // The warehouse names are global, so the changed one is emptied for the tests that follow.
    void TearDown() override {
        core::Qlt_Name[2] = "";
        DocumentTest::TearDown();
    }
    void waybill(Long id, Long no, Long from, Long to, Long invoice, Long written) {
        core::WaybillHeader h{};
        h.ID = id;
        h.No = no;
        h.Date_N = written;
        h.Date = written;
        h.From = from;
        h.To_ = to;
        h.N_Ch = invoice;
        add(HN, h);
    }
    rt::test::WindowDriver open() {
        rt::start([] { core::callNamed(core::Proc::Browse_Fac); });
        ui->settle();
        return ui->window("Счет-фактуры"_cp);
    }
};

TEST_F(InvoiceListTest, TheTabsListTheWaybillsSentFromTheWarehouses) {
    auto w = open();
    // Columns count from 0 here: 6 is the waybill number and 3 the buyer. Waybill 1,234 belongs to
    // the base fixture's data and shows up on the second tab but not among today's.
    EXPECT_EQ(columnTexts(w, L::kList, 6), (std::vector<std::string>{"2,003"}));
    w.tab(L::kSheet, 2);
    EXPECT_EQ(columnTexts(w, L::kList, 6), (std::vector<std::string>{"2,003", "1,234"}));
    w.tab(L::kSheet, 3);
    EXPECT_EQ(columnTexts(w, L::kList, 6), (std::vector<std::string>{"2,001"}));
    EXPECT_EQ(columnTexts(w, L::kList, 3), (std::vector<std::string>{std::string("Склад 2"_cp)}));
    w.close();
}

TEST_F(InvoiceListTest, ANumberClearedMovesTheWaybillToTheTabWithoutInvoices) {
    auto w = open();
    w.tab(L::kSheet, 2);
    w.selectRow(L::kList, 2);
    w.press(L::kChange);
    auto form = ui->window("Установка номера счет-фактуры"_cp);
    // Zero means no invoice to the filters, so saving it takes 1,234 from the second tab to the
    // third.
    form.type("Номер счета:"_cp, "0");
    form.press("OK");
    EXPECT_EQ(columnTexts(w, L::kList, 6), (std::vector<std::string>{"2,003"}));
    w.tab(L::kSheet, 3);
    EXPECT_EQ(columnTexts(w, L::kList, 6), (std::vector<std::string>{"2,001", "1,234"}));
    w.close();
}

TEST_F(InvoiceListTest, AnEmptyListDisablesItsButtons) {
    {
        // Record 10 is the single row of today's tab. The inner block ends this use of the file
        // before the window opens.
        core::FileUse use{HN};
        HN->ID = 10;
        ASSERT_EQ(HN.get("BY_ID"), 0);
        ASSERT_EQ(HN.erase(), 0);
    }
    auto w = open();
    EXPECT_EQ(w.rows(L::kList), 0);
    EXPECT_FALSE(w.enabled(L::kChange));
    EXPECT_FALSE(w.enabled(L::kData));
    // Waybill 1,234 still fills this tab, which shows that the buttons are worked out again on a
    // tab change.
    w.tab(L::kSheet, 2);
    EXPECT_TRUE(w.enabled(L::kChange));
    EXPECT_TRUE(w.enabled(L::kDateEntry));
    w.close();
}

TEST_F(InvoiceListTest, PrintCallsTheMenuForTheHighlightedWaybill) {
    Long printed = 0;
    core::setNamedProcedure(core::Proc::Print_Menu, [&printed] { printed = HN->No; });
    auto w = open();
    w.press(L::kPrint);
    EXPECT_EQ(printed, 2003);
    w.close();
}

}  // namespace
}  // namespace printing::testing
