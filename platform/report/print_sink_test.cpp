/*
 * Checks how finished report pages become a print job: the expansion of copies, the reset of the
 * printer options and the PDF written when printing to a file. The PDF tests make pages, one
 * through ReportRun and one by filling PageData directly, print them into a temporary folder and
 * read the result back with pdfinfo and pdftotext. Printer options are state that outlives a call,
 * so they are set before the close that prints and reset right after it.
 */
#include "platform/report/print_sink.h"

#include "platform/report/page_file.h"
#include "platform/report/pdf_test_util.h"
#include "platform/report/report_run.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace rt {
namespace {

using namespace rt::literals;

// A count of 0 gives the same job as 1. With two copies, collating repeats the whole list (1 2 3 1
// 2 3) and not collating repeats each page in place (1 1 2 2 3 3).
TEST(PrintSink, CopiesRepeatThePages) {
    const std::vector<std::string> pages{"1", "2", "3"};
    const struct {
        int copies;
        bool collate;
        std::vector<std::string> job;
    } cases[] = {
        {1, true, {"1", "2", "3"}},
        {0, false, {"1", "2", "3"}},
        {2, true, {"1", "2", "3", "1", "2", "3"}},
        {2, false, {"1", "1", "2", "2", "3", "3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pagesWithCopies(pages, c.copies, c.collate), c.job) << c.copies << c.collate;
}

TEST(PrintSink, OptionsBelongToTheThreadAndReset) {
    printerOptions().copies = 3;
    printerOptions().toFile = true;
    EXPECT_EQ(printerOptions().copies, 3);
    resetPrinterOptions();
    EXPECT_EQ(printerOptions().copies, 1);
    EXPECT_FALSE(printerOptions().toFile);
}

// A flushed run printed to a file: each page in its own layout's orientation, with copies.
TEST(PrintSink, FlushedRunPrintsToAFile) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_rt_report_print_test");
    std::filesystem::create_directories(dir);
    const std::string pdf = (dir / "out.pdf").string();
    // Leaves the run open on return, so the caller chooses whether it flushes and when it closes.
    auto makePage = [](Orientation o, const char* text, PageList& pages, ReportRun& run) {
        ReportLayout lay;
        lay.paper = Paper::a4(o);
        lay.title = fromUtf8("Накладная");
        lay.addDetail(1, 10).addText(0, 0, fromUtf8(text));
        run.open(lay, pages);
        run.printBand(1);
        run.endPage();
    };
    PageList portrait, landscape;
    ReportRun a, b;
    makePage(Orientation::Portrait, "Книжная", portrait, a);
    makePage(Orientation::Landscape, "Альбомная", landscape, b);
    // Run a was opened on this list, so its close sends both pages as one job.
    portrait.add(landscape[0]);  // one job of both pages

    // The options must stand before a.close(), because that call does the printing.
    printerOptions().toFile = true;
    printerOptions().fileName = pdf;
    printerOptions().copies = 2;
    printerOptions().collate = true;
    a.setFlush();
    EXPECT_TRUE(a.close());
    resetPrinterOptions();
    b.close();
    ASSERT_TRUE(std::filesystem::exists(pdf));

    if (!testing_pdf::haveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
    // Two pages in two copies make four; the range makes pdfinfo print a size line for each page.
    const std::string info = testing_pdf::run("pdfinfo -f 1 -l 4 '" + pdf + "'");
    // "Page    2 size:  842 x 595 pts (A4)": landscape when the first number is larger.
    std::string shapes;
    std::istringstream lines(info);
    for (std::string line; std::getline(lines, line);) {
        double w = 0, h = 0;
        // The 6 skips " size:", so sscanf starts at the numbers: 842 x 595 gives w > h and an L.
        if (line.rfind("Page", 0) == 0 && line.find(" size:") != std::string::npos &&
            std::sscanf(line.c_str() + line.find(" size:") + 6, "%lf x %lf", &w, &h) == 2)
            shapes += w > h ? 'L' : 'P';
    }
    // Portrait then landscape, collated twice; without collating it would be PPLL.
    EXPECT_EQ(shapes, "PLPL") << info;
    EXPECT_NE(info.find("Накладная"), std::string::npos) << info;  // the job's title, not its cp1251 bytes
    if (testing_pdf::haveTool("pdftotext")) {
        const std::string text = testing_pdf::run("pdftotext '" + pdf + "' -");
        EXPECT_NE(text.find("Альбомная"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

// A paper wider than tall but marked portrait (a custom paper of a user's report) stands as
// its sizes say, so nothing of it is cut.
TEST(PrintSink, APageStandsAsItsSizesSay) {
    if (!testing_pdf::haveTool("pdfinfo") || !testing_pdf::haveTool("pdftotext")) GTEST_SKIP() << "no pdfinfo or pdftotext";
    const auto dir = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_rt_report_standing_test");
    std::filesystem::create_directories(dir);
    PageData page;
    // At 1200 dots per inch, 210 / 25.4 * 1200 is 9921 and 50 / 25.4 * 1200 is 2362.
    page.width = 9921, page.height = 2362;  // 210 x 50 mm
    page.orientation = Orientation::Portrait;
    page.fontIndex(ReportFont{});
    PageText right;
    // Beyond 2362, the shorter side: on a sheet turned upright this word would fall off the paper
    // and pdftotext would not find it.
    right.x = 8000, right.baseline = 1000;
    right.text = "Right";
    page.items.push_back(right);
    const std::string file = (dir / "wide.page").string(), pdf = (dir / "wide.pdf").string();
    ASSERT_TRUE(writePageFile(file, page));
    ASSERT_TRUE(printPagesToPdf({file}, pdf));
    const std::string info = testing_pdf::run("pdfinfo '" + pdf + "'");
    double w = 0, h = 0;
    const std::size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    // The 10 skips "Page size:". The position is asserted first, since adding to npos would wrap
    // round.
    ASSERT_EQ(std::sscanf(info.c_str() + at + 10, "%lf x %lf", &w, &h), 2) << info;
    EXPECT_GT(w, h) << info;
    EXPECT_NE(testing_pdf::run("pdftotext '" + pdf + "' -").find("Right"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rt
