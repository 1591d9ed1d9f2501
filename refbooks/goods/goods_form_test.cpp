/*
 * Drives the goods form through its window as a user would and then reads the stored files. The
 * form runs on a thread of its own, started by open(), which returns once the interface has
 * settled; the Outcome it hands back is filled when the form ends, so a test reads it after OK,
 * the exit button or a toolbar save has closed the window. Answers to message boxes are queued
 * before the press that raises them. StockCorrection adds a goods item with known stock and a
 * fixed clock for the tests of changed quantities.
 */
#include "refbooks/goods/goods_form.h"

#include "refbooks/goods/priority_form.h"

#include "core/data/records/critical_operations.h"
#include "core/data/records/reservations.h"
#include "core/data/records/selection_lines.h"
#include "core/data/records/waybill_lines.h"
#include "platform/datetime/date.h"
#include "platform/profile/profile.h"
#include "platform/store/transaction.h"
#include "refbooks/goods/goods_test_util.h"

namespace refbooks::testing {
namespace {

using F = GoodsForm;
using core::CriticalOperation;
namespace Tool = core::Tool;

constexpr std::string_view kNew = "Новое наименование товара"_cp;
constexpr std::string_view kChange = "Изменение данных по товару"_cp;
constexpr std::string_view kDelete = "Удаление товара"_cp;

// Warehouse n to its control, as in the form's layout: warehouse 3 is 112 + 4 = 116.
int stockEntry(int n) { return F::kWarehouseStock + 2 * (n - 1); }

class GoodsFormTest : public GoodsTest {
protected:
    // Two types are stored in an order that differs from their names' order, so row 1 of the list
    // is type 15 and row 2 is type 12.
    void SetUp() override {
        GoodsTest::SetUp();
        addType(12, "Чай"_cp);
        addType(15, "Кофе"_cp);
    }
    // Update:STV on a thread of its own, as a list calls it: the goods read (watched) for
    // change and delete, a cleared buffer (with a preset type) for insert.
    std::shared_ptr<Outcome> open(Long request, Long id = 0, std::string_view presetType = {}) {
        // Shared with the thread, which goes on running after this function has returned and
        // writes the result later. The preset type is copied into a string for the same reason.
        auto out = std::make_shared<Outcome>();
        rt::start([out, request, id, type = std::string(presetType)] {
            core::FileUse use{core::STV};
            core::STV.clear();
            if (request == Request::Insert) {
                core::STV->ID_TTV = type;
            } else {
                // The watch comes before the read, so that a later write by someone else can be
                // noticed when the form saves.
                core::STV.watch();
                core::STV->ID = id;
                core::STV.get("BY_ID");
            }
            core::RequestCode() = request;
            core::callNamed("Update:STV");
            out->response = core::ResponseCode();
            out->navigation = core::NavigationCode();
        });
        // Waits until the form is up and idle; without it a test could look for a window that does
        // not exist yet.
        ui->settle();
        return out;
    }
    // Stock is given as pairs of warehouse and quantity, and index 9 is the total. It is not
    // summed here, so a test that needs a total must give it, and may leave it out or make it
    // differ on purpose.
    Goods goods(Long id, std::string_view name, std::initializer_list<std::pair<int, double>> stock = {}) {
        Goods g{};
        g.ID = id;
        g.Name = name;
        g.ID_TTV = "12";
        for (auto [n, q] : stock) g.Ost[static_cast<std::size_t>(n)] = q;
        return g;
    }
    // The default "missing" tells a setting that was not written from one written as 0.
    std::string ndsSetting() { return rt::getProfileString(core::kIniFile, "STV", "NDS", "missing"); }
};

// Three inserts in a row share the identifiers and the settings: the first is saved as 10, the
// second is cancelled but uses up 11, and the third is therefore stored as 12.
TEST_F(GoodsFormTest, ANewItemHasEveryBoxTheDefaultCountryAndTheLastSavedVatRate) {
    auto out = open(Request::Insert);
    auto form = ui->window(kNew);
    for (int n = 0; n < 8; ++n) {
        EXPECT_TRUE(form.checked(F::kWarehouse + n));
        EXPECT_TRUE(form.checked(F::kConsole + n));
        EXPECT_TRUE(form.checked(F::kPayment + n));
    }
    EXPECT_EQ(trimmed(form.text(F::kCountry)), "неизвестно"_cp);
    EXPECT_EQ(trimmed(form.text(F::kNds)), "0");
    form.type(F::kName, "Чай зеленый"_cp);
    form.pick(F::kType, 2);  // "Чай", after "Кофе"
    form.type(F::kNds, "20");
    form.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);

