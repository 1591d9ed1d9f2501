#include "platform/report/page_render.h"

#include "platform/report/page_picture.h"
#include "platform/report/page_render_glyphs.h"
#include "platform/report/pdf_test_util.h"
#include "platform/report/print_sink.h"
#include "platform/report/text_layout.h"
#include "platform/report/units.h"
#include "platform/report/waybill_test_util.h"

#include <QPdfWriter>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace rt {
namespace {

// A4 with a black box 20 x 10 mm at (50, 100) mm.
PageData boxPage() {
    PageData p;
    p.width = mmToDots(210);
    p.height = mmToDots(297);
    p.items.push_back(PageBox{mmToDots(50), mmToDots(100), mmToDots(20), mmToDots(10), 0, kBlack,
                              true, kBlack});
    return p;
}

TEST(PageRender, PaperIsScaledOntoAnySize) {
    const PageData page = boxPage();
    for (const double pxPerMm : {1.0, 2.5, 4.0}) {
        const QImage img = pageImage(page, QSize(int(210 * pxPerMm), int(297 * pxPerMm)));
        auto at = [&](double xMm, double yMm) {
            return QColor(img.pixel(int(xMm * pxPerMm), int(yMm * pxPerMm))).lightness();
        };
        EXPECT_LT(at(60, 105), 10) << pxPerMm;   // inside the box
        EXPECT_GT(at(45, 105), 245) << pxPerMm;  // left of it
        EXPECT_GT(at(60, 115), 245) << pxPerMm;  // below it
    }
}

TEST(PageRender, NaturalSizeIsThePaperAtTheDevicesResolution) {
    EXPECT_EQ(naturalPageSize(boxPage()), QSize(794, 1122));
    EXPECT_EQ(naturalPageSize(boxPage(), 1200), QSize(9921, 14031));
    EXPECT_FALSE(pageFileNaturalSize("/nonexistent/page.qpg"));
    EXPECT_TRUE(pageFileImage("/nonexistent/page.qpg", QSize(10, 10)).isNull());
}

// Images by path and embedded in the page file draw into their boxes.
TEST(PageRender, ImagesByPathAndEmbedded) {
    const std::string png = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_rt_report_red.png")).string();
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(png)));
    ReportLayout lay;
    lay.body = {0, 0, 210, 297};
    ReportBand& band = lay.addDetail(1, 40);
    band.addImage(10, 10, 20, 20, png);
    band.addImage(50, 10, 20, 20, png, true);
    band.addImage(90, 10, 20, 20, "/nonexistent/image.png");
    PageList pages;
    ReportRun run;
    ASSERT_TRUE(run.open(lay, pages));
    run.printBand(1);
    run.endPage();
    EXPECT_EQ(QColor(pageFileImage(pages[0], QSize(210, 297)).pixel(20, 20)), QColor(Qt::red));
    std::filesystem::remove(png);  // the embedded copy no longer needs the file
    const QImage img = pageFileImage(pages[0], QSize(210, 297));
    EXPECT_EQ(QColor(img.pixel(60, 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(100, 20)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(40, 20)), QColor(Qt::white));
}

// An image item naming a pipe, a device or a folder draws nothing and does not wait.
TEST(PageRender, ImagesOnlyFromRegularFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      (std::to_string(::getpid()) + "_rt_report_special");
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "pipe.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    PageData page = boxPage();
    for (const std::string& path : {fifo, std::string("/dev/zero"), dir.string()})
        page.items.push_back(PageImage{mmToDots(100), mmToDots(10), mmToDots(20), mmToDots(20), false, path});
    const QImage img = pageImage(page, QSize(210, 297));
    EXPECT_EQ(QColor(img.pixel(110, 20)), QColor(Qt::white));

    // Nor are they embedded by a report run.
    ReportLayout lay;
    lay.body = {0, 0, 210, 297};
    ReportBand& band = lay.addDetail(1, 40);
    band.addImage(10, 10, 20, 20, fifo, true);
    PageList pages;
    ReportRun run;
    ASSERT_TRUE(run.open(lay, pages));
    run.printBand(1);
    run.endPage();
    EXPECT_EQ(QColor(pageFileImage(pages[0], QSize(210, 297)).pixel(20, 20)), QColor(Qt::white));
    std::filesystem::remove_all(dir);
}

