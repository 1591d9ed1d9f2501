// Band placement and page breaks: which band lands on which page.
#include "reportengine/run/page_layout.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/eval/bind_scope.h"
#include "reportengine/run/report_run.h"
#include "reportengine/run/run_test_util.h"

namespace reportengine {
namespace {

using namespace testing_run;

// Paper 100 design units high without margins: 1998 report units, nine bands of 201 a page.
struct PlacementCase {
    const char* name;
    std::string groups;  // the records' G values
    // Called only when the case is run, so each case gets a fresh set of bands.
    std::function<std::vector<ReportBand>()> bands;
    // The expected texts of each page, in the order they are drawn.
    Texts pages;
};

ReportBand detail() {
    return band(BandType::Detail, "=N", 1);
}

// The change is made to a copy, so a band shared by several cases, such as header, keeps its own
// flags.
ReportBand with(ReportBand b, const std::function<void(ReportBand&)>& change) {
    change(b);
    return b;
}

// Both ends are included: numbers(1, 9) gives nine texts, one full page.
std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each letter is the G value of one record, so "AAB" means two groups. The run has to finish with
// response 1, and the texts are returned page by page.
Texts placed(const std::string& groups, const std::vector<ReportBand>& bands) {
    rt::BindScope scope;
    KeepingSource src(lettered(groups));
    src.bindFields();
    Quiet quiet;
    const RunResult r = run(report(bands), src, quiet.options());
    EXPECT_EQ(r.RESPONSE, 1);
    return src.texts;
}

TEST(PageLayoutTest, BandsAndPageBreaks) {
    using V = std::vector<std::string>;
    const ReportBand groupBreak = band(BandType::GroupBreak, "G", 1);
    const ReportBand header = band(BandType::GroupHeader, "='G' & G", 1);
    const ReportBand detail2 = band(BandType::Detail, "=N", 2);
    const PlacementCase cases[] = {
        {"details overflow to the next page",
         std::string(12, 'A'),
         [] { return std::vector{detail()}; },
         {numbers(1, 9), numbers(10, 12)}},
        {"page before on an empty page makes no empty page",
         "AA",
         [] { return std::vector{with(detail(), [](ReportBand& b) { b.PAGEBEFORE = 1; })}; },
         {V{"1"}, V{"2"}}},
        {"page after leaves no empty page at the end",
         "AA",
         [] { return std::vector{with(detail(), [](ReportBand& b) { b.PAGEAFTER = 1; })}; },
         {V{"1"}, V{"2"}}},
        {"a band whose condition is 0 takes no room",
         std::string(20, 'A'),
         [] {
             // Of 20 records the ten odd ones print. Nine fill the first page and 19 opens the
             // second, which shows that the skipped bands used no height.
             return std::vector{with(detail(), [](ReportBand& b) { b.BANDEXPRESSION = "N % 2"; })};
         },
         {V{"1", "3", "5", "7", "9", "11", "13", "15", "17"}, V{"19"}}},
        {"without keep-together a header stays at the foot of its page",
         "AAAAAAAB",
         [&] {
             // GA, seven details and GB make nine bands, a full page, so record 8 is parted from
             // its header.
             return std::vector{groupBreak, header, detail2};
         },
         {V{"GA"} + numbers(1, 7) + V{"GB"}, V{"8"}}},
        {"a header kept with the next band moves to the next page with it",
         "AAAAAAAB",
         [&] {
             // GB would still fit as the ninth band, but the trial finds no room for its detail as
             // the tenth, so both move.
             return std::vector{groupBreak, with(header, [](ReportBand& b) { b.WITHNEXT = 1; }),
                                detail2};
         },
         {V{"GA"} + numbers(1, 7), V{"GB", "8"}}},
        {"a footer kept with the band before takes the last detail along",
         "AAAAAAAAA",
         [&] {
             // Record 9 fits as the ninth band, but the data has ended, so the footer is known to
             // follow. It would be the tenth band and draws the detail over with it.
             return std::vector{groupBreak, detail2,
                                with(band(BandType::GroupFooter, "='end ' & G", 1),
                                     [](ReportBand& b) { b.WITHPRIOR = 1; })};
         },
         {numbers(1, 8), V{"9", "end A"}}},
        {"trailing text prints a row a line and breaks the page between lines",
         std::string(8, 'A'),
         [] {
             // Eight details use 1608 of 1998 units. The 390 left hold one line of the trailing
             // text, and the other two open the next page.
             return std::vector{with(detail(), [](ReportBand& b) {
                 b.TRAILINGTEXT =
                     "CHOOSE(N = 8, 'aaaaaaaa' & CHR(10) & 'bbbbbbbb' & CHR(10) & 'cccccccc', '')";
             })};
         },
         {numbers(1, 8) + V{"aaaaaaaa"}, V{"bbbbbbbb", "cccccccc"}}},
        {"text running below its band makes the band taller",
         "AAAA",
         [] {
             // The frame wraps to three lines that run past the band's own height. Only three
             // records fit on a page instead of nine, so the extra height does count in the
             // placement.
             return std::vector{with(detail(), [](ReportBand& b) {
                 ReportFrame lines = textFrame("aaaaaaaa bbbbbbbb cccccccc", 100, 32);  // 3 lines
                 lines.SPLITENABLE = 1;
                 lines.HEIGHT = 30;
                 b.frames.push_back(lines);
             })};
         },
         {V{"1", "aaaaaaaa", "bbbbbbbb", "cccccccc", "2", "aaaaaaaa", "bbbbbbbb", "cccccccc", "3",
            "aaaaaaaa", "bbbbbbbb", "cccccccc"},
          V{"4", "aaaaaaaa", "bbbbbbbb", "cccccccc"}}},
        {"narrow details share a row",
         std::string(10, 'A'),
         [] {
             // A width of 100 is 2000 report units, so four details share a row. Ten records take
             // three rows and stay on one page, where full-width details would overflow after
             // nine.
             return std::vector{with(detail(), [](ReportBand& b) {
                 b.WIDTH = 100;
                 b.frames[0].WIDTH = 100;
             })};
         },
         {numbers(1, 10)}},
    };
    for (const PlacementCase& c : cases) EXPECT_EQ(placed(c.groups, c.bands()), c.pages) << c.name;
}

TEST(PageLayoutTest, TheFooterStandsBelowTheLastRowUntilPinnedByAnEarlyEndOrTheEnd) {
    rt::BindScope scope;
    KeepingSource src(lettered("AAAAAAAAAA"));  // 7 a page between header and footer
    src.bindFields();
    Report rep = report({band(BandType::PageHeader, "='head ' & Page_Counter"), detail(),
                         band(BandType::PageFooter, "='foot ' & Page_Counter")});
    std::vector<double> footers;
    src.keep = [&](const rt::PageList& pages) {
        for (std::size_t i = 0; i < pages.size(); ++i)
            footers.push_back(baselineOf(pages[i], "foot " + std::to_string(i + 1)));
    };
    Quiet quiet;
    run(rep, src, quiet.options());
    ASSERT_EQ(src.texts.size(), 2u);
    // The header text comes after the rows because EndPage draws the header and footer only once
    // the page is complete.
    EXPECT_EQ(src.texts[0],
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "head 1", "foot 1"}));
    ASSERT_EQ(footers.size(), 2u);
    const double ascent = measure().ascent();
    // The header takes 10 x 20 = 200 and the seven rows 7 x 201 = 1407. This page ended by plain
    // overflow with data still to come, so its footer follows the last row.
    EXPECT_NEAR(footers[0], 200 + 7 * 201 + ascent, 1);    // below the header and seven rows
    EXPECT_NEAR(footers[1], 20 * (100 - 10) + ascent, 1);  // the data ended: at the paper's foot
}

