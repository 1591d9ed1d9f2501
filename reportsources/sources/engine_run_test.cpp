// A waybill report made by the program, printed over the fixture through the real engine:
// previewed, printed after the print dialog, or abandoned by a failed look-up; and a golden
// report file of every source kind (testdata/<kind>.rpt, its dump beside it) run over the
// fixture. The pages are golden (testdata/<case>.txt; QUELT_UPDATE_GOLDEN=1 writes them, the
// report files too).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/data/file_names.h"
#include "core/names/procedure_names.h"
#include "core/preview_reports.h"
#include "platform/datetime/date.h"
#include "platform/fs/dos_path.h"
#include "printing/cards/goods_card_maker.h"
#include "reportengine/file/report_dump.h"
#include "reportengine/model/builder_texts.h"
#include "platform/report/pdf_test_util.h"
#include "platform/report/print_sink.h"
#include "platform/report/recording_sink_test_util.h"
#include "reportengine/run/run_test_util.h"
#include "reportsources/engine_entry.h"
#include "reportsources/sources/cash_documents_source.h"
#include "reportsources/sources/client_book_source.h"
#include "reportsources/sources/client_card_source.h"
#include "reportsources/sources/goods_card_source.h"
#include "reportsources/sources/source_test_util.h"
#include "reportsources/sources/waybill_documents_source.h"
#include "reportsources/sources/waybill_list_source.h"

namespace reportsources::testing {
namespace {

namespace re = reportengine;
using re::BandType;
using re::testing_run::band;

// Runs sources through the real engine with its outer edges replaced: previewed pages go to a
// string and a PDF, printed pages to a recording sink, and the print dialog answers from members.
// A test writes a report file, sets PreviewReports and the dialog members, starts a source with
// engineFace, and then reads what the members collected.
class EngineRunTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        waybillParties();
        // Waybill 1 gets two lines, which is why a full run over it is compared with
        // protocolCalls(2).
        waybill(1, 11, 1, 250);
        line(10, 1, 501, 3, 20);
        line(11, 1, 500, 2, 10);
        waybill(4, 14, 777, 250);  // from a client that is gone
        line(13, 4, 500, 1, 1);
        // PreviewReports is a global that the tests overwrite, so its value is kept here and put
        // back in TearDown.
        saved = core::PreviewReports;
    }
    void TearDown() override {
        core::PreviewReports = saved;
        SourcesTest::TearDown();
    }

    // The waybill's report: its number and parties, a line a record, the line count.
    void waybillReport(std::string_view filter) {
        // Record_Counter in the footer and Номер_строки in the detail band show in the golden
        // pages whether the records were counted and numbered as they were fed.
        re::Report r = re::testing_run::report(
            {band(BandType::ReportHeader, "='Накладная № ' & HN:No & ', ' & CLI:Name & ' - ' & ACLI:Name"_cp.data()),
             band(BandType::Detail, "=Номер_строки & '. ' & STV:Name & ', ' & TypePay"_cp.data()),
             band(BandType::ReportFooter, "='Строк: ' & Record_Counter"_cp.data())});
        r.REPORTTYPE = core::Proc::TVK_PrintNakl;
        r.REPORTNAME = "Накладная"_cp;
        r.FILTER = filter;
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves just this
        // helper, before ReportFileName is set.
        ASSERT_TRUE(re::writeReportFile("Reports\\w.rpt", r, fileMessages(face()), true));
        // The global holds the bare file name, while the file itself was written under the Reports
        // folder.
        core::ReportFileName = "w.rpt";
    }

