// Runs over the scripted source with the real fonts, kept as golden page files
// (testdata/<case>.txt; QUELT_UPDATE_GOLDEN=1 writes them) and drawn to PDF. With
// QUELT_KEEP_PDF=<folder> the PDF files are left there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/eval/bind_scope.h"
#include "platform/report/golden_test_util.h"
#include "platform/report/pdf_test_util.h"
#include "platform/report/print_sink.h"
#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/run/report_run.h"
#include "reportengine/run/run_test_util.h"

namespace reportengine {
namespace {

using namespace testing_run;
using namespace rt::literals;

// HEIGHT and the three offsets are set after textFrame() returns, so they replace whatever it left
// there; the align argument goes unchanged into ALIGNMENTH.
ReportFrame frame(std::string_view contents, rt::Long x, rt::Long width, rt::Byte align = 1) {
    ReportFrame f = textFrame(std::string(contents), x, width);
    f.HEIGHT = 12;
    f.OFFSETLEFT = 2;
    f.OFFSETRIGHT = 2;
    f.OFFSETTOP = 1;
    f.ALIGNMENTH = align;
    return f;
}

// Makes a band with no expression; the group breaks need one and come from band() instead. The
// width is fixed at 350, so frames have to end by 350 to stay inside: an amount at 230 that is 70
// wide ends at 300.
ReportBand bandOf(BandType type, rt::Byte level, rt::Long height, std::vector<ReportFrame> frames) {
    ReportBand b;
    b.BANDTYPE = type;
    b.BREAKLEVEL = level;
    b.WIDTH = 350;
    b.HEIGHT = height;
    b.frames = std::move(frames);
    return b;
}

// FONT.SIZE is written on each call, so leaving the size out stores 0 there instead of keeping the
// size the frame came with.
ReportFrame bold(ReportFrame f, rt::Byte size = 0) {
    f.FONT.STYLE = 700;
    f.FONT.SIZE = size;
    return f;
}

// Takes the frame by value and hands it back, as bold() and pictured() do, so the three can be
// nested in one expression. FILLCOLOR is overwritten too, with -1 when no fill is passed.
ReportFrame boxed(ReportFrame f, rt::Long fill = -1) {
    f.TOPBORDER = f.BOTTOMBORDER = f.LEFTBORDER = f.RIGHTBORDER = 1;
    f.FILLCOLOR = fill;
    return f;
}

ReportFrame pictured(ReportFrame f, const char* picture) {
    f.PICTURE = picture;
    return f;
}

// Sales by region and city: headers kept with what follows, totals at both levels, the page
// number with the page count, four pages.
Report salesReport() {
    Report r = newReport(1);
    r.REPORTTYPE = "TVK:Test";
    r.REPORTNAME = "Продажи по регионам"_cp;
    // Detail amounts and totals share this column width, alignment and picture, so a total printed
    // at the same x lines up under the amounts it adds up.
    const auto money = [](std::string_view e, rt::Long x, bool b = false) {
        ReportFrame f = pictured(frame(e, x, 70, 3), "@n14.2");
        return b ? bold(f) : f;
    };
    // An empty frame across the full band width, with only its bottom border set, draws the line
    // under the page header.
    ReportFrame rule = frame("", 0, 350);
    rule.BOTTOMBORDER = 1;
    rule.LINEWIDTH = "1";
    // The order of the list matters twice: the page layout looks forward through it when it
    // follows a keep-together chain, and the assignments after the list pick bands by position.
    r.bands = {
        bandOf(BandType::PageHeader, 0, 16,
               {bold(frame("Продажи по регионам"_cp, 0, 200), 12),
                frame("='Лист '"_cp
                      " & Page_Counter & ' из '"_cp
                      " & Total_Of_Pages",
                      230, 120, 3),
                rule}),
        bandOf(BandType::ReportHeader, 0, 20,
               {bold(frame("Отчет о продажах за месяц"_cp, 0, 350, 2), 14)}),
        band(BandType::GroupBreak, "Region", 1),
        bandOf(BandType::GroupHeader, 1, 13,
               {boxed(bold(frame("='Регион: '"_cp
                                 " & Region",
                                 0, 350)),
                      0xE0E0E0)}),
        band(BandType::GroupBreak, "City", 2),
        bandOf(BandType::GroupHeader, 2, 12,
               {bold(frame("='Город: '"_cp
                           " & City",
                           10, 200))}),
        bandOf(BandType::Detail, 3, 12,
               {frame("=No", 10, 30, 3), frame("=Goods", 45, 180), money("=Amount", 230)}),
        bandOf(BandType::GroupFooter, 2, 12,
               {frame("='Итого по городу '"_cp
                      " & City",
                      45, 180),
                money("=CitySum", 230, true)}),
        bandOf(BandType::GroupFooter, 1, 14,
               {bold(frame("='Итого по региону '"_cp
                           " & Region",
                           0, 220)),
                boxed(money("=RegionSum", 230, true))}),
        bandOf(BandType::ReportFooter, 0, 16,
               {bold(frame("Всего"_cp, 0, 200), 12), money("=GrandSum", 230, true)}),
        bandOf(BandType::PageFooter, 0, 12, {frame("='- ' & Page_Counter & ' -'", 0, 350, 2)}),
    };
    // Positions count from 0 through the list above: 3 is the Region header, 5 the City header and
    // 8 the Region footer. Adding or removing a band before them shifts the numbers, and the flags
    // would land on other bands.
    r.bands[3].WITHNEXT = 1;
    r.bands[5].WITHNEXT = 1;
    r.bands[8].WITHPRIOR = 1;
    // The last argument matches the level of the footer that prints the sum: CitySum 2, RegionSum
    // 1, GrandSum 0. The 3 before it is the level of the Detail band.
    for (ReportVariable v : {variable("CitySum", TotalType::Sum, "Amount", 3, 2),
                             variable("RegionSum", TotalType::Sum, "Amount", 3, 1),
                             variable("GrandSum", TotalType::Sum, "Amount", 3, 0)})
        insertVariable(r.variables, v);
    return r;
}

// Makes 3 regions x 3 cities x 14 goods = 126 records, already in region and city order, so each
// group arrives as one unbroken run of records.
KeepingSource salesData() {
    std::vector<ScriptedSource::Record> records;
    const std::string_view regions[] = {"Север"_cp, "Центр"_cp, "Юг"_cp};
    // Runs on across cities and regions, so No and the goods names stay unique. It also varies the
    // amounts without any randomness, which a golden file needs: n = 0 gives 100.05, and n = 25
    // gives 100 + 925 % 900 = 125, then ".55".
    int n = 0;
    for (int region = 0; region < 3; ++region)
        for (int city = 1; city <= 3; ++city)
            for (int i = 1; i <= 14; ++i, ++n)
                records.push_back(
                    {std::to_string(n + 1), std::string(regions[region]),
                     std::string("Город "_cp) + std::to_string(region * 3 + city),
                     std::string("Товар номер "_cp) + std::to_string(n + 1),
                     std::to_string(100 + n * 37 % 900) + "." + std::to_string(n % 10) + "5"});
    return KeepingSource({"No", "Region", "City", "Goods", "Amount"}, records);
}

// A value that cannot be evaluated (let pass: empty), one beyond its picture (its "#"
// mark), a trailing text under each record, a date through a picture, the page count.
Report oddsReport() {
    Report r = newReport(1);
    r.REPORTTYPE = "TVK:Test";
    r.REPORTNAME = "Odds";
    // Missing is not among the fields oddsData() supplies, so the second frame is the one whose
    // expression cannot be evaluated.
    ReportBand detail = bandOf(BandType::Detail, 1, 12,
                               {frame("=Name", 0, 100), frame("=Name & Missing", 105, 80),
                                pictured(frame("=Amount", 190, 50, 3), "@n-8.2"),
                                pictured(frame("=Day", 245, 60, 3), "@d6")});
    // The label is part of the expression, so the text is not empty even for the record whose Note
    // is empty.
    detail.TRAILINGTEXT =
        "'Примечание: '"_cp
        " & Note";
    r.bands = {bandOf(BandType::PageHeader, 0, 12,
                      {frame("='Всего страниц: '"_cp
                             " & Total_Of_Pages",
                             0, 200)}),
               detail};
    return r;
}

// The first record has a note too long for one line, the second joins an oversized amount with day
// 0 and an empty note, and the third has a negative amount and a short note.
KeepingSource oddsData() {
    return KeepingSource(
        {"Name", "Amount", "Day", "Note"},
        {{std::string("Первый"_cp), "12.5", "80000",
          std::string("длинное примечание, которое не помещается в одну строку отчета и "
                      "переносится на следующие строки под записью"_cp)},
         {std::string("Второй"_cp), "123456789", "0", ""},
         {std::string("Третий"_cp), "-7", "80031", std::string("коротко"_cp)}});
}

// Runs the report once and checks it in two forms: the page dumps against the golden file, and the
// page count of the PDF drawn from the same pages. The source is taken by value because its keep
// callback is set here.
void runGolden(const std::string& name, const Report& rep, KeepingSource src, int pages) {
    rt::BindScope scope;
    // The fields are bound inside the scope opened just before, so the bindings belong to this
    // run.
    src.bindFields();
    // This is global state that would carry over into later tests, so it is set back to "English"
    // right after the run, before any expectation is checked.
    ReportLanguage = "Russian";
    std::string pdf;
    // The run hands its page list to this callback, and the path it builds is stored in pdf for
    // the checks and the clean-up after the run.
    src.keep = [&](const rt::PageList& list) {
        std::filesystem::path dir = std::filesystem::temp_directory_path();
        if (const char* keep = std::getenv("QUELT_KEEP_PDF")) dir = keep;
        // The process id keeps test processes that run at the same time from writing the same
        // temporary file. A kept PDF gets the plain case name instead, so the next run replaces
        // it.
        pdf = (dir / (name + "-" + std::to_string(::getpid()) + ".pdf")).string();
        if (std::getenv("QUELT_KEEP_PDF")) pdf = (dir / (name + ".pdf")).string();
        EXPECT_TRUE(rt::printPagesToPdf(list.entries(), pdf, name));
    };
    Quiet quiet;
    const RunResult r = run(rep, src, quiet.options(false));
    ReportLanguage = "English";
    EXPECT_EQ(r.RESPONSE, 1) << name;
    EXPECT_EQ(r.pages, pages) << name;
    // All pages go into one text, each under a heading such as "== page 1", so a row that moves to
    // another page shows up as a golden difference.
    std::string dump;
    for (std::size_t i = 0; i < src.dumps.size(); ++i)
        dump += "== page " + std::to_string(i + 1) + "\n" + src.dumps[i];
    rt::testing_golden::expectGolden(name, dump);
    // Where pdftotext is not installed, only this PDF check is skipped; the golden comparison and
    // the page count of the run still apply.
    if (rt::testing_pdf::haveTool("pdftotext")) {
        const std::string text = rt::testing_pdf::run("pdftotext '" + pdf + "' -");
        EXPECT_EQ(rt::testing_pdf::pageCount(text), pages) << name;
    }
    if (!std::getenv("QUELT_KEEP_PDF")) std::filesystem::remove(pdf);
}

// The case name selects the golden file and also names the PDF, so renaming it means renaming the
// file in testdata as well.
TEST(GoldenRunTest, SalesByRegionAndCityOverFourPages) {
    runGolden("sales_by_region", salesReport(), salesData(), 4);
}

TEST(GoldenRunTest, UnevaluableValuesOverflowingPicturesAndTrailingText) {
    runGolden("odds", oddsReport(), oddsData(), 1);
}

}  // namespace
}  // namespace reportengine
