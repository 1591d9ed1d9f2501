/*
 * Runs both postings against a real Sel file and compares its lines in file order, one table row
 * for each situation. The goods are stored once; Sel is deleted and refilled for each case, so a
 * case does not see the lines of the one before it.
 */
#include "refbooks/engine/selection_type_postings.h"

#include "platform/store/transaction.h"
#include "refbooks/selections/selections_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace refbooks::testing {
namespace {

using Lines = std::vector<std::vector<Long>>;  // {selection, type, goods}, in file order

class SelectionTypePostingsTest : public SelectionsTest {};

// Selection 10; type 1 holds 100 (stock 5), 101 (0), 102 (-2), 103 (3); type 2 holds 200 (7).
TEST_F(SelectionTypePostingsTest, ATypeIsAddedOrRemovedWholeByTheLinesType) {
    struct Case {
        const char* name;
        bool add;
        Long type;
        Lines before, after;
        Long last = 0;
    };
    const Case cases[] = {
        {"adding takes the goods with stock not yet there", true, 1, {{10, 1, 103}, {20, 1, 100}},
         {{10, 1, 103}, {20, 1, 100}, {10, 1, 100}, {10, 1, 102}}, 102},
        {"adding what is there already adds nothing", true, 2, {{10, 2, 200}}, {{10, 2, 200}}, 0},
        {"removing goes by the type of the line", false, 1, {{10, 1, 200}, {10, 2, 100}, {20, 1, 200}},
         {{10, 2, 100}, {20, 1, 200}}},
        {"removing a type without lines keeps every line", false, 1, {{10, 2, 200}, {20, 1, 100}},
         {{10, 2, 200}, {20, 1, 100}}},
    };
    // Goods 102 with stock -2 is expected among the added ones and 101 with 0 is not: the stock
    // test is "not zero", not "positive".
    goods(100, 1, "Гречка"_cp, 5);
    goods(101, 1, "Пшено"_cp, 0);
    goods(102, 1, "Рис"_cp, -2);
    goods(103, 1, "Овёс"_cp, 3);
    goods(200, 2, "Подсолнечное"_cp, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("Sel.tps");
        for (const auto& l : c.before) line(l[0], l[1], l[2]);
        // -1 is a value the posting does not leave behind, so an expected 0 proves that *last was
        // written.
        Long last = -1;
        engine::Result r;
        {
            // The block closes STV and SEL again before lines() reads the result.
            core::FileUse use{STV, SEL};
            r = c.add ? engine::addTypeToSelection(10, c.type, &last) : engine::removeTypeFromSelection(10, c.type);
        }
        EXPECT_TRUE(r.done()) << r.text;
        EXPECT_FALSE(rt::store::inTransaction());
        EXPECT_EQ(lines(), c.after);
        if (c.add) {
            EXPECT_EQ(last, c.last);
        }
    }
}

}  // namespace
}  // namespace refbooks::testing
