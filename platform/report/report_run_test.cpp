/*
 * Drives small reports through ReportRun and checks what reaches the page files, the page list and
 * the print sink. Layout callbacks read variables that the tests change between bands, so the
 * golden dumps show when a value is read as well as where it lands. The remaining tests cover
 * refusals, the removal of files and folder, the band flow and the reuse of laid-out lines. Each
 * test declares its page list before the run, so the list outlives it. A last page reaches the
 * list only once it has been ended, so page counts are checked after that.
 */
#include "platform/report/report_run.h"

#include "platform/report/golden_test_util.h"
#include "platform/report/page_file.h"
#include "platform/report/page_patch.h"
#include "platform/report/recording_sink_test_util.h"
#include "platform/report/text_layout.h"
#include "platform/report/units.h"
#include "platform/report/waybill_test_util.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rt {
namespace {

using namespace rt::literals;
using testing_golden::dumpList;
using testing_golden::expectGolden;
using testing_golden::RecordingSink;

// A small list on A4: body 30 mm high, rows 8 mm, so three rows fit a page.
struct Ledger {
    std::string name;
    // Also the loop counter of rows(), so the row fields read the current number straight from it.
    int no = 0;
    // Raised only after a band has been printed, so a footer laid out by an overflowing band does
    // not count that band.
    int printed = 0;

    // The callbacks hold this, not copies of the values: the Ledger must stay alive and in place
    // while a run can still lay out its bands.
    ReportLayout layout() {
        ReportLayout lay;
        lay.body = {20, 30, 170, 30};
        ReportBand& head = lay.setPageHeader(20, 15, 170, 10);
        head.addText(0, 0, "Ведомость"_cp).font = ReportFont{"Arial", 12, true};
        head.addField(60, 0, 80, [this] { return std::string("с позиции "_cp) + name; });
        head.addPageNumber(150, 0, 20, "n3", Align::Right);
        ReportBand& foot = lay.setPageFooter(20, 270, 170, 10);
        foot.addText(0, 0, "Напечатано строк:"_cp);
        foot.addField(40, 0, 15, [this] { return Decimal(printed); }, "n3", Align::Right);
        ReportBand& row = lay.addDetail(1, 8);
        row.addField(0, 0, 12, [this] { return Decimal(no); }, "n_3", Align::Right);
        row.addField(20, 0, 100, [this] { return name; }, "s30");
        row.addField(130, 0, 40, [this] { return Decimal(no) * Decimal::fromMantissa(12345, 2); },
                     "n12.2", Align::Right);
        row.addLine(0, 7, 170, 7, 0.1);
        return lay;
    }
    void rows(ReportRun& run, int from, int to) {
        // Ends with no one past the last row; a band printed afterwards by other means shows that
        // number but the last row's name.
        for (no = from; no <= to; ++no) {
            name = std::string("Строка "_cp) + std::to_string(no);
            // On overflow this call lays out the old page's footer and the new page's header. The
            // name is already the new row's by then, while printed still counts the old rows.
            run.printBand(1);
            ++printed;
        }
    }
};

TEST(ReportRunGolden, OverflowWithHeaderAndFooterTiming) {
    Ledger data;
    PageList pages;
    ReportRun run;
    ASSERT_TRUE(run.open(data.layout(), pages));
    // Three rows take 24 of the 30 mm and a fourth would need 32, so seven rows split 3, 3 and 1.
    data.rows(run, 1, 7);
    run.endPage();
    // Page 2's header names row 4 (the row that began it); page 1's footer counts 3 rows.
    ASSERT_EQ(pages.size(), 3u);
    expectGolden("overflow_header_footer", dumpList(pages));
}

TEST(ReportRunGolden, NarrowBandsSideBySide) {
    ReportLayout lay;
    lay.body = {20, 20, 170, 60};
    std::string label;
    ReportBand& heading = lay.addDetail(1, 8);
    heading.addText(0, 0, "Этикетки"_cp).font = ReportFont{"Arial", 10, true};
    // Each card takes 50 mm plus a gap of 5: three need 165 of the 170 mm, and a fourth does not
    // fit beside them.
    ReportBand& card = lay.addDetail(2, 20, 50, 5);
    card.addBox(0, 0, 50, 20, 0.3);
    card.addField(2, 2, 46, [&] { return label; }, {}, Align::Center);
    PageList pages;
    ReportRun run;
    ASSERT_TRUE(run.open(lay, pages));
    int n = 0;
    auto cards = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // The counter runs on across both calls, so the seven labels differ and a misplaced
            // card shows in the dump.
            label = std::string("Этикетка "_cp) + std::to_string(++n);
            run.printBand(2);
        }
    };
    // Three cards a row; the full-width heading starts a new row; the last row overflows.
    run.printBand(1);
    cards(5);
    run.printBand(1);
    // The heading, two card rows and the second heading fill 8 + 20 + 20 + 8 = 56 mm. Another card
    // row would reach 76 in a body of 60, so these two cards open page 2.
    cards(2);
    run.endPage();
    ASSERT_EQ(pages.size(), 2u);
    expectGolden("side_by_side", dumpList(pages));
}