    const auto saved = storedGoods(10);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Name.clip(), "Чай зеленый"_cp);
    EXPECT_EQ(saved->ID_TTV.clip(), "12");
    EXPECT_EQ(saved->Country.clip(), "неизвестно"_cp);
    // Eight ticked boxes are 128 + 64 + 32 + 16 + 8 + 4 + 2 + 1 = 255.
    EXPECT_EQ(saved->No_Qlt, 255);
    EXPECT_EQ(saved->No_Place, 255);
    EXPECT_EQ(saved->Type_Pay, 255);
    EXPECT_EQ(saved->NDS, 20);
    EXPECT_EQ(ndsSetting(), "20");
    // An insert without stock leaves no entry in the log of critical operations.
    EXPECT_TRUE(stored(core::OOP).empty());

    // The next new item is offered that rate; leaving still consumes an identifier.
    out = open(Request::Insert);
    EXPECT_EQ(trimmed(ui->window(kNew).text(F::kNds)), "20");
    ui->window(kNew).press(F::kExit);
    EXPECT_EQ(out->response, Response::Cancelled);
    // With type 15 already in the buffer the form has to find the name itself; the save then works
    // without a choice in the list.
    open(Request::Insert, 0, "15");
    auto third = ui->window(kNew);
    EXPECT_EQ(third.cell(F::kType, third.selected(F::kType), 0), "Кофе"_cp);
    third.type(F::kName, "Арабика"_cp);
    third.press(F::kOk);
    EXPECT_TRUE(storedGoods(12));
    EXPECT_EQ(storedGoods(12)->ID_TTV.clip(), "15");
}

// Box 1 is the highest bit and box 8 the lowest. The stored 160 ticks warehouses 1 and 3;
// unticking 1 takes away 128 and ticking 8 adds 1, which leaves 32 + 1 = 33.
TEST_F(GoodsFormTest, MasksOfAChangeComeFromTheirBoxes) {
    Goods g = goods(30, "Сахар"_cp);
    g.No_Qlt = 128 | 32;  // warehouses 1 and 3
    g.No_Place = 7;
    g.Type_Pay = 1;
    add(core::STV, g);
    auto out = open(Request::Change, 30);
    auto form = ui->window(kChange);
    const bool expected[8] = {true, false, true, false, false, false, false, false};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(form.checked(F::kWarehouse + n), expected[n]) << n + 1;
    form.check(F::kWarehouse + 7, true);
    form.check(F::kWarehouse, false);
    form.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(storedGoods(30)->No_Qlt, 32 | 1);
    EXPECT_EQ(storedGoods(30)->No_Place, 7);  // the hidden boxes keep what was stored
    EXPECT_EQ(storedGoods(30)->Type_Pay, 1);
}

// The third price is typed before the accounting price and so must keep its 12 instead of becoming
// 25. The others become 10 % and 5 % of 100, and the second stays zero because its percentage is
// 0.
TEST_F(GoodsFormTest, ExtraPricesFollowTheAccountingPriceWhileTheyAreZero) {
    core::ExtraPricePct[1] = 10;
    core::ExtraPricePct[2] = 0;
    core::ExtraPricePct[3] = 25;
    core::ExtraPricePct[4] = 5;
    open(Request::Insert);
    auto form = ui->window(kNew);
    auto prices = [&] {
        std::vector<std::string> p;
        for (int k = 0; k < 4; ++k) p.push_back(trimmed(form.text(F::kExtraPrice + 2 * k)));
        return p;
    };
    form.type(F::kExtraPrice + 4, "12");
    form.type(F::kPriceU, "100");
    EXPECT_EQ(prices(), (std::vector<std::string>{"10.00", "0.00", "12.00", "5.00"}));
    form.type(F::kPriceU, "300");  // nothing is zero any more but the second
    EXPECT_EQ(prices(), (std::vector<std::string>{"10.00", "0.00", "12.00", "5.00"}));
    // Setting a price back to zero makes it follow the accounting price again.
    form.type(F::kExtraPrice, "0");
    form.type(F::kPriceU, "3.33");
    EXPECT_EQ(prices()[0], "0.33");  // 0.333 rounded
    form.press(F::kExit);
}

