/*
 * Runs the selection list against a scripted user interface, checking which rows a user sees,
 * where the tick stands and what choosing a row changes. SetUp stores four headers, open() starts
 * the procedure through rt::start and waits for the interface to settle, and the tests then press,
 * click and type through the window driver. Answers to messages and popups are queued before the
 * action that brings them up.
 */
#include "refbooks/selections/selection_list.h"

#include "core/data/new_id.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/shared_toolbar.h"
#include "refbooks/selections/selection_contents.h"
#include "refbooks/selections/selection_form.h"
#include "refbooks/selections/selections_test_util.h"

namespace refbooks::testing {
namespace {

using L = SelectionList;
constexpr std::string_view kCaption = "Выборки"_cp;

// Ids 10 to 13 are stored, but 11 is hidden by another user and 12 by the user logged in, so the
// default user sees 10, 12 and 13 as rows 1 to 3. Header 13 carries another user's lock.
class SelectionListTest : public SelectionsTest {
protected:
    void SetUp() override {
        SelectionsTest::SetUp();
        header(10, "Весна"_cp);
        header(11, "Зима"_cp, {}, "Петров"_cp);
        header(12, "Лето"_cp, {}, "Иванов"_cp);
        header(13, "Осень"_cp, "Петров"_cp);
    }
    // response is filled in once the called list returns, so a test has to close the window before
    // reading it.
    void open(Long request = 0, std::string_view name = {}) {
        rt::start([this, request, name] {
            HS->NAME = name;
            core::RequestCode() = request;
            core::callNamed("Select:HS");
            response = core::ResponseCode();
        });
        ui->settle();
    }
    rt::test::WindowDriver list() { return ui->window(kCaption); }
    // Gives 0 without a tick, the row when there is one tick, and -1 for two or more: a second
    // tick turns the row number into -1, which stays.
    int tickedRow() {
        const rt::Control& c = list().model().at(L::kList);
        int ticked = 0;
        for (int r = 1; r <= static_cast<int>(c.rows->count()); ++r)
            if (c.rows->cell(static_cast<std::size_t>(r), 0).icon == 2) ticked = ticked ? -1 : r;
        return ticked;
    }
    Long headers() {
        EXPECT_EQ(HS.open(), 0);
        const Long n = HS.records();
        HS.close();
        return n;
    }
    Long response = 0;
};

// Header 12 is the second visible row, hence the tick at 2. Without a select request the select
// button is hidden and closing answers 2, where choosing a row in select mode answers 1.
TEST_F(SelectionListTest, ListsSelectionsHiddenOnlyForOthersWithTheCurrentTicked) {
    login("Иванов"_cp, 12);
    open();
    EXPECT_EQ(columnTexts(list(), L::kList), names({"Весна"_cp, "Лето"_cp, "Осень"_cp}));
    EXPECT_EQ(tickedRow(), 2);
    EXPECT_TRUE(list().hidden(L::kSelect));
    list().press(L::kClose);
    EXPECT_EQ(response, 2);
}

// This user sees 10 and 13, since 11 and 12 are hidden by others, and a current id of 0 matches
// neither.
TEST_F(SelectionListTest, UserWithoutSettingsEntryHasNoTick) {
    login("Сидоров"_cp, core::readCurrentSel("Сидоров"_cp));
    open();
    EXPECT_EQ(core::CurrentSel, 0);
    EXPECT_EQ(list().rows(L::kList), 2);
    EXPECT_EQ(tickedRow(), 0);
}

// Every key of the list only makes the highlighted selection current: nothing is added or
// deleted and no form opens.
TEST_F(SelectionListTest, KeysOfTheListMakeTheRowCurrent) {
    for (int key : {rt::Key::MouseLeft2, rt::Key::Insert, rt::Key::Delete, rt::Key::ctrl(rt::Key::Enter)}) {
        // CurrentSel goes back to 0 for each key, so the 13 found afterwards comes from this key
        // and not from the previous round.
        login("Иванов"_cp, 0);
        open();
        list().selectRow(L::kList, 3);
        list().key(L::kList, key);
        EXPECT_EQ(core::CurrentSel, 13) << key;
        EXPECT_EQ(core::readCurrentSel("Иванов"_cp), 13) << key;
        EXPECT_EQ(tickedRow(), 3) << key;
        EXPECT_EQ(headers(), 4) << key;
        EXPECT_FALSE(ui->isOpen("Новая выборка"_cp)) << key;
        EXPECT_FALSE(ui->isOpen("Изменение выборки"_cp)) << key;
        list().press(L::kClose);
    }
    ui->expectAllAnswered();
}

TEST_F(SelectionListTest, MakeCurrentByButtonAndPopup) {
    open();
    list().selectRow(L::kList, 2);
    list().press(L::kMakeCurrent);
    EXPECT_EQ(core::CurrentSel, 12);
    EXPECT_EQ(tickedRow(), 2);
    list().selectRow(L::kList, 1);
    ui->answerPopup(L::kPopupMakeCurrent);
    list().key(L::kList, rt::Key::MouseRight);
    EXPECT_EQ(core::CurrentSel, 10);
    EXPECT_EQ(core::readCurrentSel("Иванов"_cp), 10);
    EXPECT_EQ(tickedRow(), 1);
}

TEST_F(SelectionListTest, SelectModeOpensAtTheNameAndLeavesCurrentSel) {
    login("Иванов"_cp, 10);
    open(core::Request::Select, "Л"_cp);
    EXPECT_FALSE(list().hidden(L::kSelect));
    EXPECT_EQ(list().selected(L::kList), 2);
    list().doubleClick(L::kList, 3);  // a key of the list: current, and the list stays
    EXPECT_TRUE(ui->isOpen(kCaption));
    EXPECT_EQ(core::CurrentSel, 13);
    // Puts 10 back after the double click made 13 current, so that the last checks can tell that
    // the select button hands over the row in HS without touching CurrentSel.
    login("Иванов"_cp, 10);
    list().selectRow(L::kList, 3);
    list().press(L::kSelect);
    EXPECT_FALSE(ui->isOpen(kCaption));
    EXPECT_EQ(response, 1);
    EXPECT_EQ(core::CurrentSel, 10);
    EXPECT_EQ(HS->ID, 13);
}

TEST_F(SelectionListTest, EmptyListDisablesRowButtons) {
    login("Никто"_cp, 0);
    ASSERT_EQ(HS.open(), 0);
    ASSERT_EQ(HS.empty(), 0);
    HS.close();
    open();
    EXPECT_FALSE(list().enabled(L::kMakeCurrent));
    EXPECT_FALSE(list().enabled(L::kContents));
}

TEST_F(SelectionListTest, ContentsOfAProtectedSelectionWarnThenOpenViewOnly) {
    open();
    list().selectRow(L::kList, 3);
    ui->answer(rt::Button::Ok, "Выборка защищена от редактирования пользователем Петров"_cp);
    list().press(L::kContents);
    EXPECT_EQ(core::CurrentSel, 13);
    ASSERT_TRUE(ui->isOpen("Подготовка списка товаров"_cp));
    auto contents = ui->window("Подготовка списка товаров"_cp);
    EXPECT_NE(contents.thread(), list().thread());
    EXPECT_EQ(contents.text(SelectionContents::kName), "Осень"_cp);
    for (int b : {SelectionContents::kAddGoods, SelectionContents::kRemoveGoods, SelectionContents::kAddType,
                  SelectionContents::kRemoveType, SelectionContents::kClear})
        EXPECT_TRUE(contents.hidden(b)) << b;
    ui->expectAllAnswered();
}

TEST_F(SelectionListTest, InsertSavesANewHeaderAndRefusesADuplicateName) {
    for (int i = 0; i < 4; ++i) core::GetNewID(HS);  // the ids the fixture took
    open();
    ASSERT_TRUE(core::forwardToolbarPress(core::Tool::Insert, list().thread()));
    ui->settle();
    auto form = ui->window("Новая выборка"_cp);
    form.type(SelectionForm::kName, "зима"_cp);  // as a hidden one, in other letters
    ui->answer(rt::Button::Ok, "По алфавиту"_cp);
    form.press(SelectionForm::kOk);
    EXPECT_TRUE(ui->isOpen("Новая выборка"_cp));
    form.type(SelectionForm::kName, "Март"_cp);
    form.press(SelectionForm::kOk);
    EXPECT_FALSE(ui->isOpen("Новая выборка"_cp));
    EXPECT_EQ(headers(), 5);
    // The new header sorts into row 3, between its neighbours by name, and the list highlights it.
    EXPECT_EQ(columnTexts(list(), L::kList), names({"Весна"_cp, "Лето"_cp, "Март"_cp, "Осень"_cp}));
    EXPECT_EQ(list().selected(L::kList), 3);
    ui->expectAllAnswered();
}

}  // namespace
}  // namespace refbooks::testing