TEST(PageLayoutTest, APageLeftForAKeptTogetherChainPinsItsFooter) {
    rt::BindScope scope;
    KeepingSource src(lettered("AAAAAAB"));  // the header of B and its record do not fit on page 1
    // The footer leaves 1998 - 202 = 1796 units. GA and six records take seven bands, and GB as
    // the eighth would end at 1608. Its record would end at 1809, so the chain does not fit and GB
    // moves as well.
    src.bindFields();
    ReportBand header = band(BandType::GroupHeader, "='G' & G", 1);
    header.WITHNEXT = 1;
    Report rep =
        report({band(BandType::GroupBreak, "G", 1), header, band(BandType::Detail, "=N", 2),
                band(BandType::PageFooter, "='foot ' & Page_Counter")});
    // No baseline is negative here, so -1 left in place would show that the callback never ran.
    double footer = -1;
    src.keep = [&](const rt::PageList& pages) { footer = baselineOf(pages[0], "foot 1"); };
    Quiet quiet;
    run(rep, src, quiet.options());
    ASSERT_EQ(src.texts.size(), 2u);
    EXPECT_EQ(src.texts[1].front(), "GB");
    // The data had not ended on page 1; the footer stands at the foot only because the
    // keep-together chain forced the page to end.
    EXPECT_NEAR(footer, 20 * (100 - 10) + measure().ascent(), 1);
}

TEST(PageLayoutTest, APageBeyondTheLastNumberIsRefusedNotWrapped) {
    rt::BindScope scope;
    KeepingSource src(lettered(std::string(30, 'A')));  // four pages
    src.bindFields();
    Quiet quiet;
    RunOptions o = quiet.options();
    // Thirty records at nine a page need a fourth page, one more than allowed.
    o.maxPages = 3;
    const RunResult r = run(report({detail()}), src, o);
    // A stopped run answers 2 where a finished one answers 1. The user is told once, in a message
    // that names the limit, and no preview is opened.
    EXPECT_EQ(r.RESPONSE, 2);
    ASSERT_EQ(quiet.told.size(), 1u);
    EXPECT_NE(quiet.told[0].find("3"), std::string::npos);
    EXPECT_TRUE(src.previews.empty());
}

TEST(PageLayoutTest, NarrowBandsStandSideBySideInRows) {
    rt::BindScope scope;
    KeepingSource src(lettered("AAAAAA"));
    src.bindFields();
    ReportBand label = with(detail(), [](ReportBand& b) {
        b.WIDTH = 100;
        b.frames[0].WIDTH = 100;
    });
    // At 20 report units per design unit the gap is 100, so labels start 2100 apart: 100, 2200,
    // 4300 and 6400.
    label.XPOSITION = 5;  // the gap before each label
    std::vector<std::pair<double, double>> at;
    src.keep = [&](const rt::PageList& pages) {
        // Positions are stored in dots; dividing by the dots per report unit and rounding lets
        // them be compared with exact layout figures.
        const auto page = rt::readPageFile(pages[0]);
        for (const rt::PageItem& item : page->items)
            if (const auto* t = std::get_if<rt::PageText>(&item))
                at.emplace_back(std::round(t->x / kMetricDotsPerReportUnit),
                                std::round(t->baseline / kMetricDotsPerReportUnit));
    };
    Quiet quiet;
    run(report({label}), src, quiet.options());
    // Four labels of 2000 and gaps of 100 fit 8400 across; the fifth starts the next row.
    const double a = measure().ascent();
    EXPECT_EQ(at, (std::vector<std::pair<double, double>>{
                      {100, a}, {2200, a}, {4300, a}, {6400, a}, {100, 201 + a}, {2200, 201 + a}}));
}

}  // namespace
}  // namespace reportengine
