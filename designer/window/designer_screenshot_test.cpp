// A waybill form in the designer inside the program's frame under the Qt face (offscreen,
// 1366x768), grabbed into designer_waybill_surface.png, and the first page of its layout
// print into designer_waybill_page.png (the surface three times as large beside them), both in the directory the test started in; the
// texts the surface shows are the texts of the printed page, line for line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/login/login_state.h"
#include "core/mainwindow/main_window.h"
#include "designer/model/designer_test_util.h"
#include "designer/model/surface_geometry.h"
#include "designer/print/layout_printout.h"
#include "designer/surface/surface_painter.h"
#include "designer/window/designer_window.h"
#include "platform/qtface/test_application.h"
#include "platform/qtface/themed_icons.h"
#include "platform/report/page_file.h"
#include "platform/report/page_list.h"
#include "platform/report/page_picture.h"
#include "platform/report/report_run.h"
#include "platform/report/units.h"
#include "platform/text/cp1251.h"
#include "reportengine/file/file_test_util.h"
#include "reportengine/model/builder_settings.h"

namespace designer {
namespace {

using namespace rt::literals;
using reportengine::BandType;

// The one flag sets all four borders together, on or off.
ReportFrame text(rt::Long x, rt::Long y, rt::Long w, rt::Long h, std::string_view contents, bool borders = false) {
    ReportFrame f = test::frame(x, y, w, h);
    f.CONTENTS = contents;
    f.TOPBORDER = f.BOTTOMBORDER = f.LEFTBORDER = f.RIGHTBORDER = borders ? 1 : 0;
    return f;
}

// A bordered frame for the table. The offsets of 2 keep the text clear of the lines at both sides,
// and the picture stays empty for columns that should show their expression as it stands.
ReportFrame cell(rt::Long x, rt::Long y, rt::Long w, rt::Long h, std::string_view contents, rt::Byte align,
                 std::string_view picture = {}) {
    ReportFrame f = text(x, y, w, h, contents, true);
    f.ALIGNMENTH = align, f.ALIGNMENTV = 2, f.PICTURE = picture;
    f.OFFSETLEFT = f.OFFSETRIGHT = 2;
    return f;
}

// The columns of the goods lines: x and width of each.
constexpr rt::Long kCols[][2] = {{0, 20}, {20, 150}, {170, 30}, {200, 40}, {240, 50}, {290, 60}};

// Builds the form in code, so the test needs no report file. It mixes fixed texts, expressions
// with a picture and expressions without one, and wrapped and single lines, because the surface
// and the print must agree on each of these. The table and the widest frames end at the same x:
// the last column starts at 290 and is 60 wide, which gives 350.
Report waybill() {
    // The 1 asks for metric units; the layout print further down is given the same value.
    Report r = reportengine::newReport(1);
    r.REPORTTYPE = "TVK:PrintNakl", r.REPORTNAME = "Товарная накладная"_cp;
    r.FONT.NAME = "Arial Cyr", r.FONT.SIZE = 9;

    ReportFrame title = text(60, 2, 230, 12, "=' ТОВАРНАЯ НАКЛАДНАЯ № ' & NAK:Num"_cp);
    title.ALIGNMENTH = 2, title.FONT.SIZE = 14, title.FONT.STYLE = 700;
    ReportFrame date = text(120, 14, 110, 8, "=NAK:Date");
    date.ALIGNMENTH = 2, date.PICTURE = "@D06.";
    // Supplier and buyer are wrapped in boxes of the same size, one holding a long expression and
    // the other a long fixed text.
    ReportFrame supplier = text(70, 26, 280, 16, "=FIRM:Name & ', ' & FIRM:Adress & ', ИНН ' & FIRM:INN"_cp);
    supplier.SPLITENABLE = 1;
    ReportFrame buyer = text(70, 44, 280, 16, "Общество с ограниченной ответственностью «Северный ветер», "
                                              "г. Вологда, ул. Ленина, д. 12, ИНН 3525000000"_cp);
    buyer.SPLITENABLE = 1;
    ReportBand header = test::band(BandType::PageHeader, 64,
                                   {title, date, text(0, 26, 68, 8, "Поставщик:"_cp), supplier,
                                    text(0, 44, 68, 8, "Покупатель:"_cp), buyer});

    std::vector<ReportFrame> heads;
    const char* headTexts[] = {"№", "Наименование товара", "Ед. изм.", "Количество", "Цена", "Сумма"};
    // The six headings take their place from kCols, as the cells of the goods line do, so a column
    // is moved or resized in that table alone. The count must match both kCols and headTexts.
    for (int i = 0; i < 6; ++i) {
        // The headings sit in a plain array, out of reach of the _cp literal, so they are
        // converted one by one.
        ReportFrame h = cell(kCols[i][0], 0, kCols[i][1], 16, rt::fromUtf8(headTexts[i]), 2);
        h.SPLITENABLE = 1, h.FILLCOLOR = 0xE0E0E0, h.FONT.STYLE = 700;
        heads.push_back(h);
    }
    ReportBand columns = test::band(BandType::ReportHeader, 16);
    columns.frames = heads;

    ReportFrame name = cell(kCols[1][0], 0, kCols[1][1], 10, "=STV:Name", 1);
    name.SPLITENABLE = 1;
    ReportBand line = test::band(BandType::Detail, 10,
                                 {cell(kCols[0][0], 0, kCols[0][1], 10, "=Line_No", 3, "@n3"), name,
                                  cell(kCols[2][0], 0, kCols[2][1], 10, "=STV:Unit", 2),
                                  cell(kCols[3][0], 0, kCols[3][1], 10, "=NAK_L:Qty", 3, "@n10.3"),
                                  cell(kCols[4][0], 0, kCols[4][1], 10, "=NAK_L:Price", 3, "@n12.2"),
                                  cell(kCols[5][0], 0, kCols[5][1], 10, "=NAK_L:Sum", 3, "@n14.2")});

    // The total stands under the last goods column by using the same kCols entry.
    ReportFrame total = cell(kCols[5][0], 0, kCols[5][1], 10, "=Total", 3, "@n14.2");
    total.FONT.STYLE = 700;
    ReportFrame totalText = text(170, 0, 118, 10, "Итого:"_cp);
    totalText.ALIGNMENTH = 3, totalText.ALIGNMENTV = 2, totalText.FONT.STYLE = 700;
    ReportFrame words = text(0, 14, 350, 14, "=AmountInWords(Total)");
    words.SPLITENABLE = 1;
    ReportBand footer = test::band(BandType::ReportFooter, 50,
                                   {totalText, total, words, text(0, 34, 170, 8, "Отпустил ______________"_cp),
                                    text(180, 34, 170, 8, "Получил ______________"_cp)});

    ReportFrame page = text(0, 1, 350, 8, "='Лист ' & Page_Counter"_cp);
    page.ALIGNMENTH = 2, page.FONT.SIZE = 8;
    // The page footer must stay last: the test takes the last band's box as the lower end of the
    // enlarged picture.
    r.bands = {header, columns, line, footer, test::band(BandType::PageFooter, 10, {page})};
    return r;
}

// Gives each test the program's screen application and a Qt session, working inside the base
// class's directory. The directory the test started in is remembered, because the pictures are
// written there.
class DesignerShots : public reportengine::testing::ReportFileTest {
protected:
    void SetUp() override {
        // Comes first, since dir and path() used below belong to the base class.
        ReportFileTest::SetUp();
        // Has to be read before the next line changes the current directory.
        shots = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        app.emplace(dir, 1366, 768);
        qt.emplace();
        // Points the builder settings at a file in the test's own directory, so the result does
        // not depend on the settings of the machine, and writes the choice of metric units into
        // it.
        reportengine::setBuilderSettingsFile(rt::toDosPath(path("report_builder.ini")));
        reportengine::putBuilderSetting(reportengine::kBuilderSection, "Metrics", "Yes");
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the Qt session goes before the application it
        // was started on.
        qt.reset();
        app.reset();
        reportengine::setBuilderSettingsFile({});
        // The process leaves the test's directory before the base class finishes with it.
        std::filesystem::current_path(shots);
        ReportFileTest::TearDown();
    }

