#include "refbooks/selections/selection_contents.h"

#include "refbooks/selections/selections_test_util.h"

namespace refbooks::testing {
namespace {

using C = SelectionContents;
constexpr std::string_view kCaption = "Подготовка списка товаров"_cp;

class SelectionContentsTest : public SelectionsTest {
protected:
    void SetUp() override {
        SelectionsTest::SetUp();
        header(10, "Весна"_cp);
        header(20, "Другая"_cp);
        type(1, "Крупы"_cp);
        type(2, "Масла"_cp);
        goods(100, 1, "Гречка"_cp, 5);
        goods(101, 1, "Пшено"_cp, 0);
        goods(102, 1, "Рис"_cp, -2);   // negative stock counts as stock
        goods(103, 1, "Овёс"_cp, 3);
        goods(104, 1, "Ячмень"_cp, 0);
        goods(200, 2, "Подсолнечное"_cp, 7);
    }
    void open(Long selection) {
        core::CurrentSel = selection;
        rt::start([] { core::callNamed("Update:TempT"); });
        ui->settle();
    }
    rt::test::WindowDriver w() { return ui->window(kCaption); }
};

TEST_F(SelectionContentsTest, ListsTypesGoodsWithStockAndTheLines) {
    line(10, 2, 200);
    line(20, 1, 100);
    open(10);
    EXPECT_EQ(w().text(C::kName), "Весна"_cp);
    EXPECT_EQ(columnTexts(w(), C::kTypes), names({"Крупы"_cp, "Масла"_cp}));
    EXPECT_EQ(columnTexts(w(), C::kGoods), names({"Гречка"_cp, "Овёс"_cp, "Рис"_cp}));
    EXPECT_EQ(columnTexts(w(), C::kLines), names({"Подсолнечное"_cp}));
    w().selectRow(C::kTypes, 2);
    EXPECT_EQ(columnTexts(w(), C::kGoods), names({"Подсолнечное"_cp}));
    core::CurrentSel = 20;  // the window keeps its own selection
    w().selectRow(C::kTypes, 1);
    EXPECT_EQ(columnTexts(w(), C::kLines), names({"Подсолнечное"_cp}));
}

TEST_F(SelectionContentsTest, AddingAGoodsTwiceKeepsOneLineAndHighlightsIt) {
    line(10, 2, 200);
    open(10);
    w().selectRow(C::kGoods, 2);
    w().press(C::kAddGoods);
    EXPECT_EQ(lines(), (std::vector<std::vector<Long>>{{10, 2, 200}, {10, 1, 103}}));
    w().selectRow(C::kLines, 1);
    w().press(C::kAddGoods);
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_EQ(w().selected(C::kLines), 2);
    w().press(C::kRemoveGoods);
    EXPECT_EQ(lines(), (std::vector<std::vector<Long>>{{10, 2, 200}}));
}

TEST_F(SelectionContentsTest, AddingATypeTakesItsGoodsWithStockNotYetThere) {
    line(10, 1, 103);
    open(10);
    w().press(C::kAddType);
    EXPECT_EQ(lines(), (std::vector<std::vector<Long>>{{10, 1, 103}, {10, 1, 100}, {10, 1, 102}}));
    EXPECT_EQ(columnTexts(w(), C::kLines), names({"Овёс"_cp, "Гречка"_cp, "Рис"_cp}));
    EXPECT_EQ(w().selected(C::kLines), 3);
}

// A line keeps the type its goods had when it was added.
TEST_F(SelectionContentsTest, RemovingATypeGoesByTheTypeOfTheLine) {
    line(10, 1, 200);  // added while 200 was of type 1
    line(10, 2, 100);
    line(20, 1, 200);
    open(10);
    w().press(C::kRemoveType);  // type 1
    EXPECT_EQ(lines(), (std::vector<std::vector<Long>>{{10, 2, 100}, {20, 1, 200}}));
}

TEST_F(SelectionContentsTest, ClearingLeavesOtherSelections) {
    line(10, 1, 100);
    line(20, 1, 100);
    line(10, 2, 200);
    open(10);
    w().press(C::kClear);
    EXPECT_EQ(lines(), (std::vector<std::vector<Long>>{{20, 1, 100}}));
    EXPECT_EQ(w().rows(C::kLines), 0);
}

// The lines of one selection share their key: the page is found by reading forward.
TEST_F(SelectionContentsTest, LinesScrollAPageAtATime) {
    for (Long g = 1; g <= 15; ++g) {
        goods(1000 + g, 1, std::string("Товар "_cp) + std::to_string(100 + g), 1);
        line(10, 1, 1000 + g);
    }
    open(10);
    auto c = w();
    const int page = c.visibleRows(C::kLines);
    ASSERT_EQ(page, 12);
    EXPECT_EQ(c.rows(C::kLines), 12);
    c.key(C::kLines, rt::Key::End);
    EXPECT_EQ(c.cell(C::kLines, 12, 0), "Товар 115"_cp);
    EXPECT_EQ(c.cell(C::kLines, 1, 0), "Товар 104"_cp);
    c.selectRow(C::kLines, 1);
    c.key(C::kLines, rt::Key::Up);
    EXPECT_EQ(c.cell(C::kLines, 1, 0), "Товар 103"_cp);
    EXPECT_EQ(c.rows(C::kLines), 12);
    c.key(C::kLines, rt::Key::PgUp);
    EXPECT_EQ(c.cell(C::kLines, 1, 0), "Товар 101"_cp);
    c.thumb(C::kLines, 90);
    EXPECT_EQ(c.cell(C::kLines, 12, 0), "Товар 115"_cp);
    c.thumb(C::kLines, 10);
    EXPECT_EQ(c.cell(C::kLines, 1, 0), "Товар 101"_cp);
    c.selectRow(C::kLines, 12);
    c.key(C::kLines, rt::Key::Down);
    EXPECT_EQ(c.cell(C::kLines, 12, 0), "Товар 113"_cp);
}

TEST_F(SelectionContentsTest, ButtonsNeedRows) {
    ASSERT_EQ(TTV.open(), 0);
    ASSERT_EQ(TTV.empty(), 0);
    TTV.close();
    open(10);
    EXPECT_FALSE(w().enabled(C::kAddType));
    EXPECT_FALSE(w().enabled(C::kRemoveType));
    EXPECT_FALSE(w().enabled(C::kAddGoods));
    EXPECT_TRUE(w().enabled(C::kClear));
}

TEST_F(SelectionContentsTest, TypeTransactionThatCannotBeginIsReported) {
    open(10);
    ASSERT_EQ(SEL.open(), 0);
    rt::store::setWaitHook({});
    rt::store::setBusyTimeout(std::chrono::milliseconds(0));
    ASSERT_EQ(rt::store::begin({&SEL}, std::chrono::milliseconds(0)), 0);  // the test holds SEL
    ui->answer(rt::Button::Ok, "Не могу начать транзакцию "_cp);
    w().press(C::kAddType);
    rt::store::rollback();
    SEL.close();
    EXPECT_EQ(lines().size(), 0u);
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace refbooks::testing