// Texts in several faces, styles, colours and alignments among lines of another colour, some
// with trailing blanks, underlined blanks, a soft hyphen or a tab; the fonts numbered in the
// order given or the other way round.
PageData mixedTextPage(bool fontsReversed = false) {
    PageData p;
    p.width = mmToDots(120);
    p.height = mmToDots(100);
    p.orientation = Orientation::Landscape;
    const std::vector<ReportFont> fonts = {
        {"Arial", 10}, {"Arial", 8, true}, {"Arial", 8}, {"Times New Roman", 12, false, true},
        {"Courier New", 9, false, false, true}, {"Arial", 10, false, false, false, 0xC00000}};
    for (const ReportFont& f : fonts) p.fontIndex(f);
    if (fontsReversed) std::reverse(p.fonts.begin(), p.fonts.end());
    const std::vector<std::string> texts = {
        fromUtf8("Наименование"), fromUtf8("Итого: 1 234.50"), fromUtf8("Goods 00099569 item      "),
        fromUtf8("под  черт   "), fromUtf8("co") + "\xAD" + "operate", "Tab\there", "office fluff"};
    int y = mmToDots(6);
    int n = 0;
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        const int font = p.fontIndex(fonts[f]);
        for (const std::string& text : texts) {
            for (const Align align : {Align::Left, Align::Right, Align::Center}) {
                PageText t{font, 0, y, mmToDots(4 + 38 * static_cast<int>(align)), mmToDots(36), align, false, text};
                layOutLine(t, fonts[f]);
                p.items.push_back(t);
            }
            if (++n % 2) p.items.emplace_back(std::in_place_type<PageLine>, mmToDots(2), y + 30, mmToDots(118), y + 30, 5, Rgb{0x0000C0});
            y += mmToDots(2.1);
        }
    }
    // One face in two colours, one text after another.
    for (int i = 0; i < 6; ++i) {
        const ReportFont& f = fonts[i % 2 ? 5 : 0];
        p.items.push_back(PageText{p.fontIndex(f), mmToDots(4 + 19 * i), y, 0, 0, Align::Left, false, "Abc 123"});
    }
    return p;
}

// The page drawn item by item, each text whole with its own font and pen.
void drawEachAlone(QPainter& painter, const PageData& page, QSize size) {
    painter.scale(double(size.width()) / page.width, double(size.height()) / page.height);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem& item : page.items) {
        if (const auto* t = std::get_if<PageText>(&item)) {
            const ReportFont& f = page.fonts[static_cast<std::size_t>(t->font)];
            painter.setFont(qFontFor(f, painter.device()->logicalDpiY()));
            painter.setPen(QColor(QRgb(f.color)));
            painter.drawText(QPointF(t->x, t->baseline), cpToQString(t->text));
        } else if (const auto* l = std::get_if<PageLine>(&item)) {
            QPen pen{QColor(QRgb(l->color))};
            pen.setWidthF(l->width);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2));
        }
    }
}

// The renderer draws each text as it would stand alone, whatever its font, style, colour,
// alignment or neighbours: on screen pixel for pixel, and in PDF with the same text layer.
TEST(PageRender, TextsDrawAsEachAlone) {
    const PageData page = mixedTextPage();
    for (const QSize size : {QSize(480, 400), QSize(1440, 1200)}) {
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            drawEachAlone(p, page, size);
        }
        EXPECT_TRUE(pageImage(page, size) == expected) << size.width();
    }

    const auto dir = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_rt_report_texts");
    std::filesystem::create_directories(dir);
    const std::string pageFile = (dir / "page.qpg").string(), pdf = (dir / "page.pdf").string(),
                      alonePdf = (dir / "alone.pdf").string();
    ASSERT_TRUE(writePageFile(pageFile, page));
    ASSERT_TRUE(printPagesToPdf({pageFile}, pdf));
    {
        QPdfWriter w(QString::fromStdString(alonePdf));
        w.setResolution(kDotsPerInch);
        w.setPageSize(QPageSize(QSizeF(120, 100), QPageSize::Millimeter));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        drawEachAlone(p, page, QSize(page.width, page.height));
    }
    if (!testing_pdf::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* mode : {"-raw", "-layout"}) {
        const std::string text = testing_pdf::run(std::string("pdftotext ") + mode + " '" + pdf + "' -");
        EXPECT_EQ(text, testing_pdf::run(std::string("pdftotext ") + mode + " '" + alonePdf + "' -")) << mode;
        EXPECT_NE(text.find("Итого: 1 234.50"), std::string::npos) << mode;
    }
    std::filesystem::remove_all(dir);
}

