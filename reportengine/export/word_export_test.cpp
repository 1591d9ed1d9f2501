/*
 * These tests drive the export through a simulated user interface and check what leaves it: the
 * returned path, the arguments given to the program starter and the settings written. The fixture
 * gives every test a settings file and page files of its own, and a starter that records calls
 * instead of launching anything. The last test goes further and lets a real word processor convert
 * the document to PDF, then looks at the pixels of each page. One test needs no fixture, since it
 * inspects the document's XML and part names in memory.
 */
#include "reportengine/export/word_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/dos_path.h"
#include "platform/profile/profile.h"
#include "platform/report/page_file.h"
#include "platform/report/pdf_test_util.h"
#include "platform/report/units.h"
#include "platform/thread/scheduler.h"
#include "platform/window/test_ui.h"
#include "reportengine/export/docx_document.h"
#include "reportengine/export/program_start.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {
namespace {

namespace fs = std::filesystem;
using namespace rt::literals;

// The n-th page of the fixture: a black box whose place down the page tells its number.
constexpr double kBoxLeftMm = 20, kBoxWidthMm = 40, kBoxHeightMm = 12;
// Boxes of neighbouring pages never overlap, because the step of 15 mm exceeds the height of 12
// mm: page 1 covers 15 to 27 mm, page 2 covers 30 to 42 mm.
double boxTopMm(int n) { return 15.0 * n; }

class WordExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's in place, so it needs a writable string and
        // not a literal.
        std::string pattern = (fs::temp_directory_path() / "qword-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        settings = rt::toDosPath(dir + "/report_builder.ini");
        setBuilderSettingsFile(settings);
        // An export reaches this function instead of a real launch. It returns startError, where 0
        // means the program started and an errno value means it did not.
        setProgramStarter([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return startError;
        });
    }
    void TearDown() override {
        // The starter holds a pointer to this fixture, so it must be taken out before the fixture
        // is destroyed. The settings file and the language are global too and would leak into
        // later tests.
        setProgramStarter({});
        setBuilderSettingsFile({});
        ReportLanguage = "English";
        // The whole parent folder goes, because each document has a fresh folder to itself. Only
        // non-empty paths are recorded, so the parent is a real folder.
        for (const std::string& d : documents) fs::remove_all(fs::path(d).parent_path());
        fs::remove_all(dir);
    }

    void makePages(int n, rt::Orientation o) {
        for (int i = 1; i <= n; ++i) {
            rt::PageData p;
            p.orientation = o;
            // Landscape swaps the two sides of A4: 297 mm wide and 210 mm high.
            p.width = rt::mmToDots(o == rt::Orientation::Portrait ? 210 : 297);
            p.height = rt::mmToDots(o == rt::Orientation::Portrait ? 297 : 210);
            p.items.push_back(rt::PageBox{rt::mmToDots(kBoxLeftMm), rt::mmToDots(boxTopMm(i)), rt::mmToDots(kBoxWidthMm),
                                          rt::mmToDots(kBoxHeightMm), 0, rt::kBlack, true, rt::kBlack});
            const std::string name = dir + "/p" + std::to_string(i) + ".qpg";
            // ASSERT_TRUE needs a function returning void, and a failure leaves only makePages,
            // not the calling test.
            ASSERT_TRUE(rt::writePageFile(name, p));
            pages.add(name);
        }
    }

    // The export on its own program thread, run to its end.
    std::string exportPages(rt::Byte landscape, rt::Byte keepPortrait = 0) {
        std::string path;
        bool done = false;
        rt::start([&] {
            // The thread works on this function's locals by reference, so settle() has to run it
            // to its end before they go out of scope.
            path = ExportPagesToWord(pages, landscape, keepPortrait, "Продажи за май"_cp);
            done = true;
        });
        ui.settle();
        // An empty path is a valid result, so done is what tells a finished export from one still
        // waiting.
        EXPECT_TRUE(done);
        if (!path.empty()) documents.push_back(path);
        return path;
    }

    rt::test::Ui ui;
    std::string dir, settings;
    rt::PageList pages;
    // One entry per start attempt, the program first and its arguments after it.
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> documents;
    int startError = 0;
};

TEST_F(WordExportTest, AnEmptyPageListOnlyBeeps) {
    // Compared as a difference, so beeps made earlier do not matter.
    const int beeps = ui.beeps();
    EXPECT_EQ(exportPages(0), "");
    EXPECT_EQ(ui.beeps(), beeps + 1);
    EXPECT_TRUE(started.empty());
}

