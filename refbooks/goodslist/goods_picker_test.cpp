#include "refbooks/goodslist/goods_picker.h"

#include "refbooks/goodslist/price_kinds.h"

#include "platform/profile/profile.h"
#include "refbooks/goodslist/goodslist_test_util.h"

#include <memory>

namespace refbooks::testing {
namespace {

using P = GoodsPicker;
constexpr std::string_view kCaption = "Выбор товара"_cp;

// What the caller found when the picker returned.
struct Outcome {
    // 0 is neither Completed (1) nor Cancelled (2), so a picker that has not returned cannot pass
    // for one that has.
    Long response = 0;
    core::Goods goods{};
};

class GoodsPickerTest : public GoodsListsTest {
protected:
    void SetUp() override {
        GoodsListsTest::SetUp();
        // Types 12 and 1 begin with the same digit, so a type range that matched only the
        // beginning of the text would mix their goods.
        type(12, "Овощи"_cp);
        type(1, "Крупы"_cp);
        // The items give id, type, name, stock and pack size. They are added out of name order, so
        // a list sorted by name differs from the order of adding.
        goods({10, 12, "Лук"_cp, 25, 12}, [](core::Goods& g) { prices(g, 0); });
        goods({11, 12, "Капуста"_cp, 7, 0}, [](core::Goods& g) { prices(g, 100); });
        goods({12, 1, "Рис"_cp, 40, 8, "килограмм"_cp, "меш"_cp}, [](core::Goods& g) { prices(g, 200); });
        goods({13, 1, "Гречка"_cp, 3, 2}, [](core::Goods& g) { prices(g, 300); });
    }
    // Prices base+1 .. base+8 in kind order.
    static void prices(core::Goods& g, long base) {
        g.Price_R = rt::Decimal(base + 1);
        g.Price_O = rt::Decimal(base + 2);
        g.Price_M = rt::Decimal(base + 3);
        g.Price_U = rt::Decimal(base + 4);
        // The extra prices follow the four named ones: with base 100, Price_[1] is 105 and
        // Price_[4] is 108.
        for (int n = 1; n <= 4; ++n) g.Price_[n] = rt::Decimal(base + 4 + n);
    }
    // Calls the picker on a thread of its own as a caller does, with the name in the buffer.
    std::shared_ptr<Outcome> open(Long request, std::string_view name = {}) {
        // Shared by the test and the picker's thread, since this method returns while the picker
        // is still open. The values are filled in only after the window has closed.
        auto out = std::make_shared<Outcome>();
        // The name is copied into a string of the thread's own, because the view may not outlive
        // this call.
        rt::start([out, request, name = std::string(name)] {
            STV.clear();
            STV->Name = name;
            core::RequestCode() = request;
            core::callNamed("Select:STV");
            out->response = core::ResponseCode();
            out->goods = *STV;
        });
        // Lets the new thread get as far as its open window before the test looks for it.
        ui->settle();
        return out;
    }
    rt::test::WindowDriver picker() { return ui->window(kCaption); }
    static std::string name(const core::Goods& g) { return std::string(rt::clip(g.Name.view())); }
};

TEST_F(GoodsPickerTest, ShowsStockPacksAndThePriceOfTheUsersKind) {
    auto out = open(core::Request::None);
    auto p = picker();
    EXPECT_EQ(shown(p, P::kPriceList), priceKindTexts());
    EXPECT_EQ(shown(p, P::kList, 0), texts({"Гречка"_cp, "Капуста"_cp, "Лук"_cp, "Рис"_cp}));
    // The rows are in name order: Гречка 3, Капуста 7, Лук 25, Рис 40. The columns below follow
    // the same order.
    EXPECT_EQ(shown(p, P::kList, 1), texts({"3.000", "7.000", "25.000", "40.000"}));
    EXPECT_EQ(shown(p, P::kList, 3), texts({"2", "0", "2", "5"}));  // packs kept with two decimals: 2.08
    // The pack sizes behind the packs above: 3 / 2 is 1.5 and shows as 2, 40 / 8 is 5, and a pack
    // size of 0 gives 0 packs.
    EXPECT_EQ(shown(p, P::kList, 5), texts({"2.000", "0.000", "12.000", "8.000"}));
    EXPECT_EQ(shown(p, P::kList, 6), texts({"шт"_cp, "шт"_cp, "шт"_cp, "кило"_cp}));
    EXPECT_EQ(shown(p, P::kList, 7), texts({"301.00", "101.00", "1.00", "201.00"}));  // first use: retail
    EXPECT_EQ(p.selected(P::kPriceList), 1);  // "Розничная"

    // Each kind shows its field and is kept for the user at once; the highlight stays.
    p.selectRow(P::kList, 3);
    const char* wanted[] = {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00"};
    // Counting down from 8 makes each pick a change, since the window opened with kind 1.
    for (int kind = 8; kind >= 1; --kind) {
        p.pick(P::kPriceList, kind);
        EXPECT_EQ(current(p, P::kList), "Лук"_cp) << kind;
        EXPECT_EQ(trimmed(p.cell(P::kList, p.selected(P::kList), 7)), wanted[kind - 1]) << kind;
        // Read while the window is still open, which shows that the kind is stored at the pick and
        // not at closing.
        EXPECT_EQ(rt::getProfileInt(core::kIniFile, "Иванов"_cp, "PriceViewIn"), kind);
    }
    // Kind 4 is neither the first-use kind nor the last one the loop left, so finding it after
    // reopening proves that it was stored.
    p.pick(P::kPriceList, 4);
    p.close();
    EXPECT_EQ(out->response, core::Response::Cancelled);

    // Reopened, the same user sees the accounting price; another user the retail price.
    open(core::Request::None);
    EXPECT_EQ(picker().selected(P::kPriceList), 4);  // "Учетная"
    // Row 1 is Гречка with base 300, so kind 4 gives 304 and the retail price below gives 301.
    EXPECT_EQ(trimmed(picker().cell(P::kList, 1, 7)), "304.00");
    picker().close();
    core::Usr = "Петров"_cp;
    open(core::Request::None);
    EXPECT_EQ(trimmed(picker().cell(P::kList, 1, 7)), "301.00");
    picker().close();
}

TEST_F(GoodsPickerTest, AStoredKindOutsideTheListShowsTheRetailPrice) {
    // These lie just below the range, just above it, and under zero.
    for (const char* stored : {"0", "9", "-3"}) {
        rt::putProfileString(core::kIniFile, "Иванов"_cp, "PriceViewIn", stored);
        open(core::Request::None);
        EXPECT_EQ(picker().selected(P::kPriceList), 1) << stored;
        EXPECT_EQ(trimmed(picker().cell(P::kList, 1, 7)), "301.00") << stored;
        picker().close();
    }
}

// In select mode the list opens at the caller's name (the last page when none is not before
// it), and every way of choosing leaves the highlighted goods, as stored, with response 1.
TEST_F(GoodsPickerTest, ChoosingLeavesTheHighlightedGoodsInTheBuffer) {
    const struct {
        const char* how;
        std::function<void(GoodsPickerTest&, rt::test::WindowDriver&)> choose;
    } cases[] = {
        {"select button", [](GoodsPickerTest&, rt::test::WindowDriver& p) { p.press(P::kSelect); }},
        {"double click", [](GoodsPickerTest&, rt::test::WindowDriver& p) { p.doubleClick(P::kList, p.selected(P::kList)); }},
        {"toolbar 2003",
         [](GoodsPickerTest&, rt::test::WindowDriver& p) { core::forwardToolbarPress(Tool::Select, p.thread()); }},
        {"popup", [](GoodsPickerTest& t, rt::test::WindowDriver& p) {
             // The answer is set before the right click because the popup asks for it as soon as
             // it opens. Entry 4 is "Выбрать".
             t.ui->answerPopup(4);
             p.key(P::kList, rt::Key::MouseRight);
         }},
    };
    for (const auto& c : cases) {
        // "Кб" sorts after Капуста and before Лук, so the list must open at Лук, goods 10.
        auto out = open(core::Request::Select, "Кб"_cp);
        auto p = picker();
        EXPECT_FALSE(p.hidden(P::kSelect)) << c.how;
        EXPECT_TRUE(p.model().at(P::kSelect).isDefault) << c.how;
        EXPECT_EQ(current(p, P::kList), "Лук"_cp) << c.how;
        c.choose(*this, p);
        ui->settle();
        EXPECT_FALSE(ui->isOpen(kCaption)) << c.how;
        EXPECT_EQ(out->response, core::Response::Completed) << c.how;
        EXPECT_EQ(out->goods.ID, 10) << c.how;
        EXPECT_EQ(name(out->goods), "Лук"_cp) << c.how;
        // Лук has base 0, so its Price_U is 4. The caller put only a name in the buffer, so this
        // value shows that the whole stored record came back.
        EXPECT_EQ(out->goods.Price_U.value(), rt::Decimal(4)) << c.how;
    }
    // No goods name is at or after "Я", so the highlight lands on the last goods, Рис.
    auto out = open(core::Request::Select, "Я"_cp);
    EXPECT_EQ(current(picker(), P::kList), "Рис"_cp);
    picker().close();
}

// Close and the frame both answer 2 and leave the highlighted goods as stored, also when the
// locator has replaced the name in the buffer; an empty list leaves a cleared buffer.
TEST_F(GoodsPickerTest, LeavingWithoutAChoiceGivesTheCallerItsBuffer) {
    const struct {
        const char* how;
        std::function<void(rt::test::WindowDriver&)> leave;
    } cases[] = {
        {"close button", [](rt::test::WindowDriver& p) { p.press(P::kClose); }},
        {"frame", [](rt::test::WindowDriver& p) { p.close(); }},
    };
    for (const auto& c : cases) {
        auto out = open(core::Request::Select, "Рис"_cp);
        auto p = picker();
        // Moving the highlight loads other records into the STV buffer, so that there is something
        // to undo when the picker leaves.
        p.key(P::kList, rt::Key::Up);
        p.key(P::kList, rt::Key::PgUp);  // the locator text is blank again
        p.selectRow(P::kList, 2);
        c.leave(p);
        EXPECT_EQ(out->response, core::Response::Cancelled) << c.how;
        // The caller's buffer had id 0 and the stored goods have 10 to 13, so 0 here means that
        // the caller's record is back.
        EXPECT_EQ(out->goods.ID, 0) << c.how;
        EXPECT_EQ(name(out->goods), "Рис"_cp) << c.how;
    }
    // With the file emptied there is no record to highlight, and the typed letter below changes
    // only the locator's name field. The caller must still get "Лук" back.
    ASSERT_EQ(STV.open(), 0);
    ASSERT_EQ(STV.empty(), 0);
    STV.close();
    auto out = open(core::Request::Select, "Лук"_cp);
    picker().key(P::kList, rt::Key::typed('\xeb'));  // л
    picker().close();
    EXPECT_EQ(out->response, core::Response::Cancelled);
    EXPECT_EQ(out->goods.ID, 0);
    EXPECT_EQ(name(out->goods), "Лук"_cp);
}

TEST_F(GoodsPickerTest, OutsideSelectModeADoubleClickDoesNothingAndTheFormKeysWork) {
    auto out = open(core::Request::None);
    auto p = picker();
    EXPECT_TRUE(p.hidden(P::kSelect));
    EXPECT_FALSE(p.enabled(P::kSelect));
    EXPECT_FALSE(core::sharedToolbar().enabled(Tool::Select));
    p.doubleClick(P::kList, 2);
    // No recorded call means that the double click did not open the form either.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ui->isOpen(kCaption));
    ui->answerPopup(4);  // "&Выбрать" is greyed: nothing
    p.key(P::kList, rt::Key::MouseRight);
    EXPECT_EQ(ui->popups().back(), "Добавить|Изменить|Удалить|Выбрать"_cp);
    EXPECT_TRUE(ui->isOpen(kCaption));

    const struct {
        int key;
        Long request;
    } cases[] = {{rt::Key::ctrl(rt::Key::Enter), core::Request::Change},
                 {rt::Key::Delete, core::Request::Delete},
                 {rt::Key::Insert, core::Request::Insert}};
    for (const auto& c : cases) {
        calls.clear();
        p.selectRow(P::kList, 2);
        p.key(P::kList, c.key);
        ASSERT_EQ(calls.size(), 1u) << c.key;
        EXPECT_EQ(calls[0].request, c.request) << c.key;
        // An insert starts from a new record, hence id 0 instead of the highlighted 11.
        EXPECT_EQ(calls[0].id, c.request == core::Request::Insert ? 0 : 11) << c.key;
    }
    p.press(P::kClose);
    EXPECT_EQ(out->response, core::Response::Cancelled);
}

TEST_F(GoodsPickerTest, TheTypeTabShowsTheChosenTypeAndAddsGoodsOfIt) {
    open(core::Request::None);
    auto p = picker();
    p.tab(P::kSheet, 2);
    EXPECT_EQ(p.rows(P::kList), 0);  // no type chosen yet: type "0"
    EXPECT_EQ(shown(p, P::kTypeList), texts({"Крупы"_cp, "Овощи"_cp}));
    // The types are listed by name, so row 2 is Овощи, whose id is 12.
    p.pick(P::kTypeList, 2);
    std::vector<std::string> seen = shown(p, P::kList);
    // Sorted before comparing, so the test does not depend on the order of goods within one type.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, texts({"Капуста"_cp, "Лук"_cp}));

    // The form sets only the id and the name. The goods land in the shown type because primeInsert
    // has already put "12" in the buffer.
    formAction = [] {
        STV->ID = 30;
        STV->Name = "Свекла"_cp;
        return STV.add() == 0 ? core::Response::Completed : core::Response::Cancelled;
    };
    p.key(P::kList, rt::Key::Insert);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, "12");
    EXPECT_EQ(p.rows(P::kList), 3);
    EXPECT_EQ(current(p, P::kList), "Свекла"_cp);
    p.pick(P::kTypeList, 1);
    seen = shown(p, P::kList);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, texts({"Гречка"_cp, "Рис"_cp}));
    p.close();
}

// The goods-card windows: a cleared buffer, select mode, and no goods when not chosen.
TEST_F(GoodsPickerTest, ACancelledCardPickLeavesNoGoods) {
    // Starts at -1, so the 0 expected at the end can only have been written by the thread.
    auto out = std::make_shared<Long>(-1);
    rt::start([out] {
        STV.clear();
        core::RequestCode() = core::Request::Select;
        core::callNamed("Select:STV");
        if (core::ResponseCode() != core::Response::Completed) STV.clear();
        *out = STV->ID;
    });
    ui->settle();
    // A cleared name sorts before all the goods, so the list opens at the first of them.
    EXPECT_EQ(current(picker(), P::kList), "Гречка"_cp);
    picker().close();
    EXPECT_EQ(*out, 0);
}

}  // namespace
}  // namespace refbooks::testing