    // The test face with the real engine: no progress window, the fixed measure, pages to the
    // sink; the print dialog answers `dialogAnswer` choosing `dialogPages`.
    SourceFace engineFace() {
        // Starts from the ordinary test face and replaces its run and preview. Both lambdas
        // capture the fixture, so the face must not be used after the test has ended.
        SourceFace f = face();
        f.run = [this](re::ReportDataSource& s, const re::ReportDocument& doc) {
            ++runs;
            // The engine talks to this wrapper and not to the source itself, so that the order of
            // its calls can be checked afterwards.
            LoggedSource logged(s);
            // The engine reads the flag from the object it is given, so the wrapper needs the
            // source's value; otherwise the choice between preview and print would not follow the
            // source.
            logged.PRINTPREVIEWFLAG = s.PRINTPREVIEWFLAG;
            engine::RunSetup setup;
            setup.options = quiet.options();
            setup.options.sink = &sink;
            // The name of each dialog is recorded even when the answer is a cancel, so the number
            // of entries is the number of times the dialog was shown.
            setup.printDialog = [this](re::PrintChoices& c, std::string_view name) {
                dialogs.emplace_back(name);
                if (dialogPages.empty()) {  // all pages, as the dialog leaves them with no pages yet
                    c.PAGESOPTION = re::NlsText(re::Nls::PrintAllPages);
                    c.PAGERANGES = {{1, 0}};
                } else {
                    c.PAGESOPTION = re::NlsText(re::Nls::PrintSomePages);
                    c.PAGERANGES = re::parsePageRanges(dialogPages);
                }
                return dialogAnswer;
            };
            // The wrapper is local to this lambda, so its log is copied out on both paths. The
            // exception is thrown on, which leaves its handling to the caller, and the test can
            // still see how far the run got.
            try {
                const long response = engine::runReportWith(logged, doc, setup);
                calls = logged.calls;
                return response;
            } catch (...) {
                calls = logged.calls;
                throw;
            }
        };
        f.preview = [this](re::ReportDataSource&, const rt::PageList& pages, bool, bool) {
            // Dumps are appended, so a test with several runs must clear the string between them
            // or pages of an earlier run would be compared too.
            previewed += rt::testing_golden::dumpList(pages);
            pdf = path("waybill.pdf");
            // The same pages are also drawn to a PDF, which lets the tests look for readable text
            // in the output.
            EXPECT_TRUE(rt::printPagesToPdf(pages.entries(), pdf, "waybill"));
        };
        return f;
    }

    re::testing_run::Quiet quiet;
    rt::testing_golden::RecordingSink sink;
    // An answer of 1 goes ahead with printing and 0 cancels, as the cases of the first test show.
    rt::Long dialogAnswer = 1;
    std::string dialogPages;  // typed in the dialog; empty: all pages
    std::vector<std::string> dialogs;
    std::string previewed;
    std::string pdf;  // the previewed pages drawn
    rt::Long saved = 0;
};

// Takes one report through preview, through printing with different page choices and through a
// cancelled dialog. Previewed and printed pages are compared with the same golden file, so the two
// ways of output have to agree.
TEST_F(EngineRunTest, AWaybillReportPrintsThroughTheEngine) {
    waybillReport("HN:ID = CurrentRec");
    const struct {
        const char* name;
        rt::Long preview, answer;
        const char* typed;  // the dialog's pages
        long response;
        bool pages;  // the golden pages previewed or printed
        bool ran;
    } cases[] = {
        {"previewed", 1, 1, "", 1, true, true},
        {"all pages printed after the dialog", 0, 1, "", 1, true, true},
        {"the typed page printed after the dialog", 0, 1, "1", 1, true, true},
        {"a typed page beyond the last prints nothing", 0, 1, "2", 1, false, true},
        {"dialog cancelled", 0, 0, "", 2, false, false},
    };
    for (const auto& c : cases) {
        // The report's filter is HN:ID = CurrentRec, so the waybill to print comes from the record
        // buffer. It is set afresh for each case because the previous run used the same buffer.
        core::HN.clear();
        core::HN->ID = 1;
        core::PreviewReports = c.preview;
        dialogAnswer = c.answer;
        dialogPages = c.typed;
        // The fixture lives through all the cases, so whatever the last run collected is dropped
        // first, including the sink's job count.
        previewed.clear(), dialogs.clear(), calls.clear(), sink.jobs = 0, sink.dump.clear();
        EXPECT_EQ(WaybillDocumentsSource(engineFace()).start(), c.response) << c.name;
        // Preview leaves its pages in the string and printing leaves them in the sink, so the
        // case's mode decides which one to compare.
        const std::string& pages = c.preview ? previewed : sink.dump;
        if (c.pages) rt::testing_golden::expectGolden("waybill_documents", pages);
        else EXPECT_EQ(pages, "") << c.name;
        // The text check needs an external tool and is skipped where that is not installed; the
        // golden comparison above does not depend on it.
        if (c.preview && rt::testing_pdf::haveTool("pdftotext")) {
            const std::string text = rt::testing_pdf::run("pdftotext '" + pdf + "' -");
            EXPECT_EQ(rt::testing_pdf::pageCount(text), 1);
            EXPECT_NE(text.find("Шурупы"), std::string::npos) << text;  // UTF-8 from the tool
        }
        // Preview must not ask for printing choices, while a printing run asks exactly once, even
        // if the answer is a cancel.
        EXPECT_EQ(dialogs.size(), c.preview ? 0u : 1u) << c.name;
        if (!c.preview) {
            // Typing page 2 for a one-page report opens no print job, although the run answers 1
            // and feeds both records.
            EXPECT_EQ(sink.jobs, c.pages ? 1 : 0) << c.name;
        }
        // A preview makes the same calls as a printing run, followed by printPreview. A cancelled
        // dialog leaves the log empty, because the choice is made before the source is opened.
        std::vector<std::string> run = protocolCalls(2);
        if (c.preview) run.push_back("printPreview");
        if (c.ran) EXPECT_EQ(calls, run) << c.name;
        else EXPECT_TRUE(calls.empty()) << c.name;  // nothing runs
    }
}

