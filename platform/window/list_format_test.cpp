/*
 * Checks ListFormat::parse against sample format texts: single and joined columns, the fields that
 * modifiers add, groups, and malformed text. The tests need no window or thread; each parses a
 * literal and looks at the result. ASSERT_TRUE comes before the optional is dereferenced, so a
 * refused text ends the test there.
 */
#include "platform/window/list_format.h"

#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace {

using rt::ColumnAlign;
using namespace rt::literals;

TEST(ListFormat, ReadsTheFormsOfTheForms) {
    auto f = rt::ListFormat::parse("80L(2)|M~Тип товара~C@s40@"_cp);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->columns.size(), 1u);
    const rt::ListColumn& c = f->columns[0];
    EXPECT_EQ(c.width, 80);
    EXPECT_EQ(c.align, ColumnAlign::Left);
    EXPECT_EQ(c.indent, 2);
    EXPECT_TRUE(c.rightBorder);
    EXPECT_TRUE(c.resizable);
    EXPECT_EQ(c.heading, "Тип товара"_cp);
    // The 'C' after the heading overrides the column's own 'L'.
    EXPECT_EQ(c.headingAlign, ColumnAlign::Centre);
    EXPECT_EQ(c.picture, "@s40");
}

TEST(ListFormat, ColumnsFollowEachOther) {
    // Nothing separates the columns: the digits after a closing '@' are the width of the next one.
    auto f = rt::ListFormat::parse("160L(2)~Поставщик~@s40@50R(-1)~Цена~@n10.2@40C@d6@"_cp);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->columns.size(), 3u);
    EXPECT_EQ(f->columns[0].heading, "Поставщик"_cp);
    EXPECT_EQ(f->columns[0].headingAlign, ColumnAlign::Left);  // as the column when not given
    EXPECT_EQ(f->columns[1].width, 50);
    EXPECT_EQ(f->columns[1].align, ColumnAlign::Right);
    EXPECT_EQ(f->columns[1].indent, -1);
    EXPECT_EQ(f->columns[1].picture, "@n10.2");
    EXPECT_EQ(f->columns[2].align, ColumnAlign::Centre);
    EXPECT_TRUE(f->columns[2].heading.empty());
}

TEST(ListFormat, FlagsDecideTheQueueFieldsOfEachColumn) {
    auto f = rt::ListFormat::parse("40L*I~Дата~@d6@/30R(1)Z(3)@n6@40LT@s20@20LY@s1@");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->columns.size(), 4u);
    EXPECT_TRUE(f->columns[0].colours);
    EXPECT_TRUE(f->columns[0].icon);
    EXPECT_EQ(f->columns[0].fieldCount(), 6);  // value, 4 colours, icon
    EXPECT_EQ(f->columns[1].style, 3);
    EXPECT_EQ(f->columns[1].line, 2);          // after the '/'
    EXPECT_TRUE(f->columns[2].tree);
    EXPECT_TRUE(f->columns[3].cellStyle);
    EXPECT_EQ(f->lines(), 2);
    // Z(3) adds no field, so the second column has only its value; 'T' and 'Y' add one each.
    // Column 2 therefore starts at 6 + 1 = 7.
    EXPECT_EQ(f->fieldCount(), 6 + 1 + 2 + 2);
    EXPECT_EQ(f->firstField(2), 7);
}

TEST(ListFormat, GroupsGatherColumnsUnderOneHeading) {
    auto f = rt::ListFormat::parse("40L~№~@n6@[40L~Дата~@d6@30L~Время~@t1@]|~Создание накладной~"_cp);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->columns.size(), 3u);
    ASSERT_EQ(f->groups.size(), 1u);
    EXPECT_EQ(f->groups[0].heading, "Создание накладной"_cp);
    EXPECT_TRUE(f->groups[0].rightBorder);
    // first and last are 0-based column indices, while a column's group is 1-based with 0 for
    // none.
    EXPECT_EQ(f->groups[0].first, 1);
    EXPECT_EQ(f->groups[0].last, 2);
    EXPECT_EQ(f->columns[0].group, 0);
    EXPECT_EQ(f->columns[2].group, 1);
}

TEST(ListFormat, RefusesMalformedText) {
    // In order: no width, unknown alignment, open indent, open heading, open picture, unclosed
    // group, ']' without '[', empty group, 'Z' without brackets, unknown modifier.
    for (const char* bad : {"L(2)@s40@", "160X@s40@", "160L(2@s40@", "160L~open@s40@", "160L@s40",
                            "[40L@s4@", "40L@s4@]", "[]~x~", "40LZ3@s4@", "40L!"})
        EXPECT_FALSE(rt::ListFormat::parse(bad)) << bad;
    EXPECT_TRUE(rt::ListFormat::parse("")->columns.empty());
}

}  // namespace
