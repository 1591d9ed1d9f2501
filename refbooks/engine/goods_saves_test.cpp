/*
 * Tests the four goods saves against real files: what is stored, what is logged and how a refusal
 * or failure is told. A test adds goods, reads them as the form would, alters the copy in
 * GoodsSave to stand for typing, and runs a save. It then releases the files it held and reads
 * goods and log afresh, so the checks see what was committed and not what a buffer still holds.
 */
#include "refbooks/engine/goods_saves.h"

#include "core/data/records/critical_operations.h"
#include "core/data/records/selection_lines.h"
#include "platform/datetime/date.h"
#include "platform/store/transaction.h"
#include "refbooks/refbooks_test_util.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace refbooks::testing {
namespace {

using core::Goods;
using core::OOP;
using core::STV;
using Stock = std::map<int, long>;
enum class Save { Insert, Change, Correct, Delete };

// Holds OOP and STV open from read() until use_ is reset, as the saves expect of their caller, and
// supplies readers for the stored goods and the log.
class GoodsSavesTest : public RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        // A fixed clock makes the date and time of a log record predictable; the first test
        // expects exactly these two numbers.
        rt::setClockOverride(80000, 360001);
    }
    void TearDown() override {
        rt::clearClockOverride();
        use_.reset();
        RefbooksTest::TearDown();
    }
    // Elements missing from the map stay 0. Element 9 is the total and is not computed here, so a
    // caller with 10 and 5 has to give 15 itself.
    static Goods goods(Long id, std::string_view name, const Stock& stock) {
        Goods g{};
        g.ID = id;
        g.Name = name;
        g.ID_TTV = "12";
        for (auto [n, q] : stock) g.Ost[static_cast<std::size_t>(n)] = rt::Decimal(q);
        return g;
    }
    // The files open as the form holds them, STV current on the goods as a list reads them
    // (watched).
    engine::GoodsSave read(Long id) {
        // emplace() first releases a use left from an earlier call, so read() can be repeated
        // within one test.
        use_.emplace(std::vector<rt::FileBase*>{&OOP, &STV});
        STV.watch();
        STV.clear();
        STV->ID = id;
        EXPECT_EQ(STV.get("BY_ID"), 0);
        // Both copies start equal. Changing the stock in goods alone creates the difference that
        // correctGoodsStock() looks for.
        return {.goods = *STV, .opened = *STV, .place = 3, .man = std::string("Петров"_cp)};
    }
    // Reads the goods back through the STV buffer and overwrites it. Any failed get counts as no
    // goods.
    std::optional<Goods> storedGoods(Long id) {
        core::FileUse use{STV};
        STV.clear();
        STV->ID = id;
        if (STV.get("BY_ID") != 0) return std::nullopt;
        return *STV;
    }
    std::vector<core::CriticalOperation> log() {
        core::FileUse use{OOP};
        std::vector<core::CriticalOperation> out;
        OOP.setStoredOrder();
        while (OOP.next() == 0) out.push_back(*OOP);
        return out;
    }
    static std::vector<long> stockOf(const Goods& g) {
        std::vector<long> out;
        // The stock is compared as whole numbers, since stol stops at a decimal point; the tests
        // use whole quantities only.
        for (std::size_t n = 1; n <= 9; ++n) out.push_back(std::stol(g.Ost[n].value().trimmed().toString()));
        return out;
    }

    std::optional<core::FileUse> use_;
};