// Waybill 4 names client 777, which has no record, so the look-up of the party fails. In both
// modes the run must answer 2, give a single notice ending in the file's name, and close the data
// it opened without printing a page.
TEST_F(EngineRunTest, AFailedLookUpEndsTheRunWithNothingPrinted) {
    waybillReport("HN:ID = 4");
    for (const rt::Long preview : {1, 0}) {
        core::PreviewReports = preview;
        previewed.clear(), notices.clear(), calls.clear(), sink.jobs = 0, sink.dump.clear();
        EXPECT_EQ(WaybillDocumentsSource(engineFace()).start(), 2) << preview;
        EXPECT_EQ(previewed, "") << preview;
        EXPECT_EQ(sink.jobs, 0) << preview;
        ASSERT_EQ(notices.size(), 1u) << preview;
        EXPECT_TRUE(notices[0].ends_with("CLI")) << notices[0];
        EXPECT_EQ(calls, (std::vector<std::string>{"openData", "closeData"})) << preview;  // closed on the way out
    }
}

// The report files of every kind, made by the program for these tests and the scenarios: a
// title, a line a record, the record count.
class GoldenReportsTest : public EngineRunTest {
protected:
    // Adds the files and records that the other source kinds need to the waybill fixture. The base
    // SetUp comes first, since the waybills that the cards refer to are made there.
    void SetUp() override {
        EngineRunTest::SetUp();
        // The names of the temporary card files are set before createFiles makes TmpT and TmpS, so
        // that the files land in the test's own folder.
        core::Tmp_T_File = path("card_t.tmp");
        core::Tmp_S_File = path("card_s.tmp");
        createFiles({&core::SEL, &core::TTV, &core::OOP, &core::TmpT, &core::TmpS});
        core::TempDir = "tmp\\";
        std::filesystem::create_directories(path("tmp"));
        // Each operation has one party of 9 or below, which readParty fills with the firm's data,
        // and one client: operation 4 has 3 and 250, operation 5 has 130 and 1. The cash documents
        // report selects them with KAS:ID >= 4.
        for (const auto& [id, in, out, many] : {std::tuple{4, 3, 250, 1500}, {5, 130, 1, 700}}) {
            core::CashOperation k{};
            k.ID = id, k.ID_IN = in, k.ID_OUT = out, k.Many = Decimal(many), k.Prov = 1;
            k.Date_Kas = rt::today();
            add(core::KAS, k);
        }
        core::GoodsType type{};
        type.ID = 9;
        type.Name = "Крепеж"_cp;
        add(core::TTV, type);
        for (Long id : {500, 501}) {  // the goods in their type, as the goods loops read them
            core::FileUse use{core::STV};
            // The key goes into the buffer before get, and the other fields are changed after it,
            // because get loads the stored record over the buffer and put writes it back.
            core::STV->ID = id;
            ASSERT_EQ(core::STV.get("BY_ID"), 0);
            core::STV->ID_TTV = "9";
            if (id == 501) core::STV->Ost[9] = Decimal(5), core::STV->Price_R = Decimal(20);  // 500 has none
            ASSERT_EQ(core::STV.put(), 0);
        }
        // The two lines refer to different kinds of document: the line of 1500 carries ID_KAS_IN
        // 4, the cash operation added above, and the line of 250 carries ID_TO_ 1, the fixture's
        // first waybill. Each leaves the other identifier 0, so the golden pages also cover joins
        // that find nothing.
        for (long total : {1500, 250}) {
            core::ClientCardRow r{};
            r.DATE = rt::today();
            r.TOTAL = Decimal(total);
            r.ID_TO_ = total == 250 ? 1 : 0;
            r.ID_KAS_IN = total == 1500 ? 4 : 0;
            add(core::TmpT, r);
        }
        for (const char* action : {"Продажа", "Коррекция"}) {
            core::GoodsCardRow r{};
            r.DATE = rt::today();
            r.ACTION = rt::fromUtf8(action);
            // The sale points at waybill 1, while the correction has identifier 0 and so belongs
            // to no document.
            r.ID = std::string_view(action) == "Продажа" ? 1 : 0;
            add(core::TmpS, r);
        }
        core::PreviewReports = 1;
    }
    void TearDown() override {
        // The goods card case sets Vib, a global, so it is emptied here and does not reach later
        // tests.
        printing::cards::Vib = "";
        printing::cards::STV_Name = "";
        EngineRunTest::TearDown();
    }

