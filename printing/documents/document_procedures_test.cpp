// The printed documents as the lists reach them: by name, on a program thread, through their
// windows, printed into a PDF file.
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/service_globals.h"
#include "core/start_settings.h"
#include "platform/profile/profile.h"
#include "platform/report/pdf_test_util.h"
#include "printing/documents/document_test_util.h"
#include "printing/documents/invoice_number_form.h"
#include "printing/documents/register_documents.h"

#include <gtest/gtest.h>

namespace printing::testing {
namespace {

namespace Proc = core::Proc;

// Runs procedures by name as the lists do. A test queues its answers first, calls start, which
// comes back while the procedure waits at a window, then drives that window and checks the PDF,
// the stored record or the buffer copy in seen.
class ProcedureTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        registerDocuments();
        // The menu text is a global that the copy item rewrites, so each test begins from the
        // unmarked text.
        core::PrintMenuTemplate = core::printMenuTemplateText();
        pdf = (std::filesystem::path(dir) / "printed.pdf").string();
        threeLines();
    }
    void TearDown() override {
        // This has to come before the base TearDown, which zeroes CopyFlag and would make the
        // condition false.
        if (CopyFlag) toggleCopyMark();
        DocumentTest::TearDown();
    }
    // Starts the named procedure for waybill 7 on a program thread printing into the PDF.
    void start(std::string_view name) {
        // Reset here because a test may start several procedures, and done must tell about the
        // latest.
        done = false;
        // The name is copied into the lambda, since the procedure can still be running after start
        // has returned and the caller's view may be gone.
        rt::start([this, name = std::string(name)] {
            rt::printerOptions().toFile = true;
            rt::printerOptions().fileName = pdf;
            core::FileUse use{HN};
            HN->ID = 7;
            HN.get("BY_ID");
            core::callNamed(name);
            // Taken once the procedure has returned, so it shows the state in which the HN buffer
            // was left; stored() reads the file again instead.
            seen = *HN;
            done = true;
        });
        ui->settle();
    }
    // Each timer tick moves the preparation on, and the loop ends only when the window closes. A
    // procedure that keeps its window open would hang the test here.
    void runUntilClosed(std::string_view caption) {
        while (ui->isOpen(caption)) ui->window(caption).timer();
    }
    // A missing file gives a plain text instead of an error from the tool, so the failed
    // comparison says what happened.
    std::string printedText() {
        if (!std::filesystem::exists(pdf)) return "no pdf";
        return rt::testing_pdf::run("pdftotext -layout '" + pdf + "' -");
    }
    // pdftotext gives UTF-8 while the expected literals are in code page 1251, so the literal is
    // converted before the search.
    static bool has(const std::string& utf8, std::string_view cp) { return utf8.find(rt::toUtf8(cp)) != std::string::npos; }
    core::WaybillHeader stored() {
        core::FileUse use{HN};
        HN->ID = 7;
        HN.get("BY_ID");
        return *HN;
    }

    std::string pdf;
    bool done = false;
    core::WaybillHeader seen{};
};

