/*
 * Drives the goods list as a user would, through keys, tabs, the drop list, the toolbar and the
 * popup, and compares the rows and locator text shown. The fixture stores types and goods, open()
 * starts the procedure by name, and the test then works on the window found by its caption. Calls
 * to the edit form are recorded in calls, while formAction supplies what that form does to the STV
 * record and answers.
 */
#include "refbooks/goodslist/goods_list.h"

#include "refbooks/goodslist/goodslist_test_util.h"


namespace refbooks::testing {
namespace {

using L = GoodsList;
constexpr std::string_view kCaption = "Справочник товаров"_cp;

class GoodsListTest : public GoodsListsTest {
protected:
    void open() {
        // The list is started separately from the test's own flow, so settle() has to finish
        // before the window is looked up.
        rt::start([] {
            core::RequestCode() = core::Request::Select;  // the book is never a picker
            core::callNamed("Browse:STV");
        });
        ui->settle();
    }
    rt::test::WindowDriver list() { return ui->window(kCaption); }
    // Types 1 "Крупы", 12 "Овощи", 120 "Фрукты" (drop rows 1..3) and their goods.
    void typesAndGoods() {
        // The types are stored in reverse, so the row order 1..3 in the drop list cannot come from
        // the order of writing.
        type(120, "Фрукты"_cp);
        type(12, "Овощи"_cp);
        type(1, "Крупы"_cp);
        // Types 1, 12 and 120 begin with the same characters, so a comparison by prefix instead of
        // the whole type would mix their goods. Types 0 and -1 have no entry among the stored
        // types.
        goods({{10, 12, "Лук"_cp}, {11, 120, "Яблоко"_cp}, {12, 12, "Капуста"_cp}, {13, 1, "Рис"_cp},
               {14, 0, "Без типа"_cp}, {15, -1, "Пусто"_cp}});
    }
    // Used where the tests check which goods a type shows but not in what order.
    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(GoodsListTest, ShowsTheTotalStockAndWholePacksByNameWithItsButtonsHidden) {
    // The last two numbers are stock and pack size: 25 over 12 gives 2 packs, -25 over 12 gives
    // -2, and a pack size of 0 gives 0 instead of a division.
    goods({{10, 1, "Гайка"_cp, 7, 0}, {11, 1, "Болт"_cp, 25, 12}, {12, 1, "Винт"_cp, -25, 12, "кг"_cp, "меш"_cp}});
    // The 99 in another stock cell must not reach the list: the total of 5 in packs of 2 still
    // shows 2.
    goods({13, 1, "Шуруп"_cp, 5, 2}, [](core::Goods& g) { g.Ost[1] = rt::Decimal(99); });
    open();
    auto l = list();
    EXPECT_EQ(shown(l, L::kList, 0), texts({"Болт"_cp, "Винт"_cp, "Гайка"_cp, "Шуруп"_cp}));
    EXPECT_EQ(shown(l, L::kList, 1), texts({"25.000", "-25.000", "7.000", "5.000"}));
    EXPECT_EQ(shown(l, L::kList, 2), texts({"шт"_cp, "кг"_cp, "шт"_cp, "шт"_cp}));
    EXPECT_EQ(shown(l, L::kList, 3), texts({"2", "-2", "0", "2"}));
    EXPECT_EQ(shown(l, L::kList, 4), texts({"кор"_cp, "меш"_cp, "кор"_cp, "кор"_cp}));
    EXPECT_EQ(l.selected(L::kList), 1);

    EXPECT_TRUE(l.hidden(L::kButtons));
    EXPECT_TRUE(l.hidden(L::kSelect));
    // Selecting stays off although open() asked for Select, both on the button and on the toolbar.
    EXPECT_FALSE(l.enabled(L::kSelect));
    const core::SharedToolbar& t = core::sharedToolbar();
    EXPECT_FALSE(t.enabled(Tool::Select));
    EXPECT_TRUE(t.enabled(Tool::Insert));
    EXPECT_TRUE(t.enabled(Tool::Change));
    EXPECT_TRUE(t.enabled(Tool::Delete));
    l.close();
    EXPECT_FALSE(ui->isOpen(kCaption));
}

// Typed text accumulates in the locator (Backspace takes a character back, Space adds a
// blank); the entry "Поиск" shows it; a scroll or another tab empties it.
TEST_F(GoodsListTest, TheIncrementalLocatorPositionsByTheTypedName) {
    goods({{10, 1, "Арбуз"_cp}, {11, 1, "К2 герметик"_cp}, {12, 1, "Капуста"_cp}, {13, 1, "Квас"_cp},
           {14, 1, "Кедр"_cp}, {15, 1, "Ко ры"_cp}, {16, 1, "Корм"_cp}, {17, 1, "Лук"_cp}});
    open();
    auto l = list();
    // The key is case-sensitive, small letters before capitals: "к" comes before every "К".
    const struct {
        int key;
        const char* locator;
        const char* current;
    } steps[] = {
        {rt::Key::typed('\xca'), "К", "К2 герметик"},
        {rt::Key::typed('\xe0'), "Ка", "Капуста"},  // а
        {rt::Key::Backspace, "К", "К2 герметик"},
        {rt::Key::typed('\xee'), "Ко", "Ко ры"},     // о
        {rt::Key::typed(' '), "Ко ", "Ко ры"},
        {rt::Key::typed('\xf0'), "Ко р", "Ко ры"},   // р
        {rt::Key::Backspace, "Ко ", "Ко ры"},
        {rt::Key::Backspace, "Ко", "Ко ры"},
        {rt::Key::typed('\xf0'), "Кор", "Корм"},
        {rt::Key::typed('\xf2'), "Корт", "Лук"},     // т
        {rt::Key::typed('\xea'), "Кортк", "Лук"},
    };
    // The list goes to the first name at or after the typed text. "Корт" matches nothing and sorts
    // after "Корм", so "Лук" becomes current, and typing on to "Кортк" stays there. The steps
    // depend on each other, because every key edits the text left by the one before.
    for (const auto& s : steps) {
        l.key(L::kList, s.key);
        // Clipping hides the trailing blank of "Ко ", so this line alone cannot prove that the
        // blank was kept. The next step does: with the blank, "р" makes "Ко р" and finds "Ко ры";
        // without it, "Кор" would find "Корм".
        EXPECT_EQ(rt::clip(l.text(L::kLocator)), rt::clip(rt::fromUtf8(s.locator))) << s.locator;  // as shown
        EXPECT_EQ(current(l, L::kList), rt::fromUtf8(s.current)) << s.locator;
    }
    l.key(L::kList, rt::Key::PgUp);
    EXPECT_EQ(std::string(rt::clip(l.text(L::kLocator))), "");
    l.key(L::kList, rt::Key::typed('\xea'));  // к, alone again: before every capital
    EXPECT_EQ(current(l, L::kList), "К2 герметик"_cp);
    // Going to the type tab and back must also drop the locator text, even though the same name
    // order is in use again.
    l.tab(L::kSheet, 2);
    l.tab(L::kSheet, 1);
    EXPECT_EQ(std::string(rt::clip(l.text(L::kLocator))), "");
    l.close();
}

TEST_F(GoodsListTest, TheSearchEntryLocatesAndIsUsableOnlyWithRows) {
    open();
    auto l = list();
    EXPECT_EQ(l.rows(L::kList), 0);
    // With no rows there is nothing to locate, so the entry is disabled; the list is opened afresh
    // below once goods exist.
    EXPECT_FALSE(l.enabled(L::kLocator));
    l.close();

    goods({{10, 1, "Арбуз"_cp}, {11, 1, "Капуста"_cp}, {12, 1, "Лук"_cp}, {13, 1, "Морковь"_cp}});
    open();
    auto m = list();
    EXPECT_TRUE(m.enabled(L::kLocator));
    // "Ль" sorts after "Лук", because "у" comes before "ь", so the next name, "Морковь", becomes
    // current. Focus then returns to the list, ready for more keys.
    m.type(L::kLocator, "Ль"_cp);
    EXPECT_EQ(current(m, L::kList), "Морковь"_cp);
    EXPECT_EQ(m.focused(), L::kList);
    m.key(L::kList, rt::Key::Backspace);  // the entry's text is the locator's
    EXPECT_EQ(current(m, L::kList), "Лук"_cp);
    EXPECT_EQ(std::string(rt::clip(m.text(L::kLocator))), "Л"_cp);
    m.close();
}

TEST_F(GoodsListTest, TheTypeTabShowsTheGoodsOfTheChosenType) {
    typesAndGoods();
    open();
    auto l = list();
    EXPECT_EQ(l.rows(L::kList), 6);
    l.tab(L::kSheet, 2);
    // TTVID starts at 0 and is compared as the text "0", which picks goods 14 alone; goods 15 with
    // type -1 stays out.
    EXPECT_EQ(shown(l, L::kList), texts({"Без типа"_cp}));  // no type chosen: type "0"
    EXPECT_EQ(l.rows(L::kTypeList), 3);
    EXPECT_EQ(trimmed(l.cell(L::kTypeList, 1, 0)), "Крупы"_cp);
    EXPECT_EQ(std::string(rt::clip(l.text(L::kTypeList))), "");
    const struct {
        int row;
        std::vector<std::string> goods;
    } cases[] = {
        {2, texts({"Капуста"_cp, "Лук"_cp})}, {3, texts({"Яблоко"_cp})}, {1, texts({"Рис"_cp})},
        {2, texts({"Капуста"_cp, "Лук"_cp})},
    };
    for (const auto& c : cases) {
        // Type 12 is picked twice with other types in between, to show that nothing of the earlier
        // range remains. Each pick is then read from the start, from the end and from the middle,
        // since every direction has to respect the limits of the type.
        l.pick(L::kTypeList, c.row);
        EXPECT_EQ(sorted(shown(l, L::kList)), c.goods) << c.row;
        l.key(L::kList, rt::Key::End);  // the last page of the type, read backward
        EXPECT_EQ(sorted(shown(l, L::kList)), c.goods) << c.row;
        l.thumb(L::kList, 50);
        EXPECT_EQ(sorted(shown(l, L::kList)), c.goods) << c.row;
    }
    // The chosen type belongs to the type tab only: by name, all six goods are back.
    l.tab(L::kSheet, 1);
    EXPECT_EQ(l.rows(L::kList), 6);
    l.close();
}

TEST_F(GoodsListTest, GoodsAddedOnTheTypeTabGetTheTypeShown) {
    typesAndGoods();
    open();
    auto l = list();
    // Plays the part of the form. It sets only the ID and name, so the type written with the
    // record is the one already in the buffer when the form was called.
    formAction = [] {
        STV->ID = 30;
        STV->Name = "Морковь"_cp;
        return STV.add() == 0 ? core::Response::Completed : core::Response::Cancelled;
    };
    l.key(L::kList, rt::Key::Insert);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request, core::Request::Insert);
    // On the name tab no type is filled in, so the form receives an empty one.
    EXPECT_EQ(calls[0].type, "");
    EXPECT_EQ(calls[0].id, 0);
    EXPECT_EQ(current(l, L::kList), "Морковь"_cp);

