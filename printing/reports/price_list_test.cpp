/*
 * Tests the price list on goods built in memory and then through its window. The helper lines runs
 * PriceList over a vector and writes headers and numbered lines into one string, so that order,
 * numbering and left-out goods are compared at once. The window tests use records made by the
 * fixture and read the printed text from the sink. They overwrite the global name of the remark
 * file, which the fixture saves and restores.
 */
#include "printing/reports/price_list.h"

#include "core/start_settings.h"
#include "platform/errors/error_codes.h"
#include "platform/profile/profile.h"
#include "printing/reports/price_list_report.h"
#include "printing/reports/report_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace printing::reports {
namespace {

using namespace rt::literals;
using rt::Decimal;

Decimal d(const char* s) { return *Decimal::parse(s); }

// Stock goes into Ost[2] and Ost[9], so the item is found at warehouse 2 and in a list of all
// warehouses but not at warehouse 1. Price_O serves price column 2; the other prices stay zero,
// which the case with column 1 relies on.
core::Goods item(const char* type, const char* name, const char* ost2, const char* priceO, const char* kolO) {
    core::Goods g{};
    g.ID_TTV = type;
    g.Name = name;
    g.Ost[2] = d(ost2);
    g.Ost[9] = d(ost2);
    g.Price_O = d(priceO);
    g.Kol_O = d(kolO);
    g.Ed_O = "kor";
    g.Kol_R = "5 kg";
    return g;
}

// The lines of one run: "H<type>" a group header, "<number> <name> <price> [<packing>|<pack price>]".
std::string lines(const std::vector<core::Goods>& goods, PriceListOptions o, bool packing = false) {
    std::string out;
    PriceList list(o);
    list.header = [&](long type) { out += "H" + std::to_string(type) + " "; };
    list.start();
    for (const core::Goods& g : goods) {
        PriceLine l;
        // A refused item leaves nothing in the string, so a number or a header wasted on it would
        // show up in the comparison.
        if (!list.add(g, l)) continue;
        out += std::to_string(l.number) + std::string(g.Name.view().substr(0, 1)) + " " + l.price.toString(2);
        if (packing) out += "[" + l.packing + "|" + l.packPrice.toString(2) + "]";
        out += " ";
    }
    return out;
}

// In the retail list a gets number 1 without a header, b opens type 10 as number 2, the next three
// drop out and f opens type 9 as number 3. In the wholesale list b drops out too, since 0 x 20 =
// 0, so H10 is missing and f becomes number 2.
TEST(PriceList, SkipsNumbersAndGroups) {
    const std::vector<core::Goods> goods = {
        item("0", "a", "1", "10", "2"),    // type 0 is the loaded type at the start: no header
        item("10", "b", "-3", "20", "0"),  // negative stock is listed; no pack count
        item("10", "c", "0", "30", "1"),   // no stock
        item("10", " ", "5", "30", "1"),   // blank name
        item("9", "e", "2", "0", "1"),     // no price
        item("9", "f", "2", "5.55", "3"),
    };
    struct Case {
        const char* name;
        PriceListOptions options;
        const char* expected;
    };
    const Case cases[] = {
        {"retail list at warehouse 2", {.wholesale = false, .priceColumn = 2, .warehouse = 2},
         "1a 10.00 H10 2b 20.00 H9 3f 5.55 "},
        {"wholesale leaves out goods without a pack count", {.wholesale = true, .priceColumn = 2, .warehouse = 9},
         "1a 10.00 H9 2f 5.55 "},
        {"warehouse 1 holds nothing", {.priceColumn = 2, .warehouse = 1}, ""},
        {"retail price column empty", {.priceColumn = 1, .warehouse = 9}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(goods, c.options), c.expected) << c.name;
}

// The unit kor is padded to 6, then come a space and 12.5 shown as 13 in five places, which makes
// seven spaces between them. The pack price uses the exact count: 12.5 x 2.50 = 31.25. The retail
// text pads 5 kg to 20 characters and has a pack price of 0.
TEST(PriceList, PackingTexts) {
    const std::vector<core::Goods> goods = {item("1", "a", "1", "2.50", "12.5")};
    EXPECT_EQ(lines(goods, {.wholesale = true}, true),
              std::string("H1 1a 2.50[") + std::string("руб. | в "_cp) + "kor       13" +
                  std::string(" единиц "_cp) + "|31.25] ");
    EXPECT_EQ(lines(goods, {.wholesale = false}, true), "H1 1a 2.50[  |  5 kg                |0.00] ");
}

TEST(PriceList, RemarkLinesAreCutAt200) {
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("remark_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path f = dir / "remark.txt";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before it is read. The text has both kinds of line ending, a line over 200 characters, an
    // empty line and a last line without an ending.
    std::ofstream(f, std::ios::binary) << "first\r\n" << std::string(250, 'x') << "\n\nlast";
    int error = -1;
    const auto got = remarkLines(f.string(), error);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (std::vector<std::string>{"first", std::string(200, 'x'), "", "last"}));
    EXPECT_FALSE(remarkLines((dir / "missing.txt").string(), error));
    EXPECT_EQ(error, rt::err::NoFile);
    EXPECT_FALSE(remarkLines(dir.string(), error));  // a folder is no text file
    std::filesystem::remove_all(dir);
}

using testing::ReportsTest;

// Runs the price list window over five goods items that differ in stock and pack count.
class PriceListReportTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        createFiles({&core::SEL});
        // The name is a global that the tests overwrite; TearDown puts it back so that later tests
        // do not pick up a leftover file.
        savedRemark_ = core::PriceListRemark.clip();
        goodsType(9, "Посуда"_cp);
        goodsType(10, "Бытовая химия"_cp);
        // The optional last argument is the pack count, without which an item stays out of a
        // wholesale list. Item 4 has a stock of -2 and item 5 has none.
        goods(1, "9", "Тарелка мелкая"_cp, d("12"), d("3"), d("45.50"), d("24"));
        goods(2, "10", "Порошок стиральный"_cp, d("4.5"), d("0"), d("120"));
        goods(3, "10", "Мыло хозяйственное"_cp, d("0"), d("7"), d("15.25"));
        goods(4, "9", "Чашка"_cp, d("-2"), d("0"), d("30"), d("6"));
        goods(5, "9", "Блюдце"_cp, d("0"), d("0"), d("8"));
    }
    void TearDown() override {
        core::PriceListRemark = savedRemark_;
        ReportsTest::TearDown();
    }
    rt::test::WindowDriver window() { return ui->window("Подготовка прайс-листа"_cp); }
    // A kind must be chosen first, because a refused start opens no page dialog to answer.
    void runAll() {
        window().press("Начать"_cp);
        ui->window("Печатать страницы"_cp).press("Все"_cp);
    }
    std::string savedRemark_;
};