TEST_F(WordExportTest, TheDocumentGoesToTheDesktopHandlerAsOneArgument) {
    makePages(2, rt::Orientation::Portrait);
    const std::string doc = exportPages(0);
    ASSERT_FALSE(doc.empty());
    EXPECT_TRUE(fs::exists(doc));
    // The title goes in as code page 1251 text, while the file name is expected in UTF-8.
    EXPECT_EQ(fs::path(doc).filename().string(), "Продажи за май.docx");
    ASSERT_EQ(started.size(), 1u);
    // Exactly two elements: the blanks in the file name do not split the document's path.
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", doc}));
    // The margins were read through the settings: missing keys are written with "0".
    EXPECT_EQ(rt::getProfileString(settings, "ReportBuilder", "WinwordTopMargin", "<missing>"), "0");
    // The export reads this key without writing its default, unlike the margin keys.
    EXPECT_EQ(rt::getProfileString(settings, "ReportBuilder", "WinwordPath", "<missing>"), "<missing>");
}

TEST_F(WordExportTest, StopEndsTheExportWithoutADocument) {
    makePages(6, rt::Orientation::Portrait);
    // The marker differs from the empty result, so the check below also proves that the export
    // returned.
    std::string path = "<running>";
    rt::start([&] { path = ExportPagesToWord(pages, 0, 0); });
    // The export lets the others run after each page: Stop gets in before the last one.
    while (!ui.isOpen("Dynamic Data Exchange in progress...")) rt::yield();
    ui.window("Dynamic Data Exchange in progress...").press(word_export::kStop);
    ui.settle();
    EXPECT_EQ(path, "");
    EXPECT_TRUE(started.empty());
}

// Both outcomes of the search are played in turn: first the user cancels it and the export fails
// with a message, then the user picks a program and the export succeeds.
TEST_F(WordExportTest, TheNamedProgramOpensItAndAMissingOneIsLookedFor) {
    makePages(1, rt::Orientation::Portrait);
    rt::putProfileString(settings, "ReportBuilder", "WinwordPath", "lowriter");
    startError = ENOENT;
    ui.answerFile(std::nullopt);  // the user gives up the search
    ui.answer(rt::Button::Ok, "Can not run Winword as DDE server.");
    EXPECT_EQ(exportPages(0), "");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0][0], "lowriter");

    started.clear();
    ui.answerFile("\\opt\\writer\\bin\\writer");
    startError = 0;
    // The call is recorded before the size is tested, so the first start sees size 1 and fails
    // with ENOENT, and the second sees size 2 and succeeds.
    setProgramStarter([this](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return started.size() == 1 ? ENOENT : 0;
    });
    const std::string doc = exportPages(0);
    ASSERT_EQ(started.size(), 2u);
    // The same choice appears in two forms: Linux form for the start, DOS form as picked in the
    // settings.
    EXPECT_EQ(started[1], (std::vector<std::string>{"/opt/writer/bin/writer", doc}));
    EXPECT_EQ(rt::getProfileString(settings, "ReportBuilder", "WinwordPath", ""), "\\opt\\writer\\bin\\writer");
}

TEST(DocxDocument, LandscapeTurnsThePaperAndTheMarginsStandInTwips) {
    DocxPageSetup s;  // A4
    s.landscape = true;
    s.top = 400;
    s.left = 200;
    DocxDocument d(s);
    // The last argument is the picture's height divided by its width, here A4 landscape.
    d.addPage("png", "", 210.0 / 297.0);
    d.addPage("png", "<svg/>", 210.0 / 297.0);
    const std::string xml = d.documentXml();
    EXPECT_NE(xml.find(R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<w:pgMar w:top="400" w:right="0" w:bottom="0" w:left="200")"), std::string::npos);
    // One page break: before the second picture.
    EXPECT_EQ(xml.find("<w:pageBreakBefore/>"), xml.rfind("<w:pageBreakBefore/>"));
    EXPECT_NE(xml.find("<w:pageBreakBefore/>"), std::string::npos);
    // Equal first and last positions allow at most one mention; the part list below shows that the
    // SVG belongs to page 2.
    EXPECT_EQ(xml.find("svgBlip"), xml.rfind("svgBlip"));  // only the second page has its SVG
    std::vector<std::string> names;
    for (const ZipEntry& e : d.parts()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                               "word/_rels/document.xml.rels", "word/media/page1.png",
                                               "word/media/page2.png", "word/media/page2.svg"}));
}