    // The two optionals let the application and the Qt session start in SetUp, after the change of
    // directory, instead of when the fixture is constructed.
    std::filesystem::path shots;
    std::optional<rt::test::ScreenApplication> app;
    std::optional<rt::test::QtSession> qt;
};

// The texts of a page in the order they stand, top to bottom and left to right.
std::vector<std::string> texts(const rt::PageData& page, int top = 0, int left = 0, int right = 1 << 30) {
    // Holds pointers into page.items, which is enough because the strings are copied out before
    // the function returns.
    std::vector<const rt::PageText*> shown;
    for (const rt::PageItem& item : page.items)
        if (const auto* t = std::get_if<rt::PageText>(&item); t && t->baseline >= top && t->x >= left && t->x <= right)
            shown.push_back(t);
    // Stable, so texts with the same baseline and the same x keep the order in which they were
    // painted.
    std::stable_sort(shown.begin(), shown.end(), [](const rt::PageText* a, const rt::PageText* b) {
        return a->baseline != b->baseline ? a->baseline < b->baseline : a->x < b->x;
    });
    std::vector<std::string> out;
    for (const rt::PageText* t : shown) out.push_back(t->text);
    return out;
}

// Starts the program's main procedure and then the designer, each through rt::start, and turns the
// event loop until what it waits for is there. It then takes the pictures and compares the texts
// of the surface with those of the layout print.
TEST_F(DesignerShots, AWaybillFormOnTheSurfaceAndOnThePrintedPage) {
    core::MainSteps steps;
    // Replaces the password step by one that just sets the access entries 1 to 8, so the start
    // needs no input.
    steps.verifyPassword = [] {
        for (std::size_t r = 1; r <= 8; ++r) core::UserAccess[r] = 1;
    };
    rt::start([steps] { core::Main(steps); });
    ASSERT_TRUE(rt::test::turnUntil([] { return rt::frameWindow() != nullptr; }));
    rt::test::turns(20);

    reportengine::ReportDocument doc;
    doc.report = waybill();
    rt::start([&] { runDesignerWindow(doc); });
    rt::Window* designer = nullptr;
    // The designer sets the drawing in its first refresh, so a surface control that has one
    // belongs to a window already painted. Looking for the control alone could find the window too
    // early.
    ASSERT_TRUE(rt::test::turnUntil([&] {
        for (rt::Window* w : rt::openWindows())
            if (w->find(kSurfaceControl) && w->find(kSurfaceControl)->drawing) designer = w;
        return designer != nullptr;
    }));
    // every toolbar button shows an icon of the table, in each of its pictures
    for (const rt::Control* c : designer->controls())
        if (c->type == rt::ControlType::ToolButton) {
            EXPECT_FALSE(rt::themedIcon(c->icon).isNull()) << c->icon;
        }
    EXPECT_FALSE(rt::themedIcon("~A2MIDDLE.ICO").isNull());
    EXPECT_FALSE(rt::themedIcon("~L3BOTTOM.ICO").isNull());
    // The designer gives the frame the same caption as its own window, and a maximised child
    // window's title is normally joined to the frame's. Maximised, restored and maximised again
    // must therefore all show the caption once.
    designer->setMaximized(true);
    rt::test::turns(20);
    const std::string caption = designerCaption(doc);
    EXPECT_EQ(rt::shownCaption(*rt::frameWindow()), caption) << "the frame's title names the designer once";
    designer->setMaximized(false);
    rt::test::turns(20);
    EXPECT_EQ(rt::shownCaption(*rt::frameWindow()), caption);
    designer->setMaximized(true);
    rt::test::turns(20);
    EXPECT_EQ(rt::shownCaption(*rt::frameWindow()), caption);
    QWidget* shown = qt->face.widgetOf(*designer);
    // For a child window the grab takes the top-level window around it, so that the menu and
    // toolbar are in the picture.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(shown)) shown = sub->window();
    rt::test::shoot(shown, shots / "designer_waybill_surface.png");

    // the layout print of the same report, samples in place of expressions as on the surface
    rt::PageList pages;
    rt::ReportRun run;
    ASSERT_TRUE(run.open(layoutPrintout(doc.report, 1, true), pages));
    // printBand counts from 1, hence i + 1. The page footer is left out of the loop; endPage
    // closes the page after it.
    for (std::size_t i = 0; i < doc.report.bands.size(); ++i) {
        if (doc.report.bands[i].BANDTYPE != BandType::PageFooter) {
            ASSERT_TRUE(run.printBand(int(i + 1)));
        }
    }
    ASSERT_TRUE(run.endPage());
    // One page is required, since the comparison below reads the first page alone.
    ASSERT_EQ(pages.size(), 1u);
    const std::optional<rt::PageData> page = rt::readPageFile(pages[0]);
    ASSERT_TRUE(page);
    std::ofstream(shots / "designer_waybill_page.png", std::ios::binary) << rt::pagePng(*page, 120);
    run.close();

    // the frames' lines: the surface below the top ruler and inside the side rulers
    const rt::PageData& surface = *designer->find(kSurfaceControl)->drawing;
    // the surface three times as large, for a closer look: its units taken for dots, the fonts
    // as the face scales them
    rt::PageData large = surface;
    // A font of 9 points is 9 * 96 / 72 = 12 dots high on a 96 dpi screen. Multiplying by 96 /
    // kDotsPerInch gives the same 12 dots at kDotsPerInch, and the picture is then drawn at three
    // times that.
    for (rt::ReportFont& f : large.fonts) f.size *= 96.0 / rt::kDotsPerInch;
    const Box last = rectangleBox(doc.report, doc.report.bands.size() - 1);
    large.height = int(last.y + last.h + 10);  // the bands, not the paper below them
    std::ofstream(shots / "designer_waybill_surface_x3.png", std::ios::binary) << rt::pagePng(large, 3 * rt::kDotsPerInch);
    std::vector<std::string> onSurface;
    // The top bound of 18 skips the top ruler and the first title bar. The x bounds, 11 to 429 on
    // paper 420 wide, leave out the numbers of the side rulers. The titles of the later bands lie
    // inside these bounds and are sorted out by comparing with bandTitle.
    for (const std::string& s : texts(surface, 10 + 8, 11, int(doc.report.PAPERWIDTH) + 9)) {
        bool title = false;
        for (const ReportBand& b : doc.report.bands) title = title || s == bandTitle(b);
        // An empty text counts as all digits here and is dropped too. The printed list is not
        // filtered in this way, so a frame showing nothing but digits would make the two lists
        // differ.
        if (!title && !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            onSurface.push_back(s);
    }
    std::vector<std::string> printed = texts(*page);
    EXPECT_EQ(onSurface, printed) << "the surface shows the printed page's lines";
    // Guards against two empty or nearly empty lists passing the comparison above.
    EXPECT_GE(printed.size(), 20u);
}

}  // namespace
}  // namespace designer
