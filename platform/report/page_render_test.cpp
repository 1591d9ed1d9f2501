#include "platform/report/page_render.h"

#include "platform/report/pdf_test_util.h"
#include "platform/report/print_sink.h"
#include "platform/report/units.h"
#include "platform/report/waybill_test_util.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