// The tick is lost as soon as the price is 0. Typing 10 afterwards enables the box but does not
// tick it, so 0 is what gets stored.
TEST_F(GoodsFormTest, AMaximumPriceOfZeroClearsAndDisablesTheStop) {
    Goods g = goods(30, "Сахар"_cp);
    g.Price_M = 50;
    g.Stop_M = 1;
    add(core::STV, g);
    auto out = open(Request::Change, 30);
    auto form = ui->window(kChange);
    EXPECT_TRUE(form.enabled(F::kStopM));
    EXPECT_TRUE(form.checked(F::kStopM));
    form.type(F::kPriceM, "0");
    EXPECT_FALSE(form.enabled(F::kStopM));
    EXPECT_FALSE(form.checked(F::kStopM));
    form.type(F::kPriceM, "10");
    EXPECT_TRUE(form.enabled(F::kStopM));
    form.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(storedGoods(30)->Stop_M, 0);
}

// Halves round away from zero in the number shown: 30 / 12 is 2.5 and shows 3, -30 / 12 shows -3,
// while 25 / 12 is about 2.08 and shows 2. A pack size of 0 gives 0 instead of a division.
TEST_F(GoodsFormTest, PacksAreTheTotalStockInWholeWholesalePacks) {
    struct Case {
        double stock, perPack;
        const char* packs;
    } cases[] = {{30, 12, "3"}, {25, 12, "2"}, {30, 0, "0"}, {-30, 12, "-3"}};
    Long id = 30;
    for (const Case& c : cases) {
        // The same quantity goes into warehouse 1 and the total, because the packs are computed
        // from the total.
        Goods g = goods(id, "Сахар"_cp, {{1, c.stock}, {9, c.stock}});
        g.Kol_O = c.perPack;
        add(core::STV, g);
        open(Request::Change, id++);
        EXPECT_EQ(trimmed(ui->window(kChange).text(F::kPacks)), c.packs) << c.stock << "/" << c.perPack;
        ui->window(kChange).press(F::kExit);
    }
}

// Starts from 10 in warehouse 1, 5 in warehouse 3 and a total of 15, so nothing is in transit. The
// clock is fixed to let the log's date and time be compared exactly, and is released before the
// base class tears down.
class StockCorrection : public GoodsFormTest {
protected:
    void SetUp() override {
        GoodsFormTest::SetUp();
        add(core::STV, goods(30, "Сахар"_cp, {{1, 10}, {3, 5}, {9, 15}}));
        rt::setClockOverride(80000, 360001);
    }
    void TearDown() override {
        rt::clearClockOverride();
        GoodsFormTest::TearDown();
    }
    // Leaves the form open with the corrected stock typed in and OK not yet pressed, so that each
    // test can queue its own answer first. The total shown is 12 + 0 = 12.
    std::shared_ptr<Outcome> correct() {
        auto out = open(Request::Change, 30);
        auto form = ui->window(kChange);
        EXPECT_FALSE(form.enabled(stockEntry(1)));
        form.check(F::kStockEdit, true);
        EXPECT_TRUE(form.enabled(stockEntry(1)));
        EXPECT_FALSE(form.enabled(F::kStockEdit));  // cannot be unticked
        form.type(stockEntry(1), "12");
        form.type(stockEntry(3), "0");
        EXPECT_EQ(trimmed(form.text(F::kStock)), "12.000");
        return out;
    }
};