// A grey map of one PDF page at 20 dpi through pdftoppm.
struct Grey {
    int width = 0, height = 0;
    std::string pixels;
    // Millimetres become pixels at 20 per inch, rounded down: (40, 21) gives column 31 and row 16.
    // The cast to unsigned char keeps white at 255 where plain char is signed.
    int at(double xMm, double yMm) const {
        const int x = static_cast<int>(xMm / 25.4 * 20), y = static_cast<int>(yMm / 25.4 * 20);
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]);
    }
};

// Returns a map of width 0 when pdftoppm fails, so callers must check the width before calling
// at().
Grey greyPage(const std::string& pdf, int page, const std::string& dir) {
    const std::string out = dir + "/grey" + std::to_string(page);
    const std::string cmd = "pdftoppm -r 20 -gray -f " + std::to_string(page) + " -l " + std::to_string(page) +
                            " -singlefile '" + pdf + "' '" + out + "'";
    Grey g;
    if (std::system(cmd.c_str()) != 0) return g;
    std::ifstream in(out + ".pgm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> g.width >> g.height >> maxValue;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more would
    // swallow pixels whose value happens to be a whitespace code.
    in.get();
    g.pixels.assign(static_cast<std::size_t>(g.width * g.height), '\0');
    in.read(g.pixels.data(), static_cast<std::streamsize>(g.pixels.size()));
    return g;
}

// The word processor's own reading of the document: converted to PDF, every page is there
// with its picture, landscape.
TEST_F(WordExportTest, TheWordProcessorOpensEveryPageWithItsPicture) {
    if (!rt::testing_pdf::haveTool("soffice") || !rt::testing_pdf::haveTool("pdftoppm"))
        GTEST_SKIP() << "soffice or pdftoppm is not installed: the document is not converted";
    constexpr int kPages = 3;
    makePages(kPages, rt::Orientation::Landscape);
    const std::string doc = exportPages(1);
    ASSERT_FALSE(doc.empty());
    const std::string out = dir + "/pdf";
    // A user profile inside the test folder keeps the conversion apart from the user's own profile
    // and from a copy already running.
    const std::string cmd = "soffice --headless --norestore -env:UserInstallation=file://" + dir +
                            "/lo --convert-to pdf --outdir '" + out + "' '" + doc + "' >'" + dir + "/lo.log' 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string pdf = out + "/" + fs::path(doc).stem().string() + ".pdf";
    // A failing exit without a PDF counts as a tool that cannot run here and skips the test; a
    // clean exit without a PDF fails it below.
    if (rc != 0 && !fs::exists(pdf)) GTEST_SKIP() << "soffice could not start (exit " << rc << ")";
    ASSERT_TRUE(fs::exists(pdf)) << rt::testing_pdf::run("cat '" + dir + "/lo.log'");
    EXPECT_EQ(rt::testing_pdf::pdfPages(pdf), kPages);
    const std::string info = rt::testing_pdf::run("pdfinfo '" + pdf + "'");
    double w = 0, h = 0;
    const std::size_t size = info.find("Page size:");
    ASSERT_NE(size, std::string::npos) << info;
    // The offset 10 is the length of "Page size:".
    std::sscanf(info.c_str() + size + 10, " %lf x %lf", &w, &h);
    EXPECT_NEAR(w, 842, 2) << info;  // A4 landscape, in points
    EXPECT_NEAR(h, 595, 2) << info;
    for (int n = 1; n <= kPages; ++n) {
        const Grey g = greyPage(pdf, n, dir);
        ASSERT_GT(g.width, 0) << "page " << n;
        EXPECT_GT(g.width, g.height) << "page " << n;
        for (int box = 1; box <= kPages; ++box) {
            // The sample is the middle of each box: x is 40 mm, y is 21, 36 and 51 mm. Only the
            // page's own box may be dark, which catches missing, repeated and swapped pages.
            const int shade = g.at(kBoxLeftMm + kBoxWidthMm / 2, boxTopMm(box) + kBoxHeightMm / 2);
            if (box == n)
                EXPECT_LT(shade, 64) << "page " << n << " lacks its box";
            else
                EXPECT_GT(shade, 192) << "page " << n << " shows the box of page " << box;
        }
    }
}

}  // namespace
}  // namespace reportengine