TEST(ReportRunGolden, BandThatEndsThePage) {
    ReportLayout lay;
    lay.body = {20, 20, 170, 20};
    std::string continuation;
    int no = 0;
    ReportBand& head = lay.setPageHeader(20, 10, 170, 6);
    head.addText(0, 0, "Накладная"_cp);
    // Width 0 means no box: the text is neither aligned nor cut, whatever its length.
    head.addField(40, 0, 0, [&] { return continuation; });
    lay.addDetail(1, 8).addText(0, 0, "Шапка таблицы"_cp);
    lay.addDetail(2, 4).addField(0, 0, 20, [&] { return Decimal(no); }, "n3");
    // The band has no controls; it serves only to end the page.
    lay.addDetail(9, 2).endsPage = true;
    PageList pages;
    ReportRun run;
    ASSERT_TRUE(run.open(lay, pages));
    run.printBand(1);
    // The heading and three rows take 8 + 3 * 4 = 20 mm, exactly the body height, which still
    // counts as fitting. The loop leaves no at 4, the number shown by the row on page 2.
    for (no = 1; no <= 3; ++no) run.printBand(2);
    // The page is full: the break band ends it and is not carried to a new page.
    continuation = std::string("(продолжение)"_cp);
    // Page 1's header was laid out while continuation was empty. The new value first shows on page
    // 2, which begins with the next band, not here.
    run.printBand(9);
    run.printBand(1);
    run.printBand(2);
    // Page 2 holds 8 + 4 = 12 mm, so the 2 mm band ends at 14 of 20.
    run.printBand(9);  // fits: placed, then the page ends
    run.printBand(1);
    no = 5;
    run.printBand(2);
    run.endPage();
    run.endPage();  // nothing open: no empty page
    ASSERT_EQ(pages.size(), 3u);
    expectGolden("ends_page", dumpList(pages));
}

TEST(ReportRunGolden, BackgroundLiesBehindEveryPage) {
    ReportLayout lay;
    lay.body = {20, 20, 170, 12};
    std::string copy = std::string("КОПИЯ"_cp);
    ReportBand& back = lay.setBackground(10, 100, 190, 40);
    back.font = ReportFont{"Arial", 72, false, false, false, 0xCFCFCF};
    // The callback reads copy by reference each time a page begins. The two marks overlap,
    // covering 1 to 92 and 71 to 162 mm of the band.
    back.addField(1, 0, 91, [&] { return copy; }, {}, Align::Center);
    back.addField(71, 0, 91, [&] { return copy; }, {}, Align::Center);
    back.addBox(0, 35, 190, 5, 0, 0xEEEEEE);
    lay.setPageHeader(20, 10, 170, 6).addText(0, 0, "Заголовок"_cp);
    lay.addDetail(1, 6).addText(0, 0, "Строка"_cp);
    PageList pages;
    ReportRun run;
    ASSERT_TRUE(run.open(lay, pages));
    run.printBand(1);
    run.printBand(1);
    // Two 6 mm rows have filled the 12 mm body, but page 1 is still open and its background
    // already laid out. Only the page begun by the third row sees the empty text; the grey box is
    // drawn on both.
    copy.clear();  // laid out when its page begins: page 2 has no mark
    run.printBand(1);
    run.endPage();
    ASSERT_EQ(pages.size(), 2u);
    expectGolden("background", dumpList(pages));
}