// The log holds the old quantity minus the new one: 10 - 12 = -2 for warehouse 1, 5 - 0 = 5 for
// warehouse 3 and 15 - 12 = 3 for the total. A positive number therefore means that stock was
// taken away.
TEST_F(StockCorrection, ConfirmedItLogsTheDifferencesAndWritesTheStock) {
    auto out = correct();
    ui->answer(rt::Button::Yes, "Будет произведена корректировка остатков товара. Продолжать?"_cp);
    ui->window(kChange).press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(ui->messages().back().caption, "ВНИМАНИЕ!!!"_cp);

    const auto log = stored(core::OOP);
    ASSERT_EQ(log.size(), 1u);
    const CriticalOperation& r = log[0];
    std::vector<std::string> changes;
    for (std::size_t n = 1; n <= 9; ++n) changes.push_back(r.ChangeT[n].value().trimmed().toString());
    EXPECT_EQ(changes, (std::vector<std::string>{"-2", "0", "5", "0", "0", "0", "0", "0", "3"}));
    EXPECT_EQ(r.ID_STV, 30);
    EXPECT_EQ(r.ID, 10);
    EXPECT_EQ(r.Place, 3);
    EXPECT_EQ(r.Man.clip(), "Петров"_cp);
    EXPECT_EQ(r.Date, 80000);
    EXPECT_EQ(r.Time, 360001);
    EXPECT_EQ(r.ID_CLI, 0);
    EXPECT_EQ(r.Fiction, 0);

    const Goods g = *storedGoods(30);
    EXPECT_EQ(g.Ost[1].value(), rt::Decimal(12));
    EXPECT_EQ(g.Ost[3].value(), rt::Decimal(0));
    EXPECT_EQ(g.Ost[9].value(), rt::Decimal(12));
}

// 3 of the 18 are on an open move: the corrected total keeps them.
TEST_F(StockCorrection, TheTotalKeepsWhatIsInTransit) {
    add(core::STV, goods(31, "Мёд"_cp, {{1, 10}, {3, 5}, {9, 18}}));
    open(Request::Change, 31);
    auto form = ui->window(kChange);
    form.check(F::kStockEdit, true);
    form.type(stockEntry(1), "12");
    form.type(stockEntry(3), "0");
    // 18 - (10 + 5) = 3 are outside the warehouses, so the new total is 12 + 0 + 3 = 15.
    EXPECT_EQ(trimmed(form.text(F::kStock)), "15.000");
    ui->answer(rt::Button::Yes, "корректировка"_cp);
    form.press(F::kOk);
    EXPECT_EQ(storedGoods(31)->Ost[9].value(), rt::Decimal(15));
    ASSERT_EQ(stored(core::OOP).size(), 1u);
    // The logged total is again old minus new, 18 - 15 = 3; the part in transit cancels out.
    EXPECT_EQ(stored(core::OOP)[0].ChangeT[9].value(), rt::Decimal(3));
}

// Two messages follow each other: the question, then the notice that the operation was cancelled.
// Answering No closes the form as well, unlike a No to the delete question, and the old total of
// 15 remains with no transaction left open.
TEST_F(StockCorrection, RefusedItWritesNothing) {
    auto out = correct();
    ui->answer(rt::Button::No, "корректировка"_cp);
    ui->answer(rt::Button::Ok, "Операция отменена."_cp);
    ui->window(kChange).press(F::kOk);
    ui->expectAllAnswered();
    EXPECT_FALSE(ui->isOpen(kChange));
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_TRUE(stored(core::OOP).empty());
    EXPECT_EQ(storedGoods(30)->Ost[9].value(), rt::Decimal(15));
    EXPECT_FALSE(rt::store::inTransaction());
}

// Ticking the box without typing a quantity is no correction. No answer is queued for a question,
// the log stays empty, and the new name is stored as in a plain change.
TEST_F(StockCorrection, TickedWithoutADifferenceTheGoodsAreWrittenWithoutALog) {
    auto out = open(Request::Change, 30);
    auto form = ui->window(kChange);
    form.check(F::kStockEdit, true);
    form.type(F::kName, "Сахар-песок"_cp);
    form.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_TRUE(stored(core::OOP).empty());
    EXPECT_EQ(storedGoods(30)->Name.clip(), "Сахар-песок"_cp);
}

// A new item has no stock at opening, so the total is just the typed 7. The same tick that would
// lead a change to the correction save leaves an insert on its ordinary path.
TEST_F(StockCorrection, ANewItemKeepsTheStockTypedWithoutALog) {
    open(Request::Insert, 0, "12");
    auto form = ui->window(kNew);
    form.type(F::kName, "Соль"_cp);
    form.check(F::kStockEdit, true);
    form.type(stockEntry(2), "7");
    form.press(F::kOk);
    EXPECT_EQ(storedGoods(10)->Ost[2].value(), rt::Decimal(7));
    EXPECT_EQ(storedGoods(10)->Ost[9].value(), rt::Decimal(7));
    EXPECT_TRUE(stored(core::OOP).empty());
}