    // The line band prints when `condition` holds (the sources' Filter).
    static re::Report golden(std::string_view kind, const char* title, const char* line, const char* filter = "",
                             const char* condition = "") {
        // The condition goes on the detail band alone, so title and footer print whatever it
        // gives. With "Filter = 1" a record can be fed and counted without its line being printed.
        re::ReportBand detail = band(BandType::Detail, rt::fromUtf8(line));
        detail.BANDEXPRESSION = condition;
        re::Report r = re::newReport(1);  // an A4 page with its margins
        r.bands = {band(BandType::ReportHeader, "='" + std::string(rt::fromUtf8(title)) + "'"), detail,
                   band(BandType::ReportFooter, "='Записей: '"_cp.data() + std::string(" & Record_Counter"))};
        r.REPORTTYPE = kind;
        r.REPORTNAME = rt::fromUtf8(title);
        r.FILTER = filter;
        return r;
    }
};

// The card sources print from inside their card window: the nested start's answer.
template <class Card>
long printedFromCard(SourceFace face) {
    // Stays 0 if the nested start is never reached, which fails the caller's check for 1. The
    // outer start's own answer is not returned.
    long response = 0;
    WithCard<Card> outer(face, [&] { response = Card(face).start(); });
    outer.start();
    return response;
}