TEST_F(PriceListReportTest, RetailListWithTheRemarkFileAsTheGoldenPages) {
    std::ofstream("remark.txt", std::ios::binary) << std::string("Цены действительны до 31.03.2026"_cp) << "\r\n"
                                                  << std::string("Доставка по городу бесплатно"_cp) << "\r\n";
    core::PriceListRemark = "remark.txt";
    open<PriceListReport>();
    auto w = window();
    // The focus comes from firstControl and the price entry from onOpened.
    EXPECT_EQ(w.focused(), PriceListReport::kRetail);
    EXPECT_EQ(w.selected(PriceListReport::kPrice), 2);
    w.press("Начать"_cp);  // no kind chosen
    EXPECT_EQ(ui->beeps(), 1);
    EXPECT_EQ(sink.jobs, 0);
    w.choose(PriceListReport::kRetail);
    // Replaces the entry 2 set on opening, so the golden pages show price column 1.
    w.pick(PriceListReport::kPrice, 1);
    sink.pdf = (std::filesystem::current_path() / "price_list.pdf").string();
    runAll();
    rt::testing_golden::expectGolden("price_list_retail", sink.text);
    if (const char* keep = std::getenv("QUELT_KEEP_PDF"))
        std::filesystem::copy_file(sink.pdf, std::string(keep) + "/price_list.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    // A second run numbers from 1 again and appends the file again.
    const std::string first = sink.text;
    // The text can be equal only if the sink starts afresh for each job and the second list takes
    // nothing over from the first.
    runAll();
    EXPECT_EQ(sink.text, first);
}

// The wholesale run keeps price entry 2 from the opening. The message has to name the file, and
// the job must still reach the sink.
TEST_F(PriceListReportTest, AMissingRemarkFileIsAMessageAndTheListStillPrints) {
    core::PriceListRemark = "missing.txt";
    open<PriceListReport>();
    window().choose(PriceListReport::kWholesale);
    // Queued before the run, because the message comes up while runAll is still at work.
    ui->answer(rt::Button::Ok);
    runAll();
    ASSERT_EQ(ui->messages().size(), 1u);
    EXPECT_NE(ui->messages().back().text.find("missing.txt"), std::string::npos);
    EXPECT_EQ(sink.jobs, 1);
    EXPECT_NE(sink.text.find("Тарелка"), std::string::npos);
    EXPECT_NE(sink.text.find("1,116.00"), std::string::npos);  // 24 x (45.50 + 1)
    EXPECT_EQ(sink.text.find("Порошок"), std::string::npos);  // no pack count: not in a wholesale list
}

TEST_F(PriceListReportTest, TheFileButtonKeepsTheChoiceInTheSettingsFile) {
    open<PriceListReport>();
    // The dialog's answer is also queued ahead, before the press that opens it.
    ui->answerFile(std::string("C:\\PRICE\\REMARK.TXT"));
    window().press(PriceListReport::kFileButton);
    EXPECT_EQ(core::PriceListRemark.clip(), "C:\\PRICE\\REMARK.TXT");
    // The global is what the next run reads and the settings file is what is stored, so both are
    // checked.
    EXPECT_EQ(rt::getProfileString(core::kIniFile, "Отчеты"_cp, "Ремарка_прайс_листа"_cp), "C:\\PRICE\\REMARK.TXT");
    ui->answerFile(std::nullopt);  // cancelled: the name stays and is written again
    window().press(PriceListReport::kFileButton);
    EXPECT_EQ(core::PriceListRemark.clip(), "C:\\PRICE\\REMARK.TXT");
}

}  // namespace
}  // namespace printing::reports