TEST_F(GoodsFormTest, APlainChangeKeepsTheStockAsReadAndFailsOnAnotherStationsWrite) {
    add(core::STV, goods(30, "Сахар"_cp, {{1, 10}, {9, 10}}));
    // First the undisturbed change: the new name is written and the stock stays at 10.
    auto out = open(Request::Change, 30);
    auto form = ui->window(kChange);
    form.type(F::kName, "Сахар-рафинад"_cp);
    form.press(F::kOk);
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_EQ(storedGoods(30)->Name.clip(), "Сахар-рафинад"_cp);
    EXPECT_EQ(storedGoods(30)->Ost[9].value(), rt::Decimal(10));

    // Another station sells from the goods while the form is open: the write is refused.
    out = open(Request::Change, 30);
    {
        // Opened and changed from the test's own thread while the form holds the record it read
        // earlier. After this put the file no longer matches what the form is watching.
        core::FileUse use{core::STV};
        core::STV->ID = 30;
        ASSERT_EQ(core::STV.get("BY_ID"), 0);
        core::STV->Ost[9] = 4;
        ASSERT_EQ(core::STV.put(), 0);
    }
    ui->window(kChange).type(F::kName, "Сахар"_cp);
    // The answer lets the error message go, after which the form ends as cancelled.
    ui->answer(rt::Button::Ignore);
    ui->window(kChange).press(F::kOk);
    EXPECT_EQ(ui->messages().back().caption, "Stop");
    EXPECT_EQ(out->response, Response::Cancelled);
    // Both values matter: the name typed in the form was not stored, and the other station's stock
    // of 4 was not overwritten with the 10 read at opening.
    EXPECT_EQ(storedGoods(30)->Name.clip(), "Сахар-рафинад"_cp);
    EXPECT_EQ(storedGoods(30)->Ost[9].value(), rt::Decimal(4));
    EXPECT_FALSE(rt::store::inTransaction());
}

// Goods 30 has 5 and -5 with no total and passes the stock check; goods 31 has a total of 3 and
// does not. The priority record shows later that a delete leaves records of other files alone.
TEST_F(GoodsFormTest, DeleteNeedsAZeroTotalAndAConfirmation) {
    add(core::STV, goods(30, "Сахар"_cp, {{1, 5}, {2, -5}}));
    add(core::STV, goods(31, "Соль"_cp, {{1, 3}, {9, 3}}));
    addPriority(30, 1, 100, 50);

    auto out = open(Request::Delete, 31);
    // Goods with a total stop at this message, before the confirmation, and the window stays open.
    ui->answer(rt::Button::Ok, "Существует остаток товара. Удаление запрещено."_cp);
    ui->window(kDelete).press(F::kOk);
    EXPECT_EQ(ui->messages().back().caption, "Информация!"_cp);
    EXPECT_TRUE(ui->isOpen(kDelete));
    ui->window(kDelete).press(F::kExit);
    EXPECT_EQ(out->response, Response::Cancelled);

    out = open(Request::Delete, 30);
    ui->answer(rt::Button::No, "Вы все-таки хотите удалить это наименование?"_cp);
    ui->window(kDelete).press(F::kOk);
    EXPECT_TRUE(ui->messages().back().caption.starts_with("ВАЖНАЯ ИНФОРМАЦИЯ!Удаление"_cp));
    EXPECT_TRUE(ui->messages().back().caption.ends_with("в архив. "_cp));
    EXPECT_TRUE(ui->isOpen(kDelete));
    EXPECT_TRUE(storedGoods(30));

    // The same window is used again after the No: declining must leave the form able to delete on
    // the next press.
    ui->answer(rt::Button::Yes, "Вы все-таки хотите удалить это наименование?"_cp);
    ui->window(kDelete).press(F::kOk);
    ui->expectAllAnswered();
    EXPECT_EQ(out->response, Response::Completed);
    EXPECT_FALSE(storedGoods(30));
    EXPECT_TRUE(storedGoods(31));
    const auto log = stored(core::OOP);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ID_STV, 30);
    // The log keeps the stock that disappeared with the goods, by warehouse and with its sign,
    // although the total was 0.
    EXPECT_EQ(log[0].ChangeT[1].value(), rt::Decimal(5));
    EXPECT_EQ(log[0].ChangeT[2].value(), rt::Decimal(-5));
    EXPECT_EQ(stored(core::ACC).size(), 1u);  // only the goods record goes
}

