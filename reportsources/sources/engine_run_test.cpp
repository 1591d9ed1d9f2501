// A waybill report made by the program, printed over the fixture through the real engine:
// previewed, printed after the print dialog, or abandoned by a failed look-up. The pages are
// golden (testdata/<case>.txt; QUELT_UPDATE_GOLDEN=1 writes them).
#include <gtest/gtest.h>

#include "core/names/procedure_names.h"
#include "core/preview_reports.h"
#include "reportengine/model/builder_texts.h"
#include "platform/report/pdf_test_util.h"
#include "platform/report/print_sink.h"
#include "platform/report/recording_sink_test_util.h"
#include "reportengine/run/run_test_util.h"
#include "reportsources/engine_entry.h"
#include "reportsources/sources/source_test_util.h"
#include "reportsources/sources/waybill_documents_source.h"

namespace reportsources::testing {
namespace {

namespace re = reportengine;
using re::BandType;
using re::testing_run::band;

class EngineRunTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        waybillParties();
        waybill(1, 11, 1, 250);
        line(10, 1, 501, 3, 20);
        line(11, 1, 500, 2, 10);
        waybill(4, 14, 777, 250);  // from a client that is gone
        line(13, 4, 500, 1, 1);
        saved = core::PreviewReports;
    }
    void TearDown() override {
        core::PreviewReports = saved;
        SourcesTest::TearDown();
    }

    // The waybill's report: its number and parties, a line a record, the line count.
    void waybillReport(std::string_view filter) {
        re::Report r = re::testing_run::report(
            {band(BandType::ReportHeader, "='Накладная № ' & HN:No & ', ' & CLI:Name & ' - ' & ACLI:Name"_cp.data()),
             band(BandType::Detail, "=Номер_строки & '. ' & STV:Name & ', ' & TypePay"_cp.data()),
             band(BandType::ReportFooter, "='Строк: ' & Record_Counter"_cp.data())});
        r.REPORTTYPE = core::Proc::TVK_PrintNakl;
        r.REPORTNAME = "Накладная"_cp;
        r.FILTER = filter;
        ASSERT_TRUE(re::writeReportFile("Reports\\w.rpt", r, fileMessages(face()), true));
        core::ReportFileName = "w.rpt";
    }

    // The test face with the real engine: no progress window, the fixed measure, pages to the
    // sink; the print dialog answers `dialogAnswer` choosing `dialogPages`.
    SourceFace engineFace() {
        SourceFace f = face();
        f.run = [this](re::ReportDataSource& s, const re::ReportDocument& doc) {
            ++runs;
            LoggedSource logged(s);
            logged.PRINTPREVIEWFLAG = s.PRINTPREVIEWFLAG;
            engine::RunSetup setup;
            setup.options = quiet.options();
            setup.options.sink = &sink;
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
            previewed += rt::testing_golden::dumpList(pages);
            pdf = path("waybill.pdf");
            EXPECT_TRUE(rt::printPagesToPdf(pages.entries(), pdf, "waybill"));
        };
        return f;
    }

    re::testing_run::Quiet quiet;
    rt::testing_golden::RecordingSink sink;
    rt::Long dialogAnswer = 1;
    std::string dialogPages;  // typed in the dialog; empty: all pages
    std::vector<std::string> dialogs;
    std::string previewed;
    std::string pdf;  // the previewed pages drawn
    rt::Long saved = 0;
};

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
        core::HN.clear();
        core::HN->ID = 1;
        core::PreviewReports = c.preview;
        dialogAnswer = c.answer;
        dialogPages = c.typed;
        previewed.clear(), dialogs.clear(), calls.clear(), sink.jobs = 0, sink.dump.clear();
        EXPECT_EQ(WaybillDocumentsSource(engineFace()).start(), c.response) << c.name;
        const std::string& pages = c.preview ? previewed : sink.dump;
        if (c.pages) rt::testing_golden::expectGolden("waybill_documents", pages);
        else EXPECT_EQ(pages, "") << c.name;
        if (c.preview && rt::testing_pdf::haveTool("pdftotext")) {
            const std::string text = rt::testing_pdf::run("pdftotext '" + pdf + "' -");
            EXPECT_EQ(rt::testing_pdf::pageCount(text), 1);
            EXPECT_NE(text.find("Шурупы"), std::string::npos) << text;  // UTF-8 from the tool
        }
        EXPECT_EQ(dialogs.size(), c.preview ? 0u : 1u) << c.name;
        if (!c.preview) EXPECT_EQ(sink.jobs, c.pages ? 1 : 0) << c.name;
        std::vector<std::string> run = protocolCalls(2);
        if (c.preview) run.push_back("printPreview");
        if (c.ran) EXPECT_EQ(calls, run) << c.name;
        else EXPECT_TRUE(calls.empty()) << c.name;  // nothing runs
    }
}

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
        engine::setDesigner([&](re::ReportDocument& doc, std::string_view) {
            ++opened;
            if (c.saves) doc.stamp = "written";
            return c.opens;
        });
        re::ReportDocument doc;
        doc.stamp = "read";
        EXPECT_EQ(engine::designReport(doc), c.response) << c.name;
        EXPECT_EQ(opened, 1) << c.name;
    }
    engine::setDesigner({});
}

}  // namespace
}  // namespace reportsources::testing
