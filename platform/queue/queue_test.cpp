/*
 * Checks rt::Queue through its public calls: positions and the pointer, error 30, sorting, sorted
 * insertion and lookup by key. Most tests build a queue with queueOf, change it and compare the
 * row order as one string from names. Cyrillic text is stored as cp1251, the code page the
 * expected collation applies to, and turned into UTF-8 only for comparison. Successful get calls
 * move the pointer, so the order of the checks matters.
 */
#include "platform/queue/queue.h"

#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"
#include "platform/text/fixed_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace rt::literals;

struct Row {
    std::string name;
    long id = 0;
};

// Walks the rows with the const iterators, so it leaves the pointer and the error state as they
// were.
std::string names(const rt::Queue<Row>& q) {
    std::string s;
    for (const Row& r : q) s += (s.empty() ? "" : ",") + rt::toUtf8(r.name);
    return s;
}

// Goes through add, so the pointer ends on the last row.
rt::Queue<Row> queueOf(std::initializer_list<Row> rows) {
    rt::Queue<Row> q;
    for (const Row& r : rows) q.add(r);
    return q;
}

TEST(Queue, PositionsAndPointer) {
    rt::Queue<Row> q = queueOf({{"b", 2}, {"d", 4}});
    EXPECT_EQ(q.pointer(), 2u);
    ASSERT_TRUE(q.add(1, {"a", 1}));
    EXPECT_EQ(q.pointer(), 1u);
    ASSERT_TRUE(q.add(3, {"c", 3}));
    ASSERT_TRUE(q.add(5, {"e", 5}));  // count()+1: at the end
    EXPECT_EQ(names(q), "a,b,c,d,e");

    ASSERT_NE(q.get(4), nullptr);
    EXPECT_EQ(q.get(4)->name, "d");
    EXPECT_EQ(q.pointer(), 4u);
    ASSERT_TRUE(q.put({"D", 40}));  // at the pointer
    ASSERT_TRUE(q.put(1, {"A", 10}));
    EXPECT_EQ(q.pointer(), 1u);
    EXPECT_EQ(names(q), "A,b,c,D,e");

    // Moves the pointer from 1 to 2, so the remove below takes "b".
    q.get(2);
    ASSERT_TRUE(q.remove());  // at the pointer
    EXPECT_EQ(q.pointer(), 0u);
    EXPECT_FALSE(q.remove());  // no pointer any more
    // Position 4, the row "e": an explicit position works while the pointer is 0.
    ASSERT_TRUE(q.remove(q.count()));
    EXPECT_EQ(names(q), "A,c,D");
    EXPECT_EQ(q.count(), 3u);

    q.free();
    EXPECT_EQ(q.count(), 0u);
    EXPECT_EQ(q.get(1), nullptr);
}

TEST(Queue, OutOfRangeFailsWithError30AndSuccessClearsIt) {
    rt::Queue<Row> q = queueOf({{"a", 1}, {"b", 2}});
    rt::clearError();
    // The argument is evaluated before the body runs, so errorCode() is read after the queue call.
    // Clearing afterwards keeps one failure's 30 from passing the next check.
    const auto failsWith30 = [](bool failed) {
        const bool ok = failed && rt::errorCode() == 30;
        rt::clearError();
        return ok;
    };
    EXPECT_TRUE(failsWith30(q.get(0) == nullptr));
    EXPECT_TRUE(failsWith30(q.get(3) == nullptr));
    EXPECT_TRUE(failsWith30(!q.add(0, {"x", 0})));
    // With two rows, add still accepts position 3 (count()+1) and fails from 4, while get, put and
    // remove already fail at 3.
    EXPECT_TRUE(failsWith30(!q.add(4, {"x", 0})));
    EXPECT_TRUE(failsWith30(!q.put(3, {"x", 0})));
    EXPECT_TRUE(failsWith30(!q.remove(0)));
    EXPECT_TRUE(failsWith30(!q.remove(3)));
    EXPECT_TRUE(failsWith30(q.getByKey(Row{"zz", 0}, &Row::name) == nullptr));
    EXPECT_EQ(names(q), "a,b");

    // Set by hand, so the 0 below can only come from the successful get.
    rt::setError(30);
    ASSERT_NE(q.get(2), nullptr);
    EXPECT_EQ(rt::errorCode(), 0);
}

