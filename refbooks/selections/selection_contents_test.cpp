/*
 * Drives the contents window as a user would and compares both the lists on screen and the lines
 * left in the file. SetUp() stores two selections, two types and six goods; tests that need lines
 * add them with line(selection, type, goods) before open(). open() sets CurrentSel first, because
 * the window takes its selection from there, then starts the procedure on another thread and waits
 * for it to settle.
 */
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
        // Of the five goods of type 1, numbers 101 and 104 have stock 0 and stay out of the goods
        // list; 100, 102 and 103 are left.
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
    // Name order, not number order: the rows are goods 100, 103 and 102.
    EXPECT_EQ(columnTexts(w(), C::kGoods), names({"Гречка"_cp, "Овёс"_cp, "Рис"_cp}));
    EXPECT_EQ(columnTexts(w(), C::kLines), names({"Подсолнечное"_cp}));
    w().selectRow(C::kTypes, 2);
    EXPECT_EQ(columnTexts(w(), C::kGoods), names({"Подсолнечное"_cp}));
    core::CurrentSel = 20;  // the window keeps its own selection
    // Moving the highlight refreshes the lines as well, so they are read again while the global is
    // 20 and must still be those of selection 10.
    w().selectRow(C::kTypes, 1);
    EXPECT_EQ(columnTexts(w(), C::kLines), names({"Подсолнечное"_cp}));
}

TEST_F(SelectionContentsTest, AddingAGoodsTwiceKeepsOneLineAndHighlightsIt) {
    line(10, 2, 200);
    open(10);
    // Row 2 in name order is goods 103, which the new line stores with type 1.
    w().selectRow(C::kGoods, 2);
    w().press(C::kAddGoods);
    EXPECT_EQ(lines(), (std::vector<std::vector<Long>>{{10, 2, 200}, {10, 1, 103}}));
    // The highlight is moved off the line of 103 first; finding it on row 2 after the second press
    // shows that the button put it there.
    w().selectRow(C::kLines, 1);
    w().press(C::kAddGoods);
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_EQ(w().selected(C::kLines), 2);
    // Removal takes the highlighted line, so this also confirms that row 2 is the line of 103.
    w().press(C::kRemoveGoods);
    EXPECT_EQ(lines(), (std::vector<std::vector<Long>>{{10, 2, 200}}));
}

TEST_F(SelectionContentsTest, AddingATypeTakesItsGoodsWithStockNotYetThere) {
    // Goods 103 are there already, so 100 and 102 are added behind them. 101 and 104 have no stock
    // and stay out, and the highlight ends on the last line added, row 3.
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

// Another selection's line between this one's in the file: a removal that finds nothing
// leaves the list as the file holds it.
TEST_F(SelectionContentsTest, RemovingATypeWithNoLinesShowsTheLinesStill) {
    line(10, 2, 200);
    line(20, 1, 100);
    line(10, 2, 103);
    line(10, 2, 102);
    open(10);
    ASSERT_EQ(w().rows(C::kLines), 3);
    w().press(C::kRemoveType);  // type 1: no line of this selection
    EXPECT_EQ(lines().size(), 4u);
    EXPECT_EQ(columnTexts(w(), C::kLines), names({"Подсолнечное"_cp, "Овёс"_cp, "Рис"_cp}));
}

// Adding a type walks its goods in another order than the goods list's.
TEST_F(SelectionContentsTest, GoodsListScrollsInNameOrderAfterAddingAType) {
    // Names fall as numbers rise: 1001 is "Масло 199" and 1014 is "Масло 186". A list that read on
    // in number order would therefore show other rows than one in name order.
    for (Long g = 1; g <= 14; ++g) goods(1000 + g, 2, std::string("Масло "_cp) + std::to_string(200 - g), 1);
    open(10);
    auto c = w();
    c.selectRow(C::kTypes, 2);
    ASSERT_EQ(c.rows(C::kGoods), 12);
    c.press(C::kAddType);
    EXPECT_EQ(lines().size(), 15u);
    c.selectRow(C::kGoods, 12);
    // Type 2 now has 15 goods and the page holds 12, ending at "Масло 197". Three steps down bring
    // in 198, 199 and then "Подсолнечное", the last name.
    for (int i = 0; i < 3; ++i) c.key(C::kGoods, rt::Key::Down);
    EXPECT_EQ(c.cell(C::kGoods, 11, 0), "Масло 199"_cp);
    EXPECT_EQ(c.cell(C::kGoods, 12, 0), "Подсолнечное"_cp);
}

TEST_F(SelectionContentsTest, ClearingLeavesOtherSelections) {
    line(10, 1, 100);
    // The same goods as in the first line but in another selection: clearing must go by selection,
    // not by goods.
    line(20, 1, 100);
    line(10, 2, 200);
    open(10);
    w().press(C::kClear);
    EXPECT_EQ(lines(), (std::vector<std::vector<Long>>{{20, 1, 100}}));
    EXPECT_EQ(w().rows(C::kLines), 0);
}

// The lines of one selection share their key: the page is found by reading forward.
TEST_F(SelectionContentsTest, LinesScrollAPageAtATime) {
    // Fifteen lines, named 101 to 115, against a page of 12: the last page is 104 to 115 and the
    // first is 101 to 112.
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
    // Just 101 and 102 lie above 103, so a page up moves by two rows and stops at the top.
    c.key(C::kLines, rt::Key::PgUp);
    EXPECT_EQ(c.cell(C::kLines, 1, 0), "Товар 101"_cp);
    c.thumb(C::kLines, 90);
    EXPECT_EQ(c.cell(C::kLines, 12, 0), "Товар 115"_cp);
    c.thumb(C::kLines, 10);
    EXPECT_EQ(c.cell(C::kLines, 1, 0), "Товар 101"_cp);
    c.selectRow(C::kLines, 12);
    // One step past the first page shifts it to 102 to 113.
    c.key(C::kLines, rt::Key::Down);
    EXPECT_EQ(c.cell(C::kLines, 12, 0), "Товар 113"_cp);
}

TEST_F(SelectionContentsTest, ButtonsNeedRows) {
    ASSERT_EQ(TTV.open(), 0);
    // The goods stay in the file, yet adding goods is disabled too: without a highlighted type the
    // goods list has no rows.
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
    // With no waiting time the press fails at once while the test's own transaction holds SEL.
    rt::store::setBusyTimeout(std::chrono::milliseconds(0));
    rt::store::Transaction held({&SEL}, {.timeout = std::chrono::milliseconds(0)});  // the test holds SEL
    ASSERT_TRUE(held);
    // The answer is set up before the press, because the message appears while the press is being
    // handled.
    ui->answer(rt::Button::Ok, "Не могу начать транзакцию "_cp);
    w().press(C::kAddType);
    // The hold is given up before the lines are counted; none may have been written.
    held.rollback();
    SEL.close();
    EXPECT_EQ(lines().size(), 0u);
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace refbooks::testing