    l.tab(L::kSheet, 2);
    l.pick(L::kTypeList, 2);
    formAction = [] {
        STV->ID = 31;
        STV->Name = "Свекла"_cp;
        return STV.add() == 0 ? core::Response::Completed : core::Response::Cancelled;
    };
    // The press is sent to the list's thread, so the call can be counted only after settle().
    ASSERT_TRUE(core::forwardToolbarPress(Tool::Insert, l.thread()));
    ui->settle();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].request, core::Request::Insert);
    // Row 2 of the drop list is type 12, and the new record carries it as text. That is why
    // "Свекла" falls within the range and shows up in the rows below.
    EXPECT_EQ(calls[1].type, "12");
    EXPECT_EQ(sorted(shown(l, L::kList)), texts({"Капуста"_cp, "Лук"_cp, "Свекла"_cp}));
    EXPECT_EQ(current(l, L::kList), "Свекла"_cp);
    l.close();
}

TEST_F(GoodsListTest, KeysToolbarAndPopupChangeAndDeleteTheHighlightedGoods) {
    goods({{10, 1, "Арбуз"_cp}, {11, 1, "Капуста"_cp}, {12, 1, "Лук"_cp}});
    open();
    auto l = list();
    // Seven ways to reach the form, each expected to make one call with the right request for the
    // highlighted goods.
    const struct {
        const char* how;
        std::function<void(rt::test::WindowDriver&)> act;
        Long request;
    } cases[] = {
        {"double click", [](rt::test::WindowDriver& w) { w.doubleClick(L::kList, 2); }, core::Request::Change},
        {"Ctrl+Enter", [](rt::test::WindowDriver& w) { w.key(L::kList, rt::Key::ctrl(rt::Key::Enter)); },
         core::Request::Change},
        {"Delete", [](rt::test::WindowDriver& w) { w.key(L::kList, rt::Key::Delete); }, core::Request::Delete},
        {"toolbar 2001", [](rt::test::WindowDriver& w) { core::forwardToolbarPress(Tool::Change, w.thread()); },
         core::Request::Change},
        {"toolbar 2002", [](rt::test::WindowDriver& w) { core::forwardToolbarPress(Tool::Delete, w.thread()); },
         core::Request::Delete},
        {"popup 2", [this](rt::test::WindowDriver& w) {
             // The answer is prepared before the right click, because the popup asks for it as
             // soon as it opens.
             ui->answerPopup(2);
             w.key(L::kList, rt::Key::MouseRight);
         }, core::Request::Change},
        {"popup 3", [this](rt::test::WindowDriver& w) {
             ui->answerPopup(3);
             w.key(L::kList, rt::Key::MouseRight);
         }, core::Request::Delete},
    };
    for (const auto& c : cases) {
        // Calls are cleared and row 2 selected again each round, so the count of one and the ID 11
        // belong to this action alone.
        calls.clear();
        l.selectRow(L::kList, 2);
        c.act(l);
        ui->settle();
        ASSERT_EQ(calls.size(), 1u) << c.how;
        EXPECT_EQ(calls[0].request, c.request) << c.how;
        EXPECT_EQ(calls[0].id, 11) << c.how;
        EXPECT_EQ(calls[0].name, "Капуста"_cp) << c.how;
        EXPECT_EQ(l.rows(L::kList), 3) << c.how;  // cancelled: the page stays
        EXPECT_EQ(l.selected(L::kList), 2) << c.how;
    }
    // The recorded text has no ampersands, separator or disabled marks, so this checks the labels
    // and their order, not which items can be chosen.
    EXPECT_EQ(ui->popups().back(), "Добавить|Изменить|Удалить|Выбрать"_cp);

    // This time the record is really erased and the form answers Completed, so the row has to
    // disappear from the page.
    formAction = [] { return STV.erase() == 0 ? core::Response::Completed : core::Response::Cancelled; };
    l.selectRow(L::kList, 2);
    l.key(L::kList, rt::Key::Delete);
    EXPECT_EQ(shown(l, L::kList), texts({"Арбуз"_cp, "Лук"_cp}));
    l.close();
}

