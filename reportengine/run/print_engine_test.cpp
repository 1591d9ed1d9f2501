// The run's ways out: completed, empty, read error, expression errors, Stop, print at once.
#include "reportengine/run/print_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/names/messages.h"
#include "platform/eval/bind_scope.h"
#include "platform/report/recording_sink_test_util.h"
#include "platform/text/cp1251.h"
#include "platform/report/units.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/run/report_run.h"
#include "reportengine/run/run_test_util.h"

namespace reportengine {
namespace {

using namespace testing_run;
using namespace rt::literals;

// The footer asks for the page total, which is unknown while the page is being made, so runs of
// this report also go through the patching in finish.
Report numbersReport() {
    return report(
        {band(BandType::Detail, "=N", 1), band(BandType::PageFooter, "='of ' & Total_Of_Pages")});
}

// start ends the run at the missing first record, so RESPONSE keeps its initial 2 and no preview
// is made.
TEST(PrintEngineTest, NoRecordsPrintNothing) {
    rt::BindScope scope;
    KeepingSource src(lettered(""));
    src.bindFields();
    Quiet quiet;
    const RunResult r = run(numbersReport(), src, quiet.options());
    EXPECT_EQ(r.RESPONSE, 2);
    EXPECT_EQ(r.RECORDCOUNTER, 0u);
    EXPECT_TRUE(src.previews.empty());
}

// The third read fails, so the two records before it are printed and the run still counts as
// completed. The page count replaces a placeholder of four characters, hence "1" followed by three
// blanks.
TEST(PrintEngineTest, AReadErrorIsToldAndTheReportEndsAsAtTheEndOfTheData) {
    rt::BindScope scope;
    KeepingSource src(lettered("AAAA"));
    src.failAt(3, 90);
    src.bindFields();
    Quiet quiet;
    const RunResult r = run(numbersReport(), src, quiet.options());
    EXPECT_EQ(r.RESPONSE, 1);
    ASSERT_EQ(src.messages.size(), 1u);
    EXPECT_EQ(src.messages[0], (std::pair<long, std::string>{core::Msg::ReadFailed, "TVK:Test"}));
    ASSERT_EQ(src.texts.size(), 1u);
    EXPECT_EQ(src.texts[0], (std::vector<std::string>{"1", "2", "of 1   "}));
}

// Runs the same report under both answers to a failing expression. Let pass, the second detail
// band adds no text and both records print; stopped, the first failure is the only one recorded,
// which shows that no further band was evaluated.
TEST(PrintEngineTest, AnExpressionErrorLetPassPrintsEmptyAndOneThatStopsEndsTheRun) {
    for (const bool stop : {false, true}) {
        rt::BindScope scope;
        KeepingSource src(lettered("AA"));
        src.bindFields();
        Quiet quiet;
        quiet.stopOnError = stop;
        Report rep = report(
            {band(BandType::Detail, "=N & '.'", 1), band(BandType::Detail, "=Nowhere + 1", 1)});
        const RunResult r = run(rep, src, quiet.options());
        ASSERT_FALSE(quiet.failed.empty()) << stop;
        EXPECT_EQ(quiet.failed[0], "Nowhere + 1 801");
        if (stop) {
            EXPECT_EQ(r.RESPONSE, 2);
            EXPECT_TRUE(src.previews.empty());
            EXPECT_EQ(quiet.failed.size(), 1u);
        } else {
            EXPECT_EQ(r.RESPONSE, 1);
            ASSERT_EQ(src.texts.size(), 1u);
            EXPECT_EQ(src.texts[0], (std::vector<std::string>{"1.", "2."}));
        }
    }
}

// 12.5 becomes "12.50" under the picture and is cut to "12." by the narrow frame. 123456789 has
// more digits than the picture can hold, so the overflow marks appear, cut to three in the same
// way.
TEST(PrintEngineTest, AValueThatDoesNotFitItsPictureShowsTheOverflowMarkOnOneLine) {
    rt::BindScope scope;
    KeepingSource src({"Amount"}, {{"12.5"}, {"123456789"}});
    src.bindFields();
    ReportBand b = band(BandType::Detail, "=Amount", 1);
    b.frames[0].PICTURE = "@n8.2";
    b.frames[0].SPLITENABLE = 1;
    b.frames[0].WIDTH = 12;  // three characters a line
    Quiet quiet;
    run(report({b}), src, quiet.options());
    ASSERT_EQ(src.texts.size(), 1u);
    EXPECT_EQ(src.texts[0], (std::vector<std::string>{"12.", "###"}));  // cut, not wrapped
}

// Fields are read in place: a break compares the text without its trailing blanks, and a
// pictured frame and a sum of one field read its number alike (text that is no number: 0).
TEST(PrintEngineTest, AFieldReadInPlaceBreaksOnItsClippedTextAndFeedsFrameAndSumAlike) {
    rt::BindScope scope;
    // "A" and "A  " form one group, summing 1.50 + 2 = 3.5. In group B the "x" counts as 0 and " 3
    // " as 3, so the footer shows 3, which also proves that the sum was reset at the break.
    KeepingSource src({"G", "Amount"}, {{"A", "1.50"}, {"A  ", "2"}, {"B", "x"}, {"B", " 3 "}});
    src.bindFields();
    ReportBand detail = band(BandType::Detail, "=Amount", 2);
    detail.frames[0].PICTURE = "@n6.2";
    Quiet quiet;
    run(report({band(BandType::GroupBreak, "G", 1), band(BandType::GroupHeader, "=G", 1), detail,
                band(BandType::GroupFooter, "=Total", 1)},
               {variable("Total", TotalType::Sum, "Amount", 2, 1)}),
        src, quiet.options());
    ASSERT_EQ(src.texts.size(), 1u);
    EXPECT_EQ(src.texts[0],
              (std::vector<std::string>{"A", "1.50", "2.00", "3.5", "B", "0.00", "3.00", "3"}));
}

TEST(PrintEngineTest, TheBuiltInNamesAreBoundAlsoInRussian) {
    rt::BindScope scope;
    KeepingSource src(lettered("AB"));
    src.bindFields();
    // Set before the run, because the engine decides on the Russian names while it is being
    // constructed.
    ReportLanguage = "Russian";
    Quiet quiet;
    run(report({band(BandType::Detail,
                     std::string("=Счетчик_Страниц & ' ' & Счетчик_Записей & ' ' & "
                                 "CLIP(Наименование_отчета) & ' ' & Report_Title"_cp),
                     1)}),
        src, quiet.options());
    // The language is global, so it is put back before the assertions, which may leave the test
    // early.
    ReportLanguage = "English";
    ASSERT_EQ(src.texts.size(), 1u);
    // the name reads with its blanks, as a STRING(64)
    EXPECT_EQ(src.texts[0], (std::vector<std::string>{"1 2 Test Test", "1 2 Test Test"}));
    EXPECT_TRUE(quiet.failed.empty());
}

TEST(PrintEngineTest, PagesHaveTheReportsPaperInEitherUnits) {
    for (const rt::Byte metric : {1, 0}) {
        rt::BindScope scope;
        KeepingSource src(lettered("A"));
        src.bindFields();
        // Set ahead of both the report and the engine, since the engine's constructor reads it for
        // its fonts.
        MetricUnits = metric;
        Report rep = newReport(metric);  // A4 or Letter
        rep.bands = {band(BandType::Detail, "=N", 1)};
        std::optional<rt::PageData> page;
        // The page file has to be read during the preview, because finish deletes the pages right
        // after it.
        src.keep = [&](const rt::PageList& pages) { page = rt::readPageFile(pages[0]); };
        Quiet quiet;
        run(rep, src, quiet.options());
        MetricUnits = 1;
        ASSERT_TRUE(page) << int(metric);
        EXPECT_EQ(page->width, rt::mmToDots(metric ? 210 : 215.9)) << int(metric);
        EXPECT_EQ(page->height, rt::mmToDots(metric ? 297 : 279.4)) << int(metric);
    }
}

// Follows a cancelled run to its end: step refuses to go on, nothing is previewed, the page file
// is gone and closing the data is the source's last call.
TEST(PrintEngineTest, StopDiscardsThePagesAndClosesTheData) {
    rt::BindScope scope;
    KeepingSource src(lettered(std::string(30, 'A')));
    src.bindFields();
    Quiet quiet;
    const Report rep = numbersReport();
    PrintEngine e(rep, src, quiet.options());
    ASSERT_TRUE(e.start());
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(e.step());
    EXPECT_EQ(e.pages().size(), 1u);  // the first page ended with the ninth record
    // One record read by start and one read ahead in each of the 12 steps make 13.
    EXPECT_EQ(e.RECORDCOUNTER(), 13u);
    EXPECT_EQ(e.PAGECOUNTER(), 2);
    // Copied, not referenced, because finish empties the list and the path is checked afterwards.
    const std::string page = e.pages()[0];
    e.cancel();
    EXPECT_FALSE(e.step());
    const RunResult r = e.finish();
    EXPECT_EQ(r.RESPONSE, 2);
    EXPECT_TRUE(src.previews.empty());
    EXPECT_FALSE(std::filesystem::exists(page));
    EXPECT_EQ(src.calls.back(), "closeData");
}

// With the preview flag off, the pages reach the sink when finish flushes and closes the writer.
TEST(PrintEngineTest, WithoutPreviewTheCompletedPagesPrintAtOnce) {
    rt::BindScope scope;
    KeepingSource src(lettered(std::string(12, 'A')));
    src.PRINTPREVIEWFLAG = 0;
    src.MAXPROCESSEDRECORDS = 0;  // unknown: the progress stays at 0
    src.bindFields();
    rt::testing_golden::RecordingSink sink;
    Quiet quiet;
    RunOptions o = quiet.options();
    o.sink = &sink;
    const Report rep = numbersReport();
    PrintEngine e(rep, src, o);
    ASSERT_TRUE(e.start());
    while (e.step()) EXPECT_EQ(e.percent(), 0);
    const RunResult r = e.finish();
    EXPECT_EQ(r.RESPONSE, 1);
    // Nine records fill the first page, as in the Stop test, and the remaining three go on the
    // second.
    EXPECT_EQ(r.pages, 2);
    // Both pages go out in a single print job.
    EXPECT_EQ(sink.jobs, 1);
    EXPECT_EQ(sink.title, "Test");
    EXPECT_EQ(sink.printed.size(), 2u);
    EXPECT_NE(sink.dump.find("of 2   "), std::string::npos);
    EXPECT_TRUE(src.previews.empty());
}

}  // namespace
}  // namespace reportengine