// The fixture stores invoice number 56; the typed 321 must reach both the file and the printed
// title.
TEST_F(ProcedureTest, TheInvoiceAsksItsNumberFirstAndPrintsIt) {
    start(Proc::Print_Check);
    auto form = ui->window("Установка номера счет-фактуры"_cp);
    form.type("Номер счета:"_cp, "321");
    form.press("OK");
    EXPECT_TRUE(ui->isOpen("Подготовка счет-фактуры"_cp));
    runUntilClosed("Подготовка счет-фактуры"_cp);
    EXPECT_TRUE(done);
    EXPECT_EQ(stored().N_Ch, 321);
    // The skip stands after the checks of the window and the stored number, so those still run
    // where the tool is not installed.
    if (!rt::testing_pdf::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = printedText();
    EXPECT_TRUE(has(text, "СЧЕТ-ФАКТУРА № 321"_cp)) << text;
    EXPECT_EQ(rt::testing_pdf::pageCount(text), 1);
}

// Cancelling must end the procedure before the preparation window opens, leaving number 56 in the
// file.
TEST_F(ProcedureTest, ACancelledInvoiceNumberPrintsNothing) {
    start(Proc::Print_Check_Small);
    ui->window("Установка номера счет-фактуры"_cp).press("Отменить"_cp);
    EXPECT_TRUE(done);
    EXPECT_FALSE(ui->isOpen("Подготовка счет-фактуры"_cp));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(stored().N_Ch, 56);
}

// One answer is queued for each request, in the order in which the loop sends them.
TEST_F(ProcedureTest, TheNumberFormRefusesInsertAndDelete) {
    ui->answer(rt::Button::Ok, "добавление записей не разрешается"_cp);
    ui->answer(rt::Button::Ok, "удаление записей не разрешается"_cp);
    for (rt::Long request : {core::Request::Insert, core::Request::Delete}) {
        rt::Long response = 0;
        rt::start([&] { response = core::callProcedure<InvoiceNumberForm>(request); });
        // The lambda writes to the local response by reference, so the thread must be done before
        // the variable is read and goes out of scope.
        ui->settle();
        EXPECT_EQ(response, core::Response::Cancelled);
    }
}

TEST_F(ProcedureTest, AMissingGoodsRecordEndsTheWaybillAndNothingIsPrinted) {
    // Goods 99 does not exist, as the fixture adds only 1 to 3. The three good lines are there as
    // well, so the test shows that no partial document is written.
    line(4, 99, "1", "1.00");
    ui->answer(rt::Button::Ok, "STV");
    start(Proc::Print_Nakl);
    runUntilClosed("Подготовка накладной"_cp);
    EXPECT_TRUE(done);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(ProcedureTest, TheMenuPrintsTheChosenFormAndGivesTheWaybillBackAsStored) {
    // Three user items come first, so the built-in ones begin at 4: the short waybill is 5, the
    // default reports are 9 to 11, the custom item is 12 and the copy mark is 13. The separator is
    // not counted.
    ui->answerPopup(5);  // "Накладная сокращенная"
    start(Proc::Print_Menu);
    ASSERT_EQ(ui->popups().size(), 1u);
    const std::string& menu = ui->popups()[0];
    EXPECT_TRUE(menu.starts_with("Не установлено значение для вызова процедуры отчета|"_cp)) << menu;
    EXPECT_TRUE(menu.ends_with("|Накладная полная|Накладная сокращенная|Счет-фактура полная|Счет-фактура сокращенная|"
                               "Список сертификатов|Накладная (по умолчанию)|Счет-фактура (по умолчанию)|"
                               "Список сертификатов (по умолчанию)|Прочие...|Копия"_cp))
        << rt::toUtf8(menu);
    runUntilClosed("Подготовка накладной"_cp);
    EXPECT_TRUE(done);
    EXPECT_EQ(seen.N_Ch, 56);
    if (!rt::testing_pdf::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(has(printedText(), "Типовая форма № 116"_cp));
}

TEST_F(ProcedureTest, UserItemsRunTheirTypeAndTellWhenNoneIsSet) {
    // Parameters 4901 to 4903 supply the three user items; No holds the type that decides what a
    // choice runs. Type 0 reports that nothing is set, 10 gives the "not ready" message and 5
    // opens the certificate list.
    const auto item = [this](Long id, Long type, std::string_view text) {
        core::Parameter p{};
        p.ID = id;
        p.No = type;
        p.Data = text;
        add(STP, p);
    };
    item(4901, 0, "Укажите название процедуры"_cp);
    item(4902, 10, "Моя печать"_cp);
    item(4903, 5, "Сертификаты"_cp);
    ui->answerPopup(1);
    ui->answer(rt::Button::Ok, "Не установлен вызов процедуры для этого пункта меню"_cp);
    start(Proc::Print_Menu);
    EXPECT_TRUE(ui->popups()[0].starts_with("Укажите название процедуры|Моя печать|Сертификаты|"_cp));
    ui->answerPopup(2);
    ui->answer(rt::Button::Ok, "Do not ready!");
    start(Proc::Print_Menu);
    ui->answerPopup(3);
    start(Proc::Print_Menu);
    EXPECT_TRUE(ui->isOpen("Подготовка списка сертификатов"_cp));
    runUntilClosed("Подготовка списка сертификатов"_cp);
    EXPECT_TRUE(done);
}

// The mark is global and outlasts one menu call: the first choice sets it and puts a plus before
// the item, an empty choice leaves it, and the second choice restores the original text.
TEST_F(ProcedureTest, TheCopyItemSwitchesTheMarkForEveryList) {
    ui->answerPopup(13);
    start(Proc::Print_Menu);
    EXPECT_EQ(CopyFlag, 1);
    EXPECT_TRUE(core::PrintMenuTemplate.clip().ends_with("|-|+Копия"_cp));
    ui->answerPopup(0);  // nothing chosen: no change
    start(Proc::Print_Menu);
    EXPECT_EQ(CopyFlag, 1);
    ui->answerPopup(13);
    start(Proc::Print_Menu);
    EXPECT_EQ(CopyFlag, 0);
    EXPECT_EQ(core::PrintMenuTemplate.clip(), core::printMenuTemplateText());
}

TEST_F(ProcedureTest, CustomReportItemsAreNotBuiltYet) {
    // no default report file: the manager; a default report: the report's printing
    ui->answer(rt::Button::Ok, "TVK:Manager:Nakl");
    ui->answerPopup(9);
    start(Proc::Print_Menu);
    // Parameter 4002 names the report file for item 10, which therefore goes to printing, while
    // item 9 has no such record and goes to the manager.
    core::Parameter p{};
    p.ID = 4002;
    p.Data = "schet.rpt";
    add(STP, p);
    ui->answer(rt::Button::Ok, "TVK:PrintNakl");
    ui->answerPopup(10);
    start(Proc::Print_Menu);
    EXPECT_EQ(core::ReportFileName.clip(), "schet.rpt");
    ui->answer(rt::Button::Ok, "TVK:Manager:Nakl");
    ui->answerPopup(12);
    start(Proc::Print_Menu);
    EXPECT_TRUE(done);
}

TEST_F(ProcedureTest, NoCurrentWaybillBeepsWithoutAMenu) {
    // The fixture's start is not used here because it would load waybill 7; the buffer must be
    // empty when the menu is called.
    rt::start([] {
        HN.clear();
        core::callNamed(Proc::Print_Menu);
    });
    ui->settle();
    EXPECT_TRUE(ui->popups().empty());
    EXPECT_EQ(ui->face.beeps, 1);
}

}  // namespace
}  // namespace printing::testing

namespace printing::testing {
namespace {

TEST_F(ProcedureTest, ThePreparationWindowsKeepTheirPositionExceptThreeInvoices) {
    // The default is an empty string, so a non-empty result means that the window wrote its
    // section to the profile.
    const auto kept = [](std::string_view section) {
        return !rt::getProfileString(core::kIniFile, section, "Maximize", "").empty();
    };
    start(Proc::Print_Nakl_Small);
    runUntilClosed("Подготовка накладной"_cp);
    EXPECT_TRUE(kept("Print:Nakl:Small"));
    // Print_Check_ opens its window under the waybill's caption and does not ask for a number
    // first, unlike Print_Check below.
    start(Proc::Print_Check_);
    runUntilClosed("Подготовка накладной"_cp);
    EXPECT_TRUE(kept("Print:Check_"));
    start(Proc::Print_Check);
    ui->window("Установка номера счет-фактуры"_cp).press("OK");
    runUntilClosed("Подготовка счет-фактуры"_cp);
    EXPECT_TRUE(done);
    EXPECT_FALSE(kept("Print:Check"));
}

}  // namespace
}  // namespace printing::testing