// For each kind, the stored report file is read and compared with the report built in code, then
// run through preview against golden pages. The case name is the stem of the report file, its text
// dump and the golden pages, so renaming a case means renaming those files as well.
TEST_F(GoldenReportsTest, TheReportFileOfEveryKindPrintsItsGoldenPages) {
    namespace fs = std::filesystem;
    namespace P = core::Proc;
    const struct {
        const char* name;
        re::Report report;
        std::function<long(SourceFace)> start;
        const char* word;  // a text of the printed PDF
    } cases[] = {
        {"waybill_documents_report",
         golden(P::TVK_PrintNakl, "Накладная", "='№ ' & HN:No & ': ' & Номер_строки & '. ' & STV:Name & ' ' & ND:Kol & ' x ' & ND:Price",
                "HN:ID = CurrentRec"),
         [](SourceFace f) { core::HN->ID = 1; return WaybillDocumentsSource(std::move(f)).start(); }, "Шурупы"},
        {"waybill_list_report", golden(P::TVK_Nakl, "Реестр накладных", "='№ ' & HN:No & ' ' & CLI:Name & ' - ' & ACLI:Name", "HN:ID = 1"),
         [](SourceFace f) { return WaybillListSource(std::move(f)).start(); }, "Реестр"},
        {"cash_documents_report", golden(P::TVK_PrintKas, "Кассовый ордер", "=KAS:ID & '. ' & CLI:Name & ' -> ' & ACLI:Name & ' ' & KAS:Many", "KAS:ID >= 4"),
         [](SourceFace f) { return CashDocumentsSource(std::move(f)).start(); }, "Поставщик"},
        {"cash_operations_report", golden(P::TVK_Kassa, "Кассовые операции", "=KAS:ID & ' ' & KAS:Many & ' ' & Type_Doc", "", "Filter = 1"),
         [](SourceFace f) { return GivenCriteria(std::move(f), {rt::today() - 1, rt::today(), {1, 1, 1}}).start(); }, "операции"},
        {"goods_book_report", golden(P::TVK_PriceList, "Прайс-лист", "=No & '. ' & STV:Name & ' ' & Price", "", "Filter = 1"),
         [](SourceFace f) { return GivenChoices(std::move(f), {.listType = 1, .priceColumn = 1, .warehouse = 9}, true).start(); },
         "Шурупы"},
        {"goods_movements_report", golden(P::TVK_CheckND, "Продажи за период", "=ND:ID & ' ' & STV:Name & ' ' & ND:Kol & ' ' & ACLI:Name & TCS"),
         [](SourceFace f) {
             MovementChoices sales;
             sales.endDate = rt::today(), sales.kind = 2, sales.payState = 1, sales.payMask = 255;
             return GivenMovements(std::move(f), sales).start();
         },
         "Шурупы"},
        {"client_book_report", golden(P::TVK_Cli, "Клиенты", "=CLI:ID & ' ' & CLI:Name"),
         [](SourceFace f) { return ClientBookSource(std::move(f)).start(); }, "Поставщик"},
        {"client_card_report", golden(P::TVK_Cli_Make, "Карточка клиента", "=T:Total & ' ' & KAS:Many & ' ' & AHN:No"),
         printedFromCard<ClientCardSource>, "Записей"},
        {"goods_card_report", golden(P::TVK_STV_Make, "Карточка товара", "=HN:No & ' ' & Vib & ': ' & _S:Action"),
         [](SourceFace f) {
             // Set before the source starts, because the report prints Vib in each line.
             printing::cards::Vib = "Продажи"_cp;  // the card's tab
             return printedFromCard<GoodsCardSource>(std::move(f));
         },
         "Продажи"},
    };
    const fs::path data = QUELT_REPORT_TESTDATA;
    const char* update = std::getenv("QUELT_UPDATE_GOLDEN");
    for (const auto& c : cases) {
        const fs::path file = data / (std::string(c.name) + ".rpt");
        // Golden report files are rewritten just when the variable is exactly 1; with another
        // value the stored files are compared as they are.
        if (update && std::string(update) == "1") {
            // The old file is removed first, so the new one holds nothing but this report.
            fs::remove(file);
            ASSERT_TRUE(re::writeReportFile(rt::toDosPath(file.string()), c.report, fileMessages(face()), true)) << c.name;
            std::ofstream(data / (std::string(c.name) + ".rpt.txt"), std::ios::binary) << re::dumpReport(c.report);
        }
        // The source looks for its report in the test's Reports folder, so the run uses a copy and
        // the stored file is left alone.
        fs::copy_file(file, path("Reports") + "/" + file.filename().string(), fs::copy_options::overwrite_existing);
        const re::ReadOutcome read = re::readReportFile("Reports\\" + file.filename().string(), fileMessages(face()), 1);
        std::ifstream dump(data / (std::string(c.name) + ".rpt.txt"), std::ios::binary);
        std::stringstream text;
        text << dump.rdbuf();
        // The text dump comes first because a mismatch in it can be read in the test output.
        EXPECT_EQ(re::dumpReport(read.report), text.str()) << c.name;
        // Ties the stored file to the report defined above: a changed band or filter fails here
        // until the golden files are written again.
        EXPECT_EQ(read.report, c.report) << c.name;

        core::ReportFileName = file.filename().string();
        // One fixture serves all the kinds, so pages and messages are emptied to keep a failure
        // with the case that caused it.
        previewed.clear(), notices.clear(), told.clear(), stops.clear();
        EXPECT_EQ(c.start(engineFace()), 1) << c.name << " " << ::testing::PrintToString(calls);
        // A run may answer 1 and still have told the user something, so each collected message
        // counts as a failure of the case.
        for (const auto* said : {&notices, &told, &stops, &quiet.told, &quiet.failed})
            for (const std::string& t : *said) ADD_FAILURE() << c.name << ": " << rt::toUtf8(t);
        // These lists belong to the engine's options and are emptied after reporting, so a message
        // is not repeated under the next case.
        quiet.told.clear(), quiet.failed.clear();
        rt::testing_golden::expectGolden(c.name, previewed);
        if (rt::testing_pdf::haveTool("pdftotext") && !previewed.empty()) {
            const std::string pdfText = rt::testing_pdf::run("pdftotext '" + pdf + "' -");
            EXPECT_NE(pdfText.find(c.word), std::string::npos) << c.name << ": " << pdfText;
        }
    }
}

TEST(DesignReportTest, TheDesignerPutInOpensAndASaveAnswersOne) {
    const struct {
        const char* name;
        bool opens, saves;
        long response;
    } cases[] = {
        {"saved", true, true, 1},
        {"closed unsaved", true, false, 2},
        {"a designer runs already", false, false, 2},
    };
    for (const auto& c : cases) {
        int opened = 0;
        // The lambda refers to locals of this loop pass, so each case installs its own designer
        // before calling designReport.
        engine::setDesigner([&](re::ReportDocument& doc, std::string_view) {
            ++opened;
            if (c.saves) doc.stamp = "written";
            return c.opens;
        });
        re::ReportDocument doc;
        doc.stamp = "read";
        EXPECT_EQ(engine::designReport(doc), c.response) << c.name;
        // The designer is called once even in the case where it refuses to open.
        EXPECT_EQ(opened, 1) << c.name;
    }
    // The hook outlives the test, so it is emptied before the locals it refers to could be used
    // again.
    engine::setDesigner({});
}

}  // namespace
}  // namespace reportsources::testing
