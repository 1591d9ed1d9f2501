/*
 * Builds windows through the model and compares the planned rows as a short line of text, then
 * checks buddies, columns, tab strips and placed controls one by one. No face is needed, as the
 * plan comes from the controls alone.
 */
#include "platform/window/row_plan.h"

#include "platform/text/cp1251.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace rt::literals;
using Shape = rt::PlannedRow::Shape;

// A letter for the shape is followed by the control numbers run together, so "F12" is controls 1
// and 2 and "M1011" is 10 and 11. A '+' follows each number of a growing row, which reads
// unambiguously only while such a row holds one control.
std::string shapes(const rt::RowPlan& plan) {
    std::string out;
    for (const rt::PlannedRow& r : plan.rows) {
        if (!out.empty()) out += ' ';
        out += r.shape == Shape::Fields    ? "F"
               : r.shape == Shape::Single  ? "S"
               : r.shape == Shape::Buttons ? "B"
               : r.shape == Shape::Headings ? "H"
                                            : "M";
        for (int n : r.controls) out += std::to_string(n) + (r.grows ? "+" : "");
    }
    return out;
}

TEST(RowPlan, PromptsTakeTheirFieldsButtonsShareARowAndListsGrow) {
    std::string a, b;
    rt::Window w(rt::WindowKind::Child);
    w.prompt(1, "&Название:"_cp);
    w.entry(2, rt::bind(a), "@s20");
    w.prompt(3, "Без поля:"_cp);
    w.prompt(4, "Код:"_cp);
    w.entry(5, rt::bind(b), "@s5");
    // An entry joins the prompt before it without this call, and buttons join each other; the
    // check needs it to stay in the row of 4 and 5.
    w.sameRow();
    w.check(6, "Флаг"_cp, rt::Binding{});
    w.list(7, "40L~Имя~@s10@"_cp, nullptr);
    w.button(8, "Ок"_cp);
    w.button(9, "Выход"_cp);
    w.check(10, "Один"_cp, rt::Binding{});
    w.sameRow();
    w.button(11, "Рядом"_cp);
    // The menu and the tool button are added to show that they leave no trace in the rows.
    w.menu(20, 0, "Меню"_cp);
    w.toolButton(21, "x.ico", "Кнопка"_cp);

    const rt::RowPlan plan = rt::planRows(w, 0);
    EXPECT_EQ(shapes(plan), "F12 S3 F456 S7+ B89 M1011");
    EXPECT_EQ(plan.buddyOf(1), 2);
    EXPECT_EQ(plan.buddyOf(3), 0);  // a prompt with no field shows no marker
    EXPECT_EQ(plan.buddyOf(4), 5);
    EXPECT_TRUE(plan.anyGrows);
    EXPECT_TRUE(plan.placed.empty());
    EXPECT_EQ(plan.columns, 0);  // no row heads fields: each row lays its fields out itself
}

// "Текущее" and "Максимальное" over the two entries of each counter row, not over the labels.
TEST(RowPlan, PromptsAloneOverARowOfFieldsHeadItsColumns) {
    std::string a, b, c, d, e;
    rt::Window w(rt::WindowKind::Child);
    w.prompt(1, "Текущее"_cp);
    w.sameRow();
    w.prompt(2, "Максимальное"_cp);
    w.prompt(3, "Дебет"_cp);
    w.entry(4, rt::bind(a), "@n-17.2");
    w.sameRow();
    w.entry(5, rt::bind(b), "@n-17.2");
    w.sameRow();
    w.check(6, "Стоп"_cp, rt::Binding{});
    w.prompt(7, "Кредит"_cp);
    w.entry(8, rt::bind(c), "@n-17.2");
    w.prompt(9, "Один"_cp);  // prompts alone over a single field head nothing
    w.sameRow();
    w.prompt(10, "Два"_cp);
    w.prompt(11, "Поле"_cp);
    w.entry(12, rt::bind(d), "@s5");

    const rt::RowPlan plan = rt::planRows(w, 0);
    EXPECT_EQ(shapes(plan), "H12 F3456 F78 F910 F1112");
    EXPECT_EQ(plan.columns, 4);  // the prompts, and three fields of the widest row
    // A heading has no buddy although fields stand right below it, because pairs are made within a
    // row.
    EXPECT_EQ(plan.buddyOf(1), 0);
    // The buddy is the first entry; the second entry and the check in that row belong to no
    // prompt.
    EXPECT_EQ(plan.buddyOf(3), 4);
}

TEST(RowPlan, ATabStripStandsAboveTheListItFollowsAndASheetWithAListGrows) {
    rt::Window w(rt::WindowKind::Child);
    w.button(1, "Вверху"_cp);
    w.list(2, "40L~Имя~@s10@"_cp, nullptr);
    // Written after the list, with tabs that hold nothing, so it is planned above list 2. Sheet 6
    // also follows that list but stays in place, since its tab 7 holds list 8.
    w.sheet(3);
    w.into(3);
    w.tab(4, "По имени"_cp);
    w.tab(5, "По коду"_cp);
    w.into(0);
    w.sheet(6);
    w.into(6);
    w.tab(7, "Строки"_cp);
    w.into(7);
    w.list(8, "40L~Имя~@s10@"_cp, nullptr);
    w.into(0);

    const rt::RowPlan plan = rt::planRows(w, 0);
    EXPECT_EQ(shapes(plan), "B1 S3 S2+ S6+");
    EXPECT_TRUE(plan.isTabStrip(3));
    EXPECT_FALSE(plan.isTabStrip(6));
    // Planning the tab itself gives its list a row of its own; for container 0 the same list only
    // makes sheet 6 grow.
    EXPECT_EQ(shapes(rt::planRows(w, 7)), "S8+");
}

TEST(RowPlan, PlacedControlsStandApartAndTheRowsGoOnWithoutThem) {
    std::string a;
    rt::Window w(rt::WindowKind::Child);
    w.prompt(1, "Поле:"_cp);
    w.entry(2, rt::bind(a), "@s5");
    // Placing applies to the button added while it is on, and turning it off returns the next
    // button to the rows.
    w.setPlacing(true);
    w.button(3, "Здесь"_cp);
    w.setPlacing(false);
    w.button(4, "Ниже"_cp);

    const rt::RowPlan plan = rt::planRows(w, 0);
    EXPECT_EQ(shapes(plan), "F12 B4");
    EXPECT_EQ(plan.placed, std::vector<int>{3});
    EXPECT_TRUE(plan.anyGrows);  // the canvas takes the room under the rows
}

}  // namespace