TEST(ReportRunGolden, CopiesThroughThePageList) {
    Ledger data;
    PageList pages;
    RecordingSink sink;
    {
        ReportRun run;
        ASSERT_TRUE(run.open(data.layout(), pages));
        // The run holds its own copy of the layout, so the title has to be set through layout()
        // once the run is open.
        run.layout().title = "Ledger";
        run.setPrintSink(&sink);
        data.rows(run, 1, 4);
        run.endPage();
        // The list grows from two entries to four in the order 1, 2, 1, 2: whole sets follow each
        // other, as the comparisons of entries 0 with 2 and 1 with 3 require.
        pages.repeat(2);
        run.setFlush();
        EXPECT_TRUE(run.close());
    }
    ASSERT_EQ(sink.jobs, 1);
    EXPECT_EQ(sink.title, "Ledger");
    ASSERT_EQ(sink.printed.size(), 4u);
    EXPECT_EQ(sink.printed[0], sink.printed[2]);
    EXPECT_EQ(sink.printed[1], sink.printed[3]);
    for (const std::string& f : sink.printed) EXPECT_FALSE(std::filesystem::exists(f));
    // Close has deleted the page files, so the pages can no longer be dumped from the list; the
    // sink's own dump is compared instead.
    expectGolden("copies", sink.dump);
}

TEST(ReportRunGolden, PageCountPatch) {
    ReportLayout lay;
    // The body is as high as one band, so each printBand makes a page of its own.
    lay.body = {20, 20, 170, 8};
    ReportBand& foot = lay.setPageFooter(20, 280, 170, 6);
    foot.addText(0, 0, "Стр."_cp);
    foot.addPageNumber(10, 0, 10, {}, Align::Right);
    foot.addText(22, 0, "из #??#"_cp);
    foot.addText(100, 0, "#??#"_cp, Align::Right, 70);
    lay.addDetail(1, 8).addText(0, 0, "Всего страниц: #??#"_cp, Align::Center, 170);
    PageList pages;
    ReportRun run;
    ASSERT_TRUE(run.open(lay, pages));
    for (int i = 0; i < 3; ++i) run.printBand(1);
    run.endPage();
    ASSERT_EQ(pages.size(), 3u);
    // The total is known only after the last page has ended, so the finished files are patched.
    // The placeholder stands in left-aligned, right-aligned and centred texts, where a number of
    // another width could shift the line.
    for (const std::string& p : pages) ASSERT_TRUE(patchPageCount(p, static_cast<int>(pages.size())));
    expectGolden("page_count_patch", dumpList(pages));
}

TEST(ReportRunGolden, Waybill) {
    testing_waybill::Waybill w;
    PageList pages;
    ReportRun run;
    testing_waybill::runWaybill(run, pages, w, 45);
    // 42 lines on page 1, the rest and the totals on page 2.
    ASSERT_EQ(pages.size(), 2u);
    expectGolden("waybill", dumpList(pages));
}

TEST(ReportRun, CloseDeletesItsFilesAndFolder) {
    Ledger data;
    PageList pages;
    ReportRun run;
    ASSERT_TRUE(run.open(data.layout(), pages));
    // Taken before close, so the check does not depend on what folder() returns afterwards.
    const std::string folder = run.folder();
    data.rows(run, 1, 7);
    run.endPage();
    ASSERT_EQ(pages.size(), 3u);
    for (const std::string& f : pages) EXPECT_TRUE(std::filesystem::exists(f));
    // Close must still succeed and leave no folder although the list now holds two of the three
    // pages.
    pages.removePage(1);  // the page choice deleted one already
    RecordingSink sink;
    run.setPrintSink(&sink);
    EXPECT_TRUE(run.close());
    EXPECT_EQ(sink.jobs, 0);  // not flushed
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(run.close());
}

TEST(ReportRun, FlushedCloseOfAnEmptyListPrintsNothing) {
    Ledger data;
    PageList pages;
    RecordingSink sink;
    ReportRun run;
    ASSERT_TRUE(run.open(data.layout(), pages));
    run.setPrintSink(&sink);
    data.rows(run, 1, 2);
    run.endPage();
    // The only page is taken off the list, so the flush finds nothing to print and must not start
    // an empty job.
    pages.removePage(0);
    run.setFlush();
    run.close();
    EXPECT_EQ(sink.jobs, 0);
}