// Glyphs kept over the pages of a document follow each page's own fonts, on each device.
TEST(PageRender, GlyphsKeptOverPagesFollowEachPagesFonts) {
    RenderGlyphs glyphs;
    for (const int dpi : {96, 300}) {
        for (const bool reversed : {false, true}) {
            const PageData page = mixedTextPage(reversed);
            const QSize size = naturalPageSize(page, dpi);
            QImage expected(size, QImage::Format_RGB32);
            const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
            expected.setDotsPerMeterX(dpm);
            expected.setDotsPerMeterY(dpm);
            QImage drawn = expected;
            expected.fill(Qt::white);
            drawn.fill(Qt::white);
            {
                QPainter p(&expected);
                drawEachAlone(p, page, size);
                QPainter d(&drawn);
                renderPage(d, page, QRectF(QPointF(0, 0), size), &glyphs);
            }
            EXPECT_TRUE(drawn == expected) << dpi << reversed;
        }
    }
}

// The waybill of 45 lines as a PDF: two pages whose Cyrillic text reads back.
TEST(PageRender, WaybillToPdfReadsBack) {
    testing_waybill::Waybill w;
    PageList pages;
    ReportRun run;
    testing_waybill::runWaybill(run, pages, w, 45);
    ASSERT_EQ(pages.size(), 2u);

    // A picture of page 1 to look at.
    const QImage png = pageFileImage(pages[0], QSize(1240, 1754));
    ASSERT_FALSE(png.isNull());
    EXPECT_TRUE(png.save(QStringLiteral(QUELT_REPORT_BINARY_DIR "/waybill_page1.png")));

    const std::string pdf = run.folder() + "/waybill.pdf";
    ASSERT_TRUE(printPagesToPdf(pages.entries(), pdf, "waybill"));
    if (!testing_pdf::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = testing_pdf::run("pdftotext -layout '" + pdf + "' -");
    std::filesystem::remove(pdf);
    EXPECT_EQ(testing_pdf::pageCount(text), 2);
    for (const char* s : {"НАКЛАДНАЯ №", "Получатель", "ЗАО \"Покупатель и сыновья\"",
                          "Товар номер 42", "Товар номер 45", "(продолжение)",
                          "Сорок пять тысяч", "согласно договору поставки"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
    // Line 43 is the first of page 2.
    const std::size_t pageBreak = text.find('\f');
    EXPECT_LT(text.find("Товар номер 42"), pageBreak);
    EXPECT_GT(text.find("Товар номер 43"), pageBreak);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// A page in greys packs as a grey PNG, a coloured one keeps its colours; the SVG holds the
// page's size and its texts as text.
TEST(PagePicture, PngAtTheResolutionAndSvgWithItsTexts) {
    const QImage grey = QImage::fromData(QByteArray::fromStdString(pagePng(boxPage(), 300)), "PNG");
    EXPECT_EQ(grey.size(), QSize(2480, 3508));
    EXPECT_TRUE(grey.isGrayscale());
    EXPECT_LT(QColor(grey.pixel(int(60 / 25.4 * 300), int(105 / 25.4 * 300))).lightness(), 10);

    const PageData mixed = mixedTextPage();
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(pagePng(mixed, 96)), "PNG").isGrayscale());
    const std::string svg = pageSvg(mixed);
    const std::string box = "viewBox=\"0 0 " + std::to_string(mixed.width) + " " + std::to_string(mixed.height) + "\"";
    EXPECT_NE(svg.find(box), std::string::npos) << svg.substr(0, 400);
    EXPECT_NE(svg.find("width=\"119.99"), std::string::npos);  // mm
    EXPECT_NE(svg.find(toUtf8(fromUtf8("Наименование"))), std::string::npos);
}

}  // namespace
}  // namespace rt
