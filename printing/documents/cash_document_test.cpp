/*
 * Checks the cash forms at three levels: the computed values alone, each layout against its stored
 * reference page, and the whole procedure through its windows into a PDF. The fixture adds client
 * 101 and offers operation(), which stores a cash record with id 10, and print(), which runs the
 * procedure on that id and returns the text of the PDF. The reference pages are drawn without the
 * procedure, so that test does its own reading of the records.
 */
#include "platform/report/pdf_test_util.h"
#include "printing/documents/cash_document.h"
#include "printing/documents/document_test_util.h"

#include <gtest/gtest.h>

namespace printing::testing {
namespace {

using core::AKAS;
using core::KAS;
using rt::testing_golden::expectGolden;

// The rubles are padded to ten places, followed by " = 00" for whole rubles or " - 05" with
// kopecks: "500" gets seven leading spaces, "1200" six.
TEST(CashValues, AmountInFiguresAndWordsOfTheAbsoluteValue) {
    const struct {
        const char* many;
        const char* figures;
        std::string_view words;
    } cases[] = {
        {"-500.00", "       500 = 00", " Пятьсот рублей 00 копеек"_cp},
        {"1200.05", "      1200 - 05", " Одна тысяча двести рублей 05 копеек"_cp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.many);
        const auto v = cashValues(dec(c.many), rt::calendarDate(2026, 3, 9));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->figures, c.figures);
        EXPECT_EQ(v->words, c.words);
        EXPECT_EQ(v->day, 9);
        EXPECT_EQ(v->month, 3);
        EXPECT_EQ(v->year, 2026);
    }
    // 10000000000 has eleven digits, one more than the ten places hold, so no values come back.
    EXPECT_FALSE(cashValues(dec("-10000000000.00"), 0));
}

// The base SetUp runs first because the records are added to files it prepares. Client 101 has
// every bank requisite filled, so a form that prints it as the other party shows no blank cells in
// the grid.
class CashDocumentTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        ASSERT_EQ(KAS.open(rt::FileBase::kReadWriteDenyNone, true), 0);
        KAS.close();
        core::Client payer{};
        payer.ID = 101;
        payer.Name = "ИП Сергеев С.С."_cp;
        payer.INN = "690000000101"_cp;
        payer.B_Check = "40802810000000000101"_cp;
        payer.B_Name = "ОАО \"Тверьбанк\""_cp;
        payer.B_kcheck = "30101810100000000777"_cp;
        payer.B_BIC = "042809777"_cp;
        add(core::CLI, payer);
    }
    // Operation 10 of the amount between the parties; the firm's side is station 1.
    void operation(rt::Byte nal, const char* many, Long in, Long out) {
        core::CashOperation op{};
        // The id is fixed, so a test that stores several operations has to empty KAS between them.
        op.ID = 10;
        op.Nal = nal;
        op.Many = dec(many);
        op.ID_IN = in;
        op.ID_OUT = out;
        op.Date_Kas = rt::calendarDate(2026, 3, 9);
        op.No_Kas = "317";
        op.Family_In = "Кузнецов Кирилл Кириллович"_cp;
        op.Plat = "Оплата по счету № 56 от 01.03.2026, в т.ч. НДС 20%"_cp;
        op.VID_Plateg = "электронно"_cp;
        op.DATE_POL = rt::calendarDate(2026, 3, 12);
        op.VID_OP = "01";
        op.NAZN_PL = "05";
        op.OCH = "6";
        add(KAS, op);
    }
    // The pages of the form, printed through the procedure into a PDF, and its text.
    std::string print(CashForm form, const std::string& pdf) {
        // Set as the last step of the started procedure; still false after the windows are served,
        // it shows that the procedure is waiting or never finished.
        bool done = false;
        rt::start([&] {
            AKAS.clear();
            AKAS->ID = 10;
            // the buffers another list left on this thread hold someone else
            core::CLI->Name = "Чужой клиент"_cp;
            // Printing has to replace these names with those of the operation's parties or blank
            // them; a leftover would reach the paper.
            core::ACLI->Name = "Чужой плательщик"_cp;
            rt::printerOptions().toFile = true;
            rt::printerOptions().fileName = pdf;
            printCashDocument(form);
            done = true;
        });
        ui->settle();
        while (ui->isOpen("Генерация отчёта"_cp)) ui->window("Генерация отчёта"_cp).timer();
        // The page choice does not open when nothing is printed, so it is answered only if
        // present.
        if (ui->isOpen("Печатать страницы"_cp)) ui->window("Печатать страницы"_cp).press("Все"_cp);
        EXPECT_TRUE(done);
        // An empty result means either that the tool is absent or that no PDF was written; a
        // caller that must tell them apart checks the file itself.
        if (!rt::testing_pdf::haveTool("pdftotext") || !std::filesystem::exists(pdf)) return {};
        return rt::testing_pdf::run("pdftotext -layout '" + pdf + "' -");
    }
};