// Records that name the goods keep them: message 13 names the file, nothing is deleted or
// logged, and the form stays open.
TEST_F(GoodsFormTest, DeleteIsRefusedWhileRecordsNameTheGoods) {
    struct Case {
        const char* holder;
        std::function<void()> setUp;
        std::string_view file;
    };
    // Each setUp adds one record that names goods 30, in a different file; the file column is the
    // name the message has to show.
    const Case cases[] = {
        {"a waybill line", [this] { add(core::NData, core::WaybillLine{1, 50, 30, {}, {}, {}, {}}); }, "NData"},
        {"a reservation", [this] { add(core::RES, core::Reservation{30, 1, 300, 0, 0, {}, 0, 0}); }, "RES"},
        {"a selection line", [this] { add(core::SEL, core::SelectionLine{5, 12, 30}); }, "Sel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        // Cleared for each case, or the record of the case before would still hold the goods and
        // the wrong file could be named.
        for (const char* f : {"Stv.tps", "NData.tps", "Res.tps", "Sel.tps"}) std::filesystem::remove(f);
        add(core::STV, goods(30, "Сахар"_cp));
        // A line for goods 31 is there in each case: the search must match the goods and not
        // merely find the file filled.
        add(core::NData, core::WaybillLine{2, 50, 31, {}, {}, {}, {}});  // other goods
        c.setUp();
        auto out = open(Request::Delete, 30);
        // The confirmation comes before the search for linked records, so two messages are
        // expected even though the delete cannot go through.
        ui->answer(rt::Button::Yes, "Вы все-таки хотите удалить это наименование?"_cp);
        ui->answer(rt::Button::Ok, std::string("На эту запись ссылаются записи файла "_cp) + std::string(c.file) + ".");
        ui->window(kDelete).press(F::kOk);
        ui->expectAllAnswered();
        EXPECT_EQ(ui->messages().back().caption, "Разрушение связей при удалении записи"_cp);
        EXPECT_TRUE(ui->isOpen(kDelete));
        EXPECT_TRUE(storedGoods(30));
        EXPECT_TRUE(stored(core::OOP).empty());
        EXPECT_FALSE(rt::store::inTransaction());
        ui->window(kDelete).press(F::kExit);
        EXPECT_EQ(out->response, Response::Cancelled);
    }
}

// The VAT setting shows how far OK got. At a blank name it is still missing; at the missing type
// it is already 18, although no goods were stored.
TEST_F(GoodsFormTest, OkStopsAtABlankNameThenAtAMissingType) {
    auto out = open(Request::Insert);
    auto form = ui->window(kNew);
    form.type(F::kNds, "18");
    form.press(F::kOk);
    EXPECT_EQ(ndsSetting(), "missing");
    EXPECT_EQ(form.focused(), F::kName);

    // The count is taken just before the second press, so the difference of 1 belongs to the type
    // check.
    const int beeps = ui->beeps();
    form.type(F::kName, "Перец"_cp);
    form.press(F::kOk);
    EXPECT_EQ(ndsSetting(), "18");
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_EQ(form.focused(), F::kType);
    EXPECT_TRUE(ui->isOpen(kNew));
    EXPECT_TRUE(stored(core::STV).empty());
    form.press(F::kExit);
    EXPECT_EQ(out->response, Response::Cancelled);
}

TEST_F(GoodsFormTest, TheTypeButtonAddsATypeAndChoosesIt) {
    int calls = 0;
    // Replaces the type form with a function that stores a type and reports success. It also
    // leaves the record in the TTV buffer, where the goods form picks up the name and the number.
    core::setNamedProcedure("Update:TTV", [&] {
        ++calls;
        EXPECT_EQ(core::RequestCode(), Request::Insert);
        core::FileUse use{core::TTV};
        core::TTV->ID = 40;
        core::TTV->Name = "Пряности"_cp;
        core::TTV.add();
        core::ResponseCode() = Response::Completed;
    });
    add(core::STV, goods(30, "Перец"_cp));
    auto out = open(Request::Change, 30);
    auto form = ui->window(kChange);
    EXPECT_EQ(form.cell(F::kType, form.selected(F::kType), 0), "Чай"_cp);
    EXPECT_EQ(form.rows(F::kType), 2);
    form.press(F::kTypeButton);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(form.rows(F::kType), 3);
    // By name the new type falls between the two others, so it must be selected in row 2 of the
    // reloaded list.
    EXPECT_EQ(form.selected(F::kType), 2);
    EXPECT_EQ(form.cell(F::kType, 2, 0), "Пряности"_cp);
    EXPECT_EQ(form.focused(), F::kPro);
    form.press(F::kOk);
    // The number 40 reaches the record without a choice in the list, because the form sets it when
    // the type form returns.
    EXPECT_EQ(storedGoods(30)->ID_TTV.clip(), "40");
}

TEST_F(GoodsFormTest, TheToolbarServesTheFormOnlyAfterTheUserComesBackToTheFirstTab) {
    add(core::STV, goods(30, "Перец"_cp));
    auto out = open(Request::Change, 30);
    auto form = ui->window(kChange);
    EXPECT_FALSE(core::sharedToolbar().enabled(Tool::Ditto));
    form.type(F::kName, "Перец черный"_cp);
    // This press comes before any change of tab: the form stays open and the stored name is still
    // the old one.
    core::forwardToolbarPress(Tool::Insert, form.thread());
    ui->settle();
    EXPECT_TRUE(ui->isOpen(kChange));
    EXPECT_EQ(storedGoods(30)->Name.clip(), "Перец"_cp);

    // Leaving the first tab and coming back is what hands the toolbar to the form.
    form.tab(F::kSheet, 2);
    form.tab(F::kSheet, 1);
    EXPECT_TRUE(core::sharedToolbar().enabled(Tool::Ditto));
    EXPECT_TRUE(core::sharedToolbar().enabled(Tool::Insert));
    core::forwardToolbarPress(Tool::Insert, form.thread());
    ui->settle();
    EXPECT_EQ(out->response, Response::Completed);
    // The caller learns from this code that another record was asked for; it is there because the
    // save completed.
    EXPECT_EQ(out->navigation, core::Navigation::AddAnother);
    EXPECT_EQ(storedGoods(30)->Name.clip(), "Перец черный"_cp);

    // The toolbar's save kept the record for the ditto of the next form; OK does not.
    open(Request::Insert, 0, "12");
    auto next = ui->window(kNew);
    next.key(F::kName, rt::Key::ctrl(rt::Key::Apostrophe));
    EXPECT_EQ(trimmed(next.text(F::kName)), "Перец черный"_cp);
    next.type(F::kName, "Перец белый"_cp);
    // Saved with OK, so this name is not kept for the ditto, and the third form still offers the
    // one saved from the toolbar.
    next.press(F::kOk);
    open(Request::Insert, 0, "12");
    auto third = ui->window(kNew);
    third.key(F::kName, rt::Key::ctrl(rt::Key::Apostrophe));
    EXPECT_EQ(trimmed(third.text(F::kName)), "Перец черный"_cp);
    third.press(F::kExit);
}

TEST_F(GoodsFormTest, WithoutRightSixNothingIsSaved) {
    // Index 6 is the right the form tests. It is taken away before the form opens, since setup
    // decides then whether OK is enabled.
    core::UserAccess[6] = 0;
    add(core::STV, goods(30, "Перец"_cp));
    auto out = open(Request::Change, 30);
    auto form = ui->window(kChange);
    EXPECT_FALSE(form.enabled(F::kOk));
    form.type(F::kName, "Перец черный"_cp);
    // The tabs are changed so that the toolbar really reaches the form. Without that the press
    // would do nothing anyway and would not show that onOk tests the right as well.
    form.tab(F::kSheet, 2);
    form.tab(F::kSheet, 1);
    core::forwardToolbarPress(Tool::Insert, form.thread());
    ui->settle();
    EXPECT_TRUE(ui->isOpen(kChange));
    form.press(F::kExit);
    EXPECT_EQ(out->response, Response::Cancelled);
    EXPECT_EQ(out->navigation, core::Navigation::None);
    EXPECT_EQ(storedGoods(30)->Name.clip(), "Перец"_cp);
}

// Unticking hides the days but does not clear them: the saved record has the box at 0 and still 5
// days.
TEST_F(GoodsFormTest, TheSaleTermDaysShowOnlyWhileTheBoxIsTicked) {
    Goods g = goods(30, "Молоко"_cp);
    g.Check_Date = 1;
    g.Last_Date = 5;
    add(core::STV, g);
    open(Request::Change, 30);
    auto form = ui->window(kChange);
    EXPECT_FALSE(form.hidden(F::kLastDate));
    form.check(F::kCheckDate, false);
    EXPECT_TRUE(form.hidden(F::kLastDate));
    EXPECT_TRUE(form.hidden(F::kLastDatePrompt));
    form.press(F::kOk);
    EXPECT_EQ(storedGoods(30)->Check_Date, 0);
    EXPECT_EQ(storedGoods(30)->Last_Date, 5);
}

// The priority tab is hidden; its controls work as they would if it were shown.
TEST_F(GoodsFormTest, ThePriorityListOfTheGoodsCallsItsFormsAndMovesLevels) {
    using L = PriorityPanel;
    addClient(100, "Альфа"_cp);
    addClient(200, "Бета"_cp);
    add(core::STV, goods(30, "Перец"_cp));
    add(core::STV, goods(31, "Соль"_cp));
    // The arguments are goods, level, supplier and percent. The record of goods 31 must neither
    // appear in the list nor change below.
    addPriority(30, 1, 200, 60);
    addPriority(31, 1, 100, 10);
    open(Request::Change, 30);
    auto form = ui->window(kChange);
    EXPECT_TRUE(form.hidden(F::kTab + 5));
    ASSERT_EQ(form.rows(L::kList), 1);
    EXPECT_EQ(form.cell(L::kList, 1, 1), "Бета"_cp);

    form.press(L::kNew);
    auto entry = ui->window("Обновление приоритета выбытия товаров"_cp);
    // The first supplier by name is client 100, while the existing priority belongs to client 200.
    entry.pick(PriorityForm::kSupplier, 1);
    entry.type(PriorityForm::kLevel, "2");
    entry.type(PriorityForm::kPercent, "40");
    entry.press(PriorityForm::kOk);
    ASSERT_EQ(form.rows(L::kList), 2);
    EXPECT_EQ(form.selected(L::kList), 2);
    EXPECT_EQ(form.cell(L::kList, 2, 1), "Альфа"_cp);

    // The new row is still selected after the insert, so its level goes from 2 to 3.
    form.press(L::kRaise);
    EXPECT_EQ(trimmed(form.cell(L::kList, 2, 0)), "3");
    form.selectRow(L::kList, 1);
    form.press(L::kLower);  // level 1 stays
    EXPECT_EQ(trimmed(form.cell(L::kList, 1, 0)), "1");

    // Row 1 was selected for the lowering and is the one deleted; the priority form opens for it,
    // and its OK confirms.
    form.press(L::kDelete);
    ui->window("Обновление приоритета выбытия товаров"_cp).press(PriorityForm::kOk);
    ASSERT_EQ(form.rows(L::kList), 1);
    EXPECT_EQ(form.cell(L::kList, 1, 1), "Альфа"_cp);
    std::vector<std::string> left;
    for (const core::DisposalPriority& p : stored(core::ACC))
        left.push_back(std::to_string(p.ID) + "/" + std::to_string(p.NO) + "/" + std::to_string(p.ID_CLI));
    // Read while the goods form is still open: the panel's changes are stored at once and do not
    // wait for the form's OK. Left are the untouched record of goods 31 and the raised one of
    // goods 30.
    EXPECT_EQ(left, (std::vector<std::string>{"31/1/100", "30/3/100"}));
    form.press(F::kExit);
}

}  // namespace
}  // namespace refbooks::testing