// The four saves over goods 30 with 10 in warehouse 1 and 5 in warehouse 3.
TEST_F(GoodsSavesTest, EachSaveWritesTheGoodsAndLogsOnlyCorrectionsAndDeletes) {
    struct Case {
        const char* name;
        Save save;
        Stock typed;  // the stock as the form holds it
        bool yes = true;
        bool done = true;
        std::string_view text{};
        std::optional<std::vector<long>> stored;   // the stock stored after; nullopt: no goods
        std::optional<std::vector<long>> logged{};  // the one log record's ChangeT; nullopt: none
        bool asked = false;
    };
    // Eight warehouses and the total. The confirmed correction logs opening minus typed stock: 10
    // - 12 = -2, 5 - 0 = 5 and, for the total, 15 - 12 = 3.
    const std::vector<long> opened{10, 0, 5, 0, 0, 0, 0, 0, 15};
    const Case cases[] = {
        {"a new item keeps the stock typed", Save::Insert, {{2, 7}, {9, 7}}, true, true, {},
         std::vector<long>{0, 7, 0, 0, 0, 0, 0, 0, 7}},
        {"a change keeps the stock as read", Save::Change, {{1, 99}, {9, 99}}, true, true, {}, opened},
        {"a confirmed correction logs the differences", Save::Correct, {{1, 12}, {3, 0}, {9, 12}}, true, true, {},
         std::vector<long>{12, 0, 0, 0, 0, 0, 0, 0, 12}, std::vector<long>{-2, 0, 5, 0, 0, 0, 0, 0, 3}, true},
        {"a declined correction writes nothing", Save::Correct, {{1, 12}, {3, 0}, {9, 12}}, false, false,
         "Операция отменена."_cp, opened, std::nullopt, true},
        {"a correction without a difference is a change", Save::Correct, {{1, 10}, {3, 5}, {9, 15}}, true, true, {},
         opened},
        {"a delete logs the stock at opening", Save::Delete, {{1, 10}, {3, 5}, {9, 15}}, true, true, {}, std::nullopt,
         opened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the files of the one before, so the log can hold only the
        // record of this case. The files are free by then because use_ is reset after each save.
        for (const char* f : {"Stv.tps", "Oop.tps"}) std::filesystem::remove(f);
        add(STV, goods(30, "Сахар"_cp, {{1, 10}, {3, 5}, {9, 15}}));
        engine::GoodsSave s = read(30);
        // Goods 30 are already stored, so the insert uses another identifier.
        if (c.save == Save::Insert) s.goods.ID = s.opened.ID = 40;
        s.goods.Name = "Сахар-песок"_cp;
        // A warehouse the case does not name is typed as 0, so a correction must also list the
        // stock that stays the same.
        for (std::size_t n = 1; n <= 9; ++n) s.goods.Ost[n] = rt::Decimal(c.typed.contains(int(n)) ? c.typed.at(int(n)) : 0);
        bool asked = false, askedInside = false;
        const auto confirm = [&] {
            asked = true;
            // Records whether the question came while the transaction was open.
            askedInside = rt::store::inTransaction();
            return c.yes;
        };
        engine::Result r;
        switch (c.save) {
        case Save::Insert: r = engine::insertGoods(s); break;
        case Save::Change: r = engine::changeGoods(s); break;
        case Save::Correct: r = engine::correctGoodsStock(s, confirm); break;
        case Save::Delete: r = engine::deleteGoods(s); break;
        }
        use_.reset();
        EXPECT_EQ(r.done(), c.done);
        EXPECT_EQ(r.text, c.text);
        if (!c.done) {
            EXPECT_TRUE(r.ends);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(askedInside, c.asked);  // both files stay held while the user answers
        // The transaction has to be over after every outcome, the declined correction included.
        EXPECT_FALSE(rt::store::inTransaction());
        const Long id = c.save == Save::Insert ? 40 : 30;
        const auto g = storedGoods(id);
        ASSERT_EQ(g.has_value(), c.stored.has_value());
        if (g) {
            EXPECT_EQ(stockOf(*g), *c.stored);
            // The new name tells whether the record was written, even where the stock is expected
            // to stay as it was.
            EXPECT_EQ(g->Name.clip(), c.done ? "Сахар-песок"_cp : "Сахар"_cp);
        }
        const auto l = log();
        ASSERT_EQ(l.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            std::vector<long> changes;
            for (std::size_t n = 1; n <= 9; ++n) changes.push_back(std::stol(l[0].ChangeT[n].value().trimmed().toString()));
            EXPECT_EQ(changes, *c.logged);
            EXPECT_EQ(l[0].ID_STV, 30);
            EXPECT_EQ(l[0].Place, 3);
            EXPECT_EQ(l[0].Man.clip(), "Петров"_cp);
            EXPECT_EQ(l[0].Date, 80000);
            EXPECT_EQ(l[0].Time, 360001);
        }
    }
}

TEST_F(GoodsSavesTest, ADeleteIsRefusedWhileASelectionLineNamesTheGoods) {
    add(STV, goods(30, "Сахар"_cp, {}));
    add(core::SEL, core::SelectionLine{5, 12, 30});
    const engine::GoodsSave s = read(30);
    core::GoodsHolder holder;
    // The refusal comes before the log record is prepared, so both the goods and the empty log
    // must be untouched.
    const engine::Result r = engine::deleteGoods(s, &holder);
    use_.reset();
    EXPECT_EQ(r.why, core::posting::Refusal::InUse);
    EXPECT_FALSE(r.ends);
    EXPECT_EQ(holder.file, "Sel");
    EXPECT_FALSE(holder.readFailed);
    EXPECT_TRUE(storedGoods(30));
    EXPECT_TRUE(log().empty());
}

// Another station wrote the goods after the form read them: the runtime's stop box, the
// form ends, and the other station's write stays.
TEST_F(GoodsSavesTest, AWriteOverAnotherStationsChangeIsToldInTheStopBox) {
    add(STV, goods(30, "Сахар"_cp, {{1, 10}, {9, 10}}));
    // Both saves run over the same goods. The second pass reads them again, so it starts from the
    // stock the other station left and not from a stale copy.
    for (const Save save : {Save::Change, Save::Correct}) {
        engine::GoodsSave s = read(30);
        {
            // The other station is played through ASTV, which reaches the same stored goods while
            // STV keeps the record as the form read it.
            core::FileUse other{core::ASTV};
            core::ASTV->ID = 30;
            ASSERT_EQ(core::ASTV.get("BY_ID"), 0);
            // The total differs between the passes, 4 and then 5, so the second write also changes
            // the record.
            core::ASTV->Ost[9] = rt::Decimal(save == Save::Change ? 4 : 5);
            ASSERT_EQ(core::ASTV.put(), 0);
        }
        s.goods.Name = "Сахар-рафинад"_cp;
        // Warehouse 1 goes from 10 to 8. Without this difference the correction would be handled
        // as a plain change and would tell its failure in the stop box.
        s.goods.Ost[1] = rt::Decimal(8);
        const engine::Result r = save == Save::Change ? engine::changeGoods(s) : engine::correctGoodsStock(s, [] { return true; });
        use_.reset();
        EXPECT_TRUE(r.refused());
        EXPECT_TRUE(r.ends);
        if (save == Save::Change) {
            EXPECT_FALSE(r.stop.empty());
            EXPECT_TRUE(r.text.empty());
        } else {
            EXPECT_TRUE(r.stop.empty());  // a correction tells it in a message
            EXPECT_NE(r.text.find("Stv"), std::string::npos) << r.text;
        }
        EXPECT_EQ(storedGoods(30)->Name.clip(), "Сахар"_cp);
        EXPECT_EQ(storedGoods(30)->Ost[9].value(), rt::Decimal(save == Save::Change ? 4 : 5));
        // The correction adds its log record before the goods are written, so an empty log shows
        // that the record went with the uncommitted transaction.
        EXPECT_TRUE(log().empty());
    }
}

}  // namespace
}  // namespace refbooks::testing
