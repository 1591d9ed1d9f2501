/*
 * Checks that index i reaches element i - 1 of the storage, that new arrays hold default values,
 * and that arrays copy and compare by element.
 */
#include "platform/text/array1.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/text/fixed_string.h"

namespace {

TEST(Array1, IndexedFromOne) {
    rt::Array1<int, 9> a;
    for (int v : a) EXPECT_EQ(v, 0);
    for (std::size_t i = 1; i <= a.size(); ++i) a[i] = static_cast<int>(i * 10);
    EXPECT_EQ(a.data()[0], 10);
    EXPECT_EQ(a.data()[8], 90);
    EXPECT_EQ(std::accumulate(a.begin(), a.end(), 0), 450);
    const rt::Array1<int, 3> b{{1, 2, 3}};
    EXPECT_EQ(b[3], 3);
}

TEST(Array1, HoldsStringsAndCompares) {
    rt::Array1<rt::String<10>, 2> names;
    EXPECT_TRUE(names[2].blank());
    names[1] = "one";
    rt::Array1<rt::String<10>, 2> copy = names;
    EXPECT_TRUE(copy == names);
    copy[2] = "two";
    EXPECT_FALSE(copy == names);
}

#ifndef NDEBUG
// Each statement dies in a child process, so the second one still runs. With NDEBUG the assert is
// gone, hence the condition around the test.
TEST(Array1DeathTest, OutOfRangeStopsDebugBuild) {
    rt::Array1<int, 9> a;
    std::size_t zero = 0, ten = 10;
    EXPECT_DEATH(a[zero] = 1, "");
    EXPECT_DEATH(a[ten] = 1, "");
}
#endif

}  // namespace