// The four cases cover both signs of the amount and both directions between the firm and a client;
// the expense order also has 0 as its receiving party, which must leave CLI blank.
TEST_F(CashDocumentTest, EveryFormPrintsAsItsReferencePage) {
    const struct {
        const char* name;
        CashForm form;
        rt::Byte nal;
        const char* many;
        Long in, out;
    } cases[] = {
        {"pay_order", CashForm::PayOrder, 1, "-1200.05", 100, 1},
        {"pay_demand", CashForm::PayDemand, 1, "3225.00", 1, 101},
        {"in_order", CashForm::InOrder, 0, "3225.00", 1, 101},
        {"out_order", CashForm::OutOrder, 0, "-500.00", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            core::FileUse use{KAS};
            // Removes the previous case's operation, which has the same id 10.
            KAS.empty();
        }
        operation(c.nal, c.many, c.in, c.out);
        {
            core::FileUse use{KAS, core::CLI, core::ACLI};
            KAS->ID = 10;
            ASSERT_EQ(KAS.get("BY_ID"), 0);
            // Repeats the party reads of printCashDocument, since the layout takes names and
            // accounts straight from these buffers.
            core::CLI.clear();
            core::CLI->ID = c.in;
            if (core::CLI.get("BY_ID") != 0) core::CLI.clear();
            core::ACLI.clear();
            core::ACLI->ID = c.out;
            if (core::ACLI.get("BY_ID") != 0) core::ACLI.clear();
            auto values = cashValues(KAS->Many, KAS->Date_Kas);
            ASSERT_TRUE(values);
            // Drawn directly with band 1, so no page choice or progress window takes part in the
            // comparison.
            BuiltInRun run(cashLayout(c.form, *values));
            run.open();
            run.printBand(1);
            expectGolden(std::string("cash_") + c.name, finish(run, pdfPath(c.name)));
        }
    }
}

// The receipt order carries a tear-off part that repeats its data, hence the counts of two: once
// in the order and once in the receipt. The payer is client 101, read into ACLI by ID_OUT.
TEST_F(CashDocumentTest, TheReceiptOrderPrintsFromTheOperationItsPartiesReadByTheirIds) {
    operation(0, "1200.05", 1, 101);
    const std::string text = print(CashForm::InOrder, (std::filesystem::path(dir) / "in.pdf").string());
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(rt::testing_pdf::pageCount(text), 1);
    const auto count = [&text](std::string_view cp) {
        // The extracted text is UTF-8, while the literals are cp1251.
        const std::string u = rt::toUtf8(cp);
        int n = 0;
        for (std::size_t at = text.find(u); at != std::string::npos; at = text.find(u, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("1200 - 05"_cp), 2);
    EXPECT_EQ(count("Одна тысяча двести"_cp), 2);
    EXPECT_EQ(count("ИП Сергеев С.С."_cp), 2);
    EXPECT_EQ(count("317"_cp), 2);
    // Zero proves that the names left in the buffers before the call were replaced.
    EXPECT_EQ(count("Чужой"_cp), 0);
    // The capitals occur in the order's heading alone; the receipt names the order in small
    // letters.
    EXPECT_EQ(count("ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР №"_cp), 1);
    EXPECT_EQ(count("0308001 1"_cp), 1);
}

TEST_F(CashDocumentTest, AnAmountTooLargeForItsFiguresPrintsNothing) {
    operation(0, "-12345678901.00", 0, 1);
    // The answer is queued before printing starts, because the message waits for its button inside
    // print().
    ui->answer(rt::Button::Ok, "не помещается"_cp);
    const std::string pdf = (std::filesystem::path(dir) / "out.pdf").string();
    print(CashForm::OutOrder, pdf);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    core::FileUse use{KAS};
    KAS->ID = 10;
    ASSERT_EQ(KAS.get("BY_ID"), 0);
    // Read again from the file, the amount still has its sign: the absolute value belongs to the
    // printout, not to the record.
    EXPECT_EQ(rt::Decimal(KAS->Many).toString(), "-12345678901.00");
}

}  // namespace
}  // namespace printing::testing
