/*
 * Checks that a page survives the page file format in memory and on disk, and that the page count
 * can be patched into a finished file. The format cases start from one sample page and also feed
 * the reader a pipe, a device, a folder and damaged bytes. The patch cases share a fixture:
 * writeLine stores a page with one laid-out text line, patchPageCount rewrites that file, and
 * readLine fetches the line again for comparison.
 */
#include "platform/report/page_file.h"

#include "platform/report/page_patch.h"
#include "platform/report/text_layout.h"
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace rt {
namespace {

using namespace rt::literals;

// Holds all four kinds of item and both image sources, so a field lost in encoding shows as an
// unequal page. The fonts are added first because the texts store the numbers fontIndex returns.
PageData samplePage() {
    PageData p;
    p.width = 14031;
    p.height = 9921;
    p.orientation = Orientation::Landscape;
    const int sans = p.fontIndex(ReportFont{"Liberation Sans", 10, true, false, true, 0x102030});
    const int mono = p.fontIndex(ReportFont{"Liberation Mono", 8.5});
    p.items.push_back(PageText{sans, 500, 700, 472, 2000, Align::Right, true, std::string("Итого: "_cp)});
    p.items.push_back(PageText{mono, 10, 20, 10, 0, Align::Left, false, "#??#"});
    p.items.push_back(PageLine{1, 2, 3000, 2, 9, 0xCFCFCF});
    p.items.push_back(PageBox{5, 6, 700, 800, 0, kBlack, true, 0xEEEEEE});
    p.items.push_back(PageImage{1, 2, 3, 4, false, "/some/logo.png"});
    // The explicit length 6 keeps the zero byte and the one after it; a plain C string would end
    // after "PNG".
    p.items.push_back(PageImage{1, 2, 3, 4, true, std::string("\x89PNG\0\x01", 6)});
    return p;
}

// Unique per test process: ctest runs the cases side by side.
std::string tempPath(const char* name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::temp_directory_path() /
            (std::to_string(::getpid()) + "_" + test->name() + "_" + name))
        .string();
}

TEST(PageFile, EveryItemSurvivesWriteAndRead) {
    const PageData page = samplePage();
    EXPECT_EQ(decodePage(encodePage(page)), page);
    const std::string path = tempPath("rt_report_roundtrip.qpg");
    ASSERT_TRUE(writePageFile(path, page));
    EXPECT_EQ(readPageFile(path), page);
    std::remove(path.c_str());
    EXPECT_FALSE(readPageFile(path));
}

// A page list naming a pipe, a device or a folder reads nothing and does not wait.
TEST(PageFile, OnlyRegularFilesAreRead) {
    const std::string fifo = tempPath("rt_report_pipe.qpg");
    // A pipe left by an earlier run would make mkfifo fail.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe that has no writer blocks and /dev/zero has no end, so a reader that tried
    // either would hang here instead of failing.
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::filesystem::temp_directory_path().string()})
        EXPECT_FALSE(readPageFile(path)) << path;
    std::remove(fifo.c_str());
}

// Each case spoils a good encoding in one way. The header takes 4 + 4 + 4 + 1 = 13 bytes, so a cut
// at 10 falls inside the paper height; the last byte is the end mark, which is dropped in one case
// and replaced by tag 9 in another.
TEST(PageFile, DamagedBytesAreRefused) {
    const std::string good = encodePage(samplePage());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"other magic", "QPG2" + good.substr(4)},
        {"cut in the header", good.substr(0, 10)},
        {"cut in an item", good.substr(0, good.size() / 2)},
        {"no end mark", good.substr(0, good.size() - 1)},
        {"unknown item", good.substr(0, good.size() - 1) + "\x09"},
    };
    for (const auto& c : cases) EXPECT_FALSE(decodePage(c.bytes)) << c.what;
}

class PageCountPatch : public testing::Test {
protected:
    void SetUp() override { path_ = tempPath("rt_report_patch.qpg"); }
    void TearDown() override { std::remove(path_.c_str()); }

    // One line of text in a box 2000 dots wide at 1000.
    void writeLine(std::string text, Align align) {
        PageData p;
        p.width = p.height = 5000;
        PageText t;
        t.font = p.fontIndex(font_);
        t.boxLeft = 1000;
        t.boxWidth = 2000;
        t.align = align;
        t.text = std::move(text);
        // Sets x from the box and the alignment, as a page must have it before it is written.
        layOutLine(t, font_);
        p.items.push_back(t);
        p.items.push_back(PageLine{0, 0, 10, 10, 1, kBlack});
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(writePageFile(path_, p));
    }
    PageText readLine() {
        const auto p = readPageFile(path_);
        EXPECT_TRUE(p);
        // writeLine puts the text before the line item, so the front item is the text; std::get
        // would throw on another kind.
        return p ? std::get<PageText>(p->items.front()) : PageText{};
    }

    ReportFont font_{"Liberation Sans", 10};
    std::string path_;
};

// The field is four characters wide: 12 gets two blanks, 123456 is cut to 1234, and two
// placeholders in one line are both filled. A line without a placeholder stays as it is, and the
// patch still reports success.
TEST_F(PageCountPatch, CountIsLeftAlignedInThePlaceholdersWidth) {
    const struct {
        const char* text;
        int count;
        const char* patched;
    } cases[] = {
        {"Стр. 1 из #??#", 12, "Стр. 1 из 12  "},
        {"#??#", 7, "7   "},
        {"#??#/#??#", 3, "3   /3   "},
        {"#??#", 123456, "1234"},
        {"без счётчика", 5, "без счётчика"},
    };
    for (const auto& c : cases) {
        writeLine(fromUtf8(c.text), Align::Left);
        ASSERT_TRUE(patchPageCount(path_, c.count));
        EXPECT_EQ(toUtf8(readLine().text), c.patched);
    }
}

TEST_F(PageCountPatch, AlignedLinesAreLaidOutAgain) {
    writeLine("#??#", Align::Right);
    ASSERT_TRUE(patchPageCount(path_, 12));
    const PageText t = readLine();
    // The padded text is "12  ", yet only the visible "12" is to end at the right edge, 3000; one
    // dot is allowed for rounding.
    EXPECT_NEAR(t.x, 1000 + 2000 - visibleWidth(font_, "12"), 1.0);

    writeLine("#??#", Align::Center);
    ASSERT_TRUE(patchPageCount(path_, 5));
    EXPECT_NEAR(readLine().x, 1000 + (2000 - visibleWidth(font_, "5")) / 2, 1.0);
    // Nothing else on the page changed.
    EXPECT_EQ(readPageFile(path_)->items.size(), 2u);
}

TEST_F(PageCountPatch, MissingFileIsReported) {
    EXPECT_FALSE(patchPageCount(path_ + ".gone", 3));
}

}  // namespace
}  // namespace rt
