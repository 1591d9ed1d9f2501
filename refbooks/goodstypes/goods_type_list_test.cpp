/*
 * Checks the goods types list headlessly, first as a plain list and then as a picker. Types are
 * put straight into the file, Browse:TTV is called on a thread of its own, and the tests read the
 * rows, the highlight and the enabled controls from the window. Changes go through the form's
 * window, opened over the list, after which the list must show the new state. For a picker, the
 * Outcome filled on closing tells which type the caller received.
 */
#include "refbooks/goodstypes/goods_type_list.h"

#include "refbooks/goodstypes/goods_type_form.h"
#include "refbooks/goodstypes/goodstypes_test_util.h"

namespace refbooks::testing {
namespace {

using L = GoodsTypeList;
using F = GoodsTypeForm;
namespace Request = core::Request;
namespace Response = core::Response;
namespace Tool = core::Tool;

constexpr std::string_view kCaption = "Типы товара"_cp;

class GoodsTypeListTest : public GoodsTypesTest {
protected:
    // The false keeps call() from reading the record, so an id alone reaches the list with a blank
    // name and the list's own lookup is put to the test.
    std::shared_ptr<Outcome> open(Long request = Request::None, core::GoodsType preset = {}) {
        return call("Browse:TTV", request, preset, false);
    }
    // The window is looked up anew on each call, so it must be open at that moment; shown() and
    // current() rely on this as well.
    rt::test::WindowDriver list() { return ui->window(kCaption); }
    std::vector<std::string> shown() { return columnTexts(list(), L::kList); }
    std::string current() { return highlightedText(list(), L::kList); }
};

TEST_F(GoodsTypeListTest, ShowsEveryTypeByNameAndLocatesByTheEntry) {
    // The identifiers and the order of adding both differ from the order by name, so the rows
    // below can be right only if the list goes by name.
    addTypes({{12, "Крепеж"_cp}, {10, "Клей"_cp}, {11, "Клей"_cp}, {13, "Абразив"_cp}, {14, "Лак"_cp}});
    auto out = open();
    auto l = list();
    EXPECT_EQ(shown(), names({"Абразив", "Клей", "Клей", "Крепеж", "Лак"}));  // equal names both shown
    EXPECT_TRUE(l.hidden(L::kSelect));
    EXPECT_FALSE(core::sharedToolbar().enabled(Tool::Select));
    EXPECT_EQ(l.selected(L::kList), 1);

    // A letter typed in the list goes to the locator entry; accepting it finds the name.
    l.key(L::kList, rt::Key::typed("К"_cp[0]));
    EXPECT_EQ(l.focused(), L::kLocator);
    // The locator goes to the first name not before the text: "Клей" sorts before "Кр", so
    // "Крепеж" is found.
    l.type(L::kLocator, "Кр"_cp);
    EXPECT_EQ(current(), "Крепеж"_cp);
    l.type(L::kLocator, "Я"_cp);  // after every name: the last one
    EXPECT_EQ(current(), "Лак"_cp);

    l.press(L::kClose);
    EXPECT_FALSE(ui->isOpen(kCaption));
    EXPECT_EQ(out->response, Response::Cancelled);
}

TEST_F(GoodsTypeListTest, InsertChangeAndDeleteGoThroughTheForm) {
    addTypes({{1, "Клей"_cp}});
    open();
    auto l = list();

    l.press(L::kInsert);
    auto form = ui->window("Новый тип товара"_cp);
    EXPECT_EQ(clipped(form.text(F::kName)), "");
    form.type(F::kName, "Абразив"_cp);
    form.press(F::kOk);
    EXPECT_FALSE(ui->isOpen("Новый тип товара"_cp));
    EXPECT_EQ(shown(), names({"Абразив", "Клей"}));
    EXPECT_EQ(current(), "Абразив"_cp);  // the list stands on the saved type

    // In a plain list a double click opens the change form; in a picker it chooses. Row 2 is
    // "Клей", since the new "Абразив" sorts first.
    l.doubleClick(L::kList, 2);
    auto change = ui->window("Изменение наименования типа"_cp);
    EXPECT_EQ(clipped(change.text(F::kName)), "Клей"_cp);
    change.type(F::kName, "Эмаль"_cp);
    change.press(F::kOk);
    EXPECT_EQ(shown(), names({"Абразив", "Эмаль"}));
    EXPECT_EQ(current(), "Эмаль"_cp);

    l.selectRow(L::kList, 1);
    l.press(L::kDelete);
    auto remove = ui->window("Удаление типа товара"_cp);
    EXPECT_EQ(remove.model().at(F::kOk).text, "Удалить"_cp);
    remove.press(F::kOk);
    EXPECT_EQ(shown(), names({"Эмаль"}));
    // The rename kept identifier 1; only the name changed.
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 " + std::string("Эмаль"_cp)}));
    l.press(L::kClose);
}

TEST_F(GoodsTypeListTest, AnEmptyFileShowsNoRowsAndOffersOnlyTheInsert) {
    open();
    auto l = list();
    EXPECT_EQ(l.rows(L::kList), 0);
    EXPECT_FALSE(l.enabled(L::kChange));
    EXPECT_FALSE(l.enabled(L::kDelete));
    EXPECT_FALSE(l.enabled(L::kLocator));
    l.thumb(L::kList, 50);  // no stops: nothing moves
    EXPECT_EQ(l.rows(L::kList), 0);
    // The answer is queued before the right click that opens the popup. Here item 1 is the insert;
    // the picker test below uses item 4 to select.
    ui->answerPopup(1);
    l.key(L::kList, rt::Key::MouseRight);
    auto form = ui->window("Новый тип товара"_cp);
    form.type(F::kName, "Клей"_cp);
    form.press(F::kOk);
    EXPECT_EQ(shown(), names({"Клей"}));
    EXPECT_TRUE(l.enabled(L::kChange));
    l.press(L::kClose);
}

TEST_F(GoodsTypeListTest, TheThumbRunsOverTheNames) {
    std::vector<core::GoodsType> types;
    // The letter's code serves as the identifier, which gives 26 types from 65 to 90 without
    // repeats.
    for (char c = 'A'; c <= 'Z'; ++c) addTypes({{Long(c), std::string(1, c) + " type"}});
    open();
    auto l = list();
    l.thumb(L::kList, 100);
    EXPECT_EQ(current(), "Z type");
    l.thumb(L::kList, 1);
    EXPECT_EQ(current(), "A type");
    l.thumb(L::kList, 50);
    EXPECT_GT(current(), "H type");
    EXPECT_LT(current(), "T type");
    l.press(L::kClose);
}

// --- the picker ------------------------------------------------------------------------------

TEST_F(GoodsTypeListTest, APickerOpensAtTheCallersTypeAndLeavesTheChosenOne) {
    addTypes({{10, "Абразив"_cp}, {11, "Клей"_cp}, {12, "Крепеж"_cp}, {13, "Лак"_cp}});
    struct Case {
        const char* how;
        // Each case leaves the picker in its own way; the checks after it are the same for all
        // four.
        std::function<void(rt::test::WindowDriver&)> choose;
    } cases[] = {
        {"select button", [](rt::test::WindowDriver& l) { l.press(L::kSelect); }},
        {"double click", [](rt::test::WindowDriver& l) { l.doubleClick(L::kList, l.selected(L::kList)); }},
        {"toolbar 2003",
         [](rt::test::WindowDriver& l) { ASSERT_TRUE(core::forwardToolbarPress(Tool::Select, l.thread())); }},
        {"popup", [this](rt::test::WindowDriver& l) {
             ui->answerPopup(4);
             l.key(L::kList, rt::Key::MouseRight);
         }},
    };
    for (const Case& c : cases) {
        // "Кл" is no full name: the list opens at "Клей", the first type not before it.
        auto out = open(Request::Select, {0, "Кл"_cp});
        auto l = list();
        EXPECT_FALSE(l.hidden(L::kSelect)) << c.how;
        EXPECT_TRUE(core::sharedToolbar().enabled(Tool::Select)) << c.how;
        EXPECT_EQ(current(), "Клей"_cp) << c.how;
        // Moving down to "Крепеж" makes the choice differ from the opening row, so an answer of 12
        // proves that the highlighted type was returned.
        l.key(L::kList, rt::Key::Down);
        c.choose(l);
        // A forwarded toolbar press takes effect only when the list's thread runs, so the threads
        // are settled before the checks.
        ui->settle();
        EXPECT_FALSE(ui->isOpen(kCaption)) << c.how;
        EXPECT_EQ(out->response, Response::Completed) << c.how;
        EXPECT_EQ(out->type.ID, 12) << c.how;
        EXPECT_EQ(clipped(out->type.Name.view()), "Крепеж"_cp) << c.how;
    }
    ui->expectAllAnswered();
}

TEST_F(GoodsTypeListTest, APickerOpensAtTheTypeTheCallerNames) {
    addTypes({{10, "Абразив"_cp}, {11, "Клей"_cp}, {12, "Крепеж"_cp}, {13, "Лак"_cp}});
    struct Case {
        core::GoodsType preset;
        std::string_view highlighted;
    } cases[] = {
        {{0, ""}, "Абразив"_cp},          // nothing named: the first type
        {{12, ""}, "Крепеж"_cp},          // an id alone
        {{12, "Лак"_cp}, "Лак"_cp},       // the name decides
        {{99, ""}, "Абразив"_cp},         // an id that names no type
        {{0, "Я"_cp}, "Лак"_cp},          // after every name: the last page
    };
    for (const Case& c : cases) {
        auto out = open(Request::Select, c.preset);
        // The highlight follows the name, whether given or looked up: id 12 alone becomes
        // "Крепеж", while id 12 with "Лак" stays at "Лак".
        EXPECT_EQ(current(), c.highlighted) << c.preset.ID;
        list().press(L::kClose);
    }
}

TEST_F(GoodsTypeListTest, APickerClosedWithoutChoosingAnswersCancelled) {
    addTypes({{10, "Клей"_cp}});
    // The caller already names the only type, so the buffer could look like a choice; the response
    // alone shows that none was made.
    auto out = open(Request::Select, {0, "Клей"_cp});
    list().press(L::kClose);
    EXPECT_EQ(out->response, Response::Cancelled);

    out = open(Request::Select);
    // Closes the window itself rather than pressing its button; the answer must be the same.
    list().close();
    EXPECT_EQ(out->response, Response::Cancelled);
}

TEST_F(GoodsTypeListTest, APickerOnAnEmptyFileSelectsOnlyATypeAddedThere) {
    auto out = open(Request::Select);
    auto l = list();
    EXPECT_FALSE(l.enabled(L::kSelect));
    EXPECT_FALSE(core::sharedToolbar().enabled(Tool::Select));
    // The press is accepted for forwarding even though the tool is disabled; it is the list that
    // must ignore it.
    ASSERT_TRUE(core::forwardToolbarPress(Tool::Select, l.thread()));
    ui->settle();
    EXPECT_TRUE(ui->isOpen(kCaption));  // nothing to choose: the list stays

    l.press(L::kInsert);
    auto form = ui->window("Новый тип товара"_cp);
    form.type(F::kName, "Клей"_cp);
    form.press(F::kOk);
    EXPECT_TRUE(l.enabled(L::kSelect));
    l.press(L::kSelect);
    EXPECT_EQ(out->response, Response::Completed);
    // The first identifier the form gives in an empty file is 10.
    EXPECT_EQ(out->type.ID, 10);
    EXPECT_EQ(clipped(out->type.Name.view()), "Клей"_cp);
}

TEST_F(GoodsTypeListTest, APickerWhoseLastTypeIsDeletedCannotSelect) {
    addTypes({{10, "Клей"_cp}});
    auto out = open(Request::Select, {0, "Клей"_cp});
    auto l = list();
    // The form works over a picker as well, so the very type the caller named can vanish while the
    // picker is open.
    l.press(L::kDelete);
    ui->window("Удаление типа товара"_cp).press(F::kOk);
    EXPECT_EQ(l.rows(L::kList), 0);
    EXPECT_FALSE(l.enabled(L::kSelect));
    l.press(L::kClose);
    EXPECT_EQ(out->response, Response::Cancelled);
}

}  // namespace
}  // namespace refbooks::testing