TEST(Queue, SortMixedDirectionsStable) {
    rt::Queue<Row> q = queueOf({{"Жук"_cp.data(), 1},
                                {"ель"_cp.data(), 2},
                                {"Ёлка"_cp.data(), 3},
                                {"ель"_cp.data(), 4},
                                {"Zebra", 5},
                                {"Ель"_cp.data(), 6},
                                {"ёлка"_cp.data(), 7},
                                {"ель"_cp.data(), 8}});
    // The ids decide only among equal names: the three "ель" rows 2, 4, 8 come out as 8, 4, 2.
    q.sort(rt::ascending(&Row::name), rt::descending(&Row::id));
    // Lower case goes before upper case in the same word, and ё counts as a letter after е; taken
    // as е, "ёлка" would precede "ель", since к comes before ь.
    EXPECT_EQ(names(q), "Zebra,ель,ель,ель,Ель,ёлка,Ёлка,Жук");
    EXPECT_EQ(q.get(2)->id, 8);
    EXPECT_EQ(q.get(4)->id, 2);
    EXPECT_EQ(q.pointer(), 4u);

    // Case-insensitive: "ель" and "Ель" are equal, so they keep the order they had.
    q.sort(rt::descending(&Row::name, rt::CaseRule::Insensitive));
    // Descending order negates the comparison, and 0 stays 0, so equal rows are not reversed.
    EXPECT_EQ(names(q), "Жук,ёлка,Ёлка,ель,ель,ель,Ель,Zebra");
    EXPECT_EQ(q.pointer(), 0u);
}

TEST(Queue, NumbersSortByValueAndProjectionsWork) {
    rt::Queue<Row> q = queueOf({{"a", 10}, {"b", 9}, {"c", -1}, {"d", 100}});
    // By value -1, 9, 10, 100; as text, 10 and 100 would come before 9.
    q.sort(&Row::id);
    EXPECT_EQ(names(q), "c,b,a,d");
    // The remainders are b 9, a 0, d 0 and c -1, as % keeps the sign of the dividend; the name
    // settles a against d.
    q.sort(rt::descending([](const Row& r) { return r.id % 10; }), &Row::name);
    EXPECT_EQ(names(q), "b,a,d,c");
}

TEST(Queue, AddSortedGoesAfterEqualRows) {
    rt::Queue<Row> q;
    q.addSorted({"b", 1}, &Row::name);
    q.addSorted({"a", 2}, &Row::name);
    q.addSorted({"c", 3}, &Row::name);
    q.addSorted({"b", 4}, &Row::name);
    // The second "b" goes in at position 3, behind its equal and before "c".
    EXPECT_EQ(q.pointer(), 3u);
    EXPECT_EQ(q.get(3)->id, 4);
    EXPECT_EQ(names(q), "a,b,b,c");
}

TEST(Queue, GetByKeyFindsTheFirstMatch) {
    rt::Queue<Row> q = queueOf({{"Склад 01"_cp.data(), 1},
                                {"склад 02"_cp.data(), 2},
                                {"Склад 02"_cp.data(), 3},
                                {"Склад 02"_cp.data(), 4}});
    Row* r = q.getByKey(Row{"Склад 02   "_cp.data(), 0}, &Row::name);  // blanks do not count
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->id, 3);
    EXPECT_EQ(q.pointer(), 3u);

    // Without case, row 2 matches too and is met first.
    r = q.getByKey(Row{"СКЛАД 02"_cp.data(), 0}, rt::ascending(&Row::name, rt::CaseRule::Insensitive));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->id, 2);

    // All fields must match: row 3 has the name but id 3, so the search goes on to row 4.
    r = q.getByKey(Row{"Склад 02"_cp.data(), 4}, &Row::name, &Row::id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(q.pointer(), 4u);
}

struct Fixed {
    rt::String<10> name;
    int n = 0;
};

TEST(Queue, FixedStringFieldsCompareAsText) {
    rt::Queue<Fixed> q;
    Fixed f;
    for (auto [text, n] : {std::pair{"б"_cp, 1}, {"А"_cp, 2}, {"а"_cp, 3}}) {
        f.name = text;
        f.n = n;
        q.add(f);
    }
    // Plain cp1251 byte order would put "А" first; the collation gives "а", "А", "б".
    q.sort(&Fixed::name);
    EXPECT_EQ(q.get(1)->n, 3);
    EXPECT_EQ(q.get(2)->n, 2);
    EXPECT_EQ(q.get(3)->n, 1);
}

}  // namespace
