#include "platform/report/page_writer.h"

#include "platform/report/page_file.h"
#include "platform/report/recording_sink_test_util.h"
#include "platform/report/units.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rt {
namespace {

using testing_golden::RecordingSink;

PageText text(int font, int x, int baseline, std::string s) {
    PageText t;
    t.font = font;
    t.x = t.boxLeft = x;
    t.baseline = baseline;
    t.text = std::move(s);
    return t;
}

// Pages of items made without a layout: written, listed, read back as made, printed on a
// flushed close under the title; an unfinished page is never listed.
TEST(PageWriter, WritesListsAndPrintsPagesOfItems) {
    PageList pages;
    RecordingSink sink;
    PageWriter out;
    ASSERT_TRUE(out.open(pages));
    EXPECT_FALSE(out.open(pages));
    const std::string folder = out.folder();
    EXPECT_EQ(out.pageNumber(), 1);

    PageData& first = out.beginPage(Paper::a4(Orientation::Landscape));
    EXPECT_EQ(&out.beginPage(Paper::a4()), &first);  // the open page stays
    const int bold = out.fontIndex(ReportFont{"Liberation Sans", 12, true});
    out.add(text(bold, 500, 800, "Header"));
    out.add(PageLine{500, 900, 9000, 900, 5, kBlack});
    EXPECT_EQ(out.fontIndex(ReportFont{"Liberation Sans", 12, true}), bold);
    PageData expected = first;
    ASSERT_TRUE(out.endPage());
    EXPECT_TRUE(out.endPage());  // none open: no empty page
    out.beginPage(Paper::a4()).items.push_back(PageBox{100, 100, 2000, 1000, 3, kBlack, true, 0xEEEEEE});
    ASSERT_TRUE(out.endPage());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(out.pagesMade(), 2);
    EXPECT_EQ(readPageFile(pages[0]), expected);
    EXPECT_EQ(expected.width, mmToDots(297));
    EXPECT_EQ(expected.orientation, Orientation::Landscape);

    out.beginPage(Paper::a4());
    out.add(text(0, 0, 200, "unfinished"));
    EXPECT_EQ(out.pageNumber(), 3);
    out.setTitle("Labels");
    out.setPrintSink(&sink);
    out.setFlush();
    EXPECT_TRUE(out.close());
    EXPECT_EQ(sink.jobs, 1);
    EXPECT_EQ(sink.title, "Labels");
    EXPECT_EQ(sink.printed, (std::vector<std::string>{folder + "/p00001.qpg", folder + "/p00002.qpg"}));
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(out.isOpen());
}

// A page whose file cannot be written is dropped, not listed; close still clears up.
TEST(PageWriter, PageThatCannotBeWrittenIsNotListed) {
    PageList pages;
    PageWriter out;
    ASSERT_TRUE(out.open(pages));
    out.beginPage(Paper::a4());
    ASSERT_TRUE(out.endPage());
    const std::string folder = out.folder();
    std::filesystem::remove_all(folder);
    out.beginPage(Paper::a4()).items.push_back(PageLine{0, 0, 100, 100, 1, kBlack});
    EXPECT_FALSE(out.endPage());
    EXPECT_FALSE(out.pageOpen());
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(out.pagesMade(), 1);
    EXPECT_TRUE(out.close());
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace rt