TEST(ReportRun, DestructorDiscardsWithoutPrinting) {
    Ledger data;
    PageList pages;
    RecordingSink sink;
    std::string folder;
    {
        ReportRun run;
        ASSERT_TRUE(run.open(data.layout(), pages));
        run.setPrintSink(&sink);
        run.setFlush();
        data.rows(run, 1, 2);
        run.endPage();
        folder = run.folder();
    }
    EXPECT_EQ(sink.jobs, 0);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(ReportRun, RefusesWhatCannotBePrinted) {
    Ledger data;
    PageList pages;
    ReportRun run;
    EXPECT_FALSE(run.printBand(1));  // not open
    ASSERT_TRUE(run.open(data.layout(), pages));
    EXPECT_FALSE(run.open(data.layout(), pages));
    // An unknown band must be refused before a page is begun, as the pageOpen check after it
    // shows. Ending a page when none is open then counts as success and lists nothing.
    EXPECT_FALSE(run.printBand(7));
    EXPECT_FALSE(run.pageOpen());
    EXPECT_TRUE(run.endPage());
    EXPECT_TRUE(pages.empty());
}

TEST(ReportRun, PlacedBandsLeaveTheFlowAlone) {
    Ledger data;
    PageList pages;
    ReportRun run;
    ASSERT_TRUE(run.open(data.layout(), pages));
    data.rows(run, 1, 2);
    EXPECT_DOUBLE_EQ(run.flowBottom(), 16);
    ASSERT_TRUE(run.printBandAt(1, 20, 250));
    EXPECT_DOUBLE_EQ(run.flowBottom(), 16);
    // The third row ends at 24 mm of 30. Had the placed band moved the flow, this row could have
    // landed on a second page.
    data.rows(run, 3, 3);  // still fits on page 1
    EXPECT_EQ(run.pagesMade(), 0);
    run.endPage();
    ASSERT_EQ(pages.size(), 1u);
    const auto page = readPageFile(pages[0]);
    ASSERT_TRUE(page);
    // Counts texts whose baseline lies within the placed row's 8 mm. The row's rule is no
    // PageText, and the footer starts at 270 mm, so neither is counted.
    int rowsAt250 = 0;
    for (const PageItem& item : page->items)
        if (const auto* t = std::get_if<PageText>(&item))
            rowsAt250 += t->baseline > mmToDots(250) && t->baseline < mmToDots(258);
    EXPECT_EQ(rowsAt250, 3);  // the three fields of the placed row
}


// Lines laid out once are remembered: the same text in another box width, alignment or font,
// or another text in the same box, must lay out as if measured afresh.
TEST(ReportRun, RepeatedLinesLayOutAsMeasuredAfresh) {
    std::string text;
    ReportLayout lay;
    lay.body = {10, 10, 190, 270};
    ReportBand& band = lay.addDetail(1, 40);
    // Each field gets its own y; two fonts, three widths and three alignments make the 18 fields
    // counted below.
    int y = 0;
    for (const ReportFont& font : {ReportFont{"Arial", 10}, ReportFont{"Arial", 14, true}})
        for (double width : {8.0, 25.0, 60.0})
            for (Align align : {Align::Left, Align::Center, Align::Right}) {
                band.addField(0, y, width, [&text] { return text; }, {}, align).font = font;
                y += 1;
            }
    band.addTextBox(70, 0, 20, 30, [&text] { return text; });
    PageList pages;
    ReportRun run;
    ASSERT_TRUE(run.open(lay, pages));
    const std::string name{"Длинное наименование товара"_cp}, shorter{"Длинное наименование"_cp};
    // Repeating the name tests reuse at once, and its return at the end tests reuse after other
    // texts. The shorter text is a prefix of the name, so a lookup that confused the two would
    // show.
    const std::vector<std::string> texts = {name, name, std::string("Ш"_cp), shorter, name};
    for (const std::string& t : texts) {
        text = t;
        ASSERT_TRUE(run.printBand(1));
        // The band would fit several times on a page; ending the page after each text lets page p
        // be checked against texts[p].
        ASSERT_TRUE(run.endPage());
    }
    ASSERT_EQ(pages.size(), texts.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto page = readPageFile(pages[p]);
        ASSERT_TRUE(page);
        int fields = 0;
        for (const PageItem& item : page->items) {
            const auto* t = std::get_if<PageText>(&item);
            ASSERT_TRUE(t);
            // The box starts at 10 + 70 = 80 mm, the fields at 10. Its lines are pieces of the
            // text, so they cannot be compared with the whole.
            if (t->boxLeft >= mmToDots(80)) continue;  // the text box's wrapped lines
            PageText fresh = *t;
            // The stored text may already be cut, so the full text is put back before laying out;
            // box, alignment and cut flag stay as stored.
            fresh.text = texts[p];
            layOutLine(fresh, page->fonts[static_cast<std::size_t>(t->font)]);
            EXPECT_EQ(t->x, fresh.x) << "page " << p + 1 << " field " << fields;
            EXPECT_EQ(t->text, fresh.text) << "page " << p + 1 << " field " << fields;
            ++fields;
        }
        EXPECT_EQ(fields, 18);
    }
}

}  // namespace
}  // namespace rt