TEST_F(GoodsListTest, AnEmptyListTakesOnlyInsert) {
    open();
    auto l = list();
    const core::SharedToolbar& t = core::sharedToolbar();
    EXPECT_FALSE(t.enabled(Tool::Change));
    EXPECT_FALSE(t.enabled(Tool::Delete));
    // Double click, Delete and Ctrl+Enter all need a highlighted row; with none, the form must not
    // be called.
    for (int k : {rt::Key::MouseLeft2, rt::Key::Delete, rt::Key::ctrl(rt::Key::Enter)}) l.key(L::kList, k);
    EXPECT_TRUE(calls.empty());
    // The first popup item stays usable without rows and leads to an insert.
    ui->answerPopup(1);
    l.key(L::kList, rt::Key::MouseRight);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request, core::Request::Insert);
    ASSERT_FALSE(ui->popups().empty());
    l.close();
}

TEST_F(GoodsListTest, TheTypesAreReadOnceWhenTheWindowOpens) {
    typesAndGoods();
    open();
    auto l = list();
    EXPECT_EQ(l.rows(L::kTypeList), 3);
    // A type stored while the window is open does not appear, even after the window gets focus
    // again. Only the next opening reads the file anew and finds four.
    type(50, "Ягоды"_cp);
    l.focus();
    EXPECT_EQ(l.rows(L::kTypeList), 3);
    l.close();
    open();
    EXPECT_EQ(list().rows(L::kTypeList), 4);
    list().close();
}

}  // namespace
}  // namespace refbooks::testing
