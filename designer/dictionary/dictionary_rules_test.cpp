/*
 * Checks the dictionary's rules on small reports built by withGroups(), whose group count decides
 * the numbers expected of EVALUATEON and RESETON. The first tests go from a source's text and a
 * report's variables to the rows listed, and from a heading through Designer to the saved report
 * and back. The later ones give insertName(), cursorMisplaced(), checkName() and
 * dictionaryButtons() tables of cases. The language is a global that these tests switch, so each
 * one that does must return it to English for the others.
 */
#include "designer/dictionary/dictionary_rules.h"

#include <gtest/gtest.h>

#include "designer/dictionary/dictionary_tree.h"
#include "designer/model/designer.h"
#include "designer/model/designer_test_util.h"
#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"

namespace designer {
namespace {

using namespace rt::literals;
using reportengine::BandType;
using reportengine::ReportVariable;
using T = BandType;

// Holds Russian for the life of a local object. The destructor sets English, not the language
// found before, so the tests rely on English being the usual state.
struct Russian {
    Russian() { reportengine::ReportLanguage = "Russian"; }
    ~Russian() { reportengine::ReportLanguage = "English"; }
};

// A layout of `groups` nested groups over a Detail band, the outer group "Outer", the inner "Inner".
Report withGroups(int groups) {
    Report r = test::report({});
    for (int g = 0; g < groups; ++g) {
        r.bands.push_back(test::band(T::GroupBreak, 0, {}, g));
        r.bands.back().BANDEXPRESSION = g == 0 ? "Outer" : "Inner";
    }
    // The Detail band follows the group breaks and takes the next number after theirs; the bands
    // are renumbered once the list is complete.
    r.bands.push_back(test::band(T::Detail, 40, {}, groups));
    renumberBands(r);
    return r;
}

// Gives the first row of the kind, under any name when name is empty. A missing row fails the test
// but does not stop it: the caller goes on with row 0.
std::size_t rowOf(const TotalsTree& t, TreeRowKind kind, std::string_view name = {}) {
    for (std::size_t i = 0; i < t.rows().size(); ++i)
        if (t.rows()[i].kind == kind && (name.empty() || t.rows()[i].name == name)) return i;
    ADD_FAILURE() << "no such row";
    return 0;
}

// A row as "display|icon|level|name|picture".
std::string shown(const LevelQueueRow& r) {
    return r.DISPLAY.clip() + "|" + std::to_string(static_cast<int>(r.ICON)) + "|" + std::to_string(r.LEVEL) + "|" +
           r.FIELDNAME.clip() + "|" + r.FIELDPICTURE.clip();
}

// The source's text is a flat list of five parts per row, divided by "|"; an empty picture shows
// as two bars together. "@ProcessedFiles" comes out in the report's language, while "@Other" stays
// as it is. "Cut|5" has too few parts for a row. The second half checks the report's own part,
// which follows the head.
TEST(DictionaryTree, TheSourcesRowsTheBuiltInsTheStandardListsAndTheReportsOwnPart) {
    struct Case {
        const char* language;
        std::vector<std::string> head;  // the rows before the standard lists
        std::string standard;
    } cases[] = {
        {"English",
         {"Processed files|1|0|TVK:PrintNakl|", "@Other|5|2|X|@n3",
          "Built-in Variables|2|-1|-------------------------------|", "Report Title|5|2|Report_Title|",
          "Record Counter|5|2|Record_Counter|@N_6", "Page Counter|5|2|Page_Counter|@N3",
          "Total Of Pages|5|2|Total_Of_Pages|"},
         "Standard"},
        {"Russian",
         {std::string("Обрабатываемые файлы|1|0|TVK:PrintNakl|"_cp), "@Other|5|2|X|@n3",
          std::string("Встроенные переменные|2|-1|-------------------------------|"_cp),
          std::string("Наименование отчета|5|2|Наименование_отчета|"_cp),
          std::string("Счетчик записей|5|2|Счетчик_записей|@N_6"_cp),
          std::string("Счетчик страниц|5|2|Счетчик_страниц|@N3"_cp), std::string("Всего страниц|5|2|Всего_страниц|"_cp)},
         std::string("Стандартные"_cp)},
    };
    for (const Case& c : cases) {
        reportengine::ReportLanguage = c.language;
        const LevelQueue head = dictionaryHead("@ProcessedFiles|1|0|TVK:PrintNakl||@Other|5|2|X|@n3|Cut|5");
        // Fatal, because the loop and the last check below read that many rows and one more.
        ASSERT_GT(head.size(), c.head.size()) << c.language;
        std::vector<std::string> got;
        for (std::size_t i = 0; i < c.head.size(); ++i) got.push_back(shown(head[i]));
        EXPECT_EQ(got, c.head) << c.language << ": the incomplete last item is dropped";
        EXPECT_EQ(head[c.head.size()].DISPLAY.clip(), c.standard) << c.language;
    }
    reportengine::ReportLanguage = "English";

    // two groups, variables under three headings: those headings start closed
    Report r = withGroups(2);
    // One variable is changed and pushed three times, so the page total keeps the field and the
    // total type of the one before. With two groups RESETON 4 means calculated fields, 2 the inner
    // group and -1 the page.
    ReportVariable v;
    v.FIELDNAME = "Calc", v.RESETON = 4;
    r.variables.push_back(v);
    v.FIELDNAME = "Inner", v.RESETON = 2, v.FIELDTOTOTAL = "HN:Sum ", v.TOTALTYPE = reportengine::TotalType::Sum;
    r.variables.push_back(v);
    v.FIELDNAME = "Page", v.RESETON = -1;
    r.variables.push_back(v);
    const LevelQueue head = dictionaryHead("");
    const LevelQueue whole = wholeDictionary(head, TotalsTree::fromReport(r));
    std::vector<std::string> own;
    // The report's rows start at head.size(). A heading with a variable under it has a negative
    // level and is closed: -4 for the inner group, but 3 for the outer one, which has none. The
    // blank after "HN:Sum " is gone from the display.
    for (std::size_t i = head.size(); i < whole.size(); ++i) own.push_back(shown(whole[i]));
    EXPECT_EQ(own, (std::vector<std::string>{"User Variables|1|0||", "Calculated Fields|2|-1||", "()|5|2|Calc|",
                                             "Gather Totals|2|1||", "Group Totals|2|-4|Inner|",
                                             "Sum(HN:Sum)|5|5|Inner|", "Group Totals|2|3|Outer|",
                                             "Grand Totals|2|2||", "Page Totals|2|-2||", "Sum(HN:Sum)|5|3|Page|"}));
    // Row 5 of the report's part is the inner group's total. The tree it was built from was a
    // temporary and has ended, so the variable it points to must outlive that tree.
    EXPECT_EQ(whole[head.size() + 5].MEMORYALLOCATED, 1);
    ASSERT_NE(whole[head.size() + 5].USERVARIABLE, nullptr);
    EXPECT_EQ(whole[head.size() + 5].USERVARIABLE->FIELDNAME.clip(), "Inner");

    // the rows shown: a closed folder hides the deeper rows after it
    std::vector<std::string> visible;
    for (std::size_t i : shownRows(whole))
        if (i >= head.size()) visible.push_back(whole[i].DISPLAY.clip());
    // Three of the ten rows are missing, the variables below the closed headings; the headings
    // themselves stay.
    EXPECT_EQ(visible, (std::vector<std::string>{"User Variables", "Calculated Fields", "Gather Totals", "Group Totals",
                                                 "Group Totals", "Grand Totals", "Page Totals"}));
}

// With k groups the numbers run down without a gap from k + 1 for a total, or k + 2 for a
// calculated field, to -1. Two groups and a calculated field give 4 for the start of the report, 3
// for each record, 2 and 1 for the inner and outer group, then 0 and -1.
TEST(DictionaryNumbering, EvaluateOnChoicesAndTheResetOfEachHeading) {
    struct Case {
        const char* name;
        int groups;
        bool calculated;
        std::vector<rt::Long> evaluateOn;  // of the choices in their order
        int lastGroupChoice;               // the choice of the group listed first (0: none)
    } cases[] = {
        {"no group, a total", 0, false, {1, 0, -1}, 0},
        {"no group, a calculated field", 0, true, {2, 1, 0, -1}, 0},
        {"one group, a total", 1, false, {2, 1, 0, -1}, 2},
        {"two groups, a total", 2, false, {3, 2, 1, 0, -1}, 2},
        {"two groups, a calculated field", 2, true, {4, 3, 2, 1, 0, -1}, 3},
    };
    for (const Case& c : cases) {
        const TotalsTree tree = TotalsTree::fromReport(withGroups(c.groups));
        const EvaluateOnChoices ch = evaluateOnChoices(tree, c.calculated);
        std::vector<rt::Long> got;
        for (int i = 1; i <= static_cast<int>(ch.texts.size()); ++i) got.push_back(ch.evaluateOn(i));
        EXPECT_EQ(got, c.evaluateOn) << c.name;
        // Each choice must come back from its own number, so an editor that opens on a stored
        // value shows the choice that was saved.
        for (int i = 1; i <= static_cast<int>(ch.texts.size()); ++i)
            EXPECT_EQ(ch.choiceOf(ch.evaluateOn(i)), i) << c.name;
        // One more than the first choice's number would be choice 0, which stands for none.
        EXPECT_EQ(ch.choiceOf(c.evaluateOn.front() + 1), 0) << c.name << ": beyond the choices";
        // Without groups there is no folder to look at, and index -1 would be read.
        if (c.lastGroupChoice) {
            EXPECT_EQ(ch.texts[c.lastGroupChoice - 1], c.groups == 2 ? "At The End Of The Group (Inner)"
                                                                     : "At The End Of The Group (Outer)")
                << c.name << ": the inner group's folder stands first";
        }
        // The count of the choices before it is also the 0-based index of the end of the report,
        // the choice with the number 0.
        EXPECT_EQ(ch.texts[ch.beforeEndOfReport], "At The End Of The Report") << c.name;
    }
}

// RESETON is never set here: it must come from the heading the variable stands under. Calculated
// fields get the group count + 2, so 2, 3 and 4 for none, one and two groups; a group gets its
// depth, 1 for the outer and 2 for the inner; grand totals get 0 and page totals -1.
TEST(DictionaryNumbering, AVariableInsertedUnderAHeadingSavesThatHeadingsReset) {
    struct Case {
        const char* name;
        int groups;
        TreeRowKind heading;
        const char* group;
        rt::Long reset;
    } cases[] = {
        {"no group: calculated field", 0, TreeRowKind::CalcFields, "", 2},
        {"no group: grand total", 0, TreeRowKind::GrandTotals, "", 0},
        {"no group: page total", 0, TreeRowKind::PageTotals, "", -1},
        {"one group: its total", 1, TreeRowKind::GroupFolder, "Outer", 1},
        {"one group: calculated field", 1, TreeRowKind::CalcFields, "", 3},
        {"two groups: the inner", 2, TreeRowKind::GroupFolder, "Inner", 2},
        {"two groups: the outer", 2, TreeRowKind::GroupFolder, "Outer", 1},
        {"two groups: calculated field", 2, TreeRowKind::CalcFields, "", 4},
        {"two groups: grand total", 2, TreeRowKind::GrandTotals, "", 0},
    };
    for (const Case& c : cases) {
        Designer d(withGroups(c.groups));
        ReportVariable v;
        v.FIELDNAME = "X";
        // insertVariable() takes the row to insert at and returns the new row. From a heading the
        // variable lands directly below it, one level deeper.
        const std::size_t at = d.tree().insertVariable(rowOf(d.tree(), c.heading, c.group), v);
        EXPECT_EQ(d.tree().rows()[at].level, d.tree().rows()[at - 1].level + 1) << c.name << ": its first row";
        // a second one beside it, at its level
        v.FIELDNAME = "Y";
        // Given a variable's row instead of a heading, the new one becomes its neighbour, not its
        // child.
        const std::size_t next = d.tree().insertVariable(at, v);
        EXPECT_EQ(d.tree().rows()[next].level, d.tree().rows()[at].level) << c.name;
        const Report saved = d.toSave();
        ASSERT_EQ(saved.variables.size(), 2u) << c.name;
        EXPECT_EQ(saved.variables[0].RESETON, c.reset) << c.name;
        EXPECT_EQ(saved.variables[1].RESETON, c.reset) << c.name;
        // and read back under the same heading
        const Designer reopened(saved);
        EXPECT_EQ(reopened.toSave(), saved) << c.name;
    }
}

// Positions count from 1 and the end of a selection is exclusive: {4, 7} in "=a+old+b" takes out
// "old" and leaves "=a++b", so the name needs a blank on both sides and the cursor is 4 + 9 + 2 =
// 15. With "old" wholly selected the target was not blank, so no "=" is added. A cursor at 9 in
// "=a" is brought back to 3.
TEST(DictionaryInsertion, TheNameGoesWhereTheCursorIs) {
    struct Case {
        const char* name;
        const char* target;
        rt::TextSelection at;
        bool equalCheck;
        std::size_t capacity;
        const char* text;
        int cursor;
    } cases[] = {
        {"blank frame contents", "", {1, 1}, true, 255, "=HN:Date_N ", 12},
        {"blank expression", "", {1, 1}, false, 255, "HN:Date_N", 10},
        {"after the plus sign", "=a+b", {4, 4}, true, 255, "=a+ HN:Date_N b", 15},
        {"after a blank, before a name", "=a + b", {6, 6}, true, 255, "=a + HN:Date_N b", 16},
        {"at the end", "=a+", {4, 4}, true, 255, "=a+ HN:Date_N", 14},
        {"a selection replaced", "=a+old+b", {4, 7}, true, 255, "=a+ HN:Date_N +b", 15},
        {"all selected", "old", {1, 4}, false, 255, "HN:Date_N", 10},
        {"a cursor beyond the text", "=a", {9, 9}, true, 255, "=a HN:Date_N", 13},
        {"cut to the capacity", "=abcdef", {8, 8}, true, 10, "=abcdef HN", 11},
    };
    for (const Case& c : cases) {
        const NameInsertion got = insertName(c.target, c.capacity, c.at, "HN:Date_N", c.equalCheck);
        EXPECT_EQ(got.text, c.text) << c.name;
        EXPECT_EQ(got.cursor, c.cursor) << c.name;
    }
}

// Only a cursor before the first character of non-blank frame contents is misplaced; behind the
// "=" at 2 it is not, and blank contents get their "=" from insertName(). An entry that always
// holds an expression passes equalCheck as false.
TEST(DictionaryInsertion, TheCursorAtTheStartOfFrameContents) {
    struct Case {
        const char* name;
        const char* target;
        int start;
        bool equalCheck;
        bool misplaced;
    } cases[] = {
        {"contents, cursor first", "=a+b", 1, true, true},
        {"contents, after the sign", "=a+b", 2, true, false},
        {"blank contents", "   ", 1, true, false},
        {"an expression entry", "a+b", 1, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cursorMisplaced(c.target, {c.start, c.start}, c.equalCheck), c.misplaced) << c.name;
    EXPECT_EQ(cursorMessage("Contents", {1, 1}),
              "Current cursor position in the entry control \"Contents\" is equal 1. Contents of the entry control "
              "\"Contents\" are treated as formula to evaluate only in case of presence the equal sign \"=\" in the "
              "first position. Try to insert variable Name after equal sign.");
    // Created after the English message has been compared, and in force to the end of the test.
    // With no tooltip both places of the name must close up to a single blank.
    const Russian russian;
    EXPECT_EQ(cursorMessage("", {1, 1}),
              "Текущая позиция курсора в поле редактирования равна 1. Данные поля редактирования трактуются как "
              "вычисляемая формула только при наличии в первой позиции знака \"=\", поэтому вставлять имя "
              "переменной имеет смысл только после знака равенства."_cp)
        << "without a tooltip";
}

// Russian is needed because one case clashes with a built-in's Russian name. The letter Ё gets a
// case of its own, as cp1251 keeps it apart from the run of the other Cyrillic letters.
// "Сумма_строкой" is free, since the source offers that name only with "(", and "and" is taken by
// a row of the standard lists.
TEST(DictionaryNames, ANameBeginsWithALetterAndIsNotInTheDictionaryYet) {
    const Russian russian;
    Report r = withGroups(0);
    ReportVariable v;
    v.FIELDNAME = "Итого"_cp;
    r.variables = {v};
    const LevelQueue q =
        wholeDictionary(dictionaryHead("@Data|2|-1|------------------------------||Копия|5|2|Copy_Str|@s5|"
                                       "Сумма строкой|5|2|Сумма_строкой(значение)|@s255|"_cp),
                        TotalsTree::fromReport(r));
    // The row of the report's own variable in the whole dictionary, not in the tree: checkName()
    // skips exactly this index, so the same name is good with it and in use without it.
    std::size_t self = 0;
    for (std::size_t i = 0; i < q.size(); ++i)
        if (q[i].FIELDNAME.clip() == "Итого"_cp) self = i;
    struct Case {
        const char* name;
        std::string_view typed;
        std::optional<std::size_t> self;
        NameCheck check;
    } cases[] = {
        {"latin", "Total", {}, NameCheck::Good},
        {"cyrillic", "Сумма_за_день"_cp, {}, NameCheck::Good},
        {"cyrillic yo", "Ёмкость"_cp, {}, NameCheck::Good},
        {"a digit first", "1Total", {}, NameCheck::NotALetter},
        {"a blank first", " Total", {}, NameCheck::NotALetter},
        {"an underscore first", "_Total", {}, NameCheck::NotALetter},
        {"empty", "", {}, NameCheck::NotALetter},
        {"another variable's, other case", "ИТОГО"_cp, {}, NameCheck::InUse},
        {"its own, when changed", "Итого"_cp, self, NameCheck::Good},
        {"a field of the source", "copy_str", {}, NameCheck::InUse},
        {"a built-in, its blanks made underscores", "Счетчик записей"_cp, {}, NameCheck::InUse},
        {"a function's name is no variable", "Сумма_строкой"_cp, {}, NameCheck::Good},
        {"an operator word", "and", {}, NameCheck::InUse},
    };
    for (const Case& c : cases) EXPECT_EQ(checkName(c.typed, q, c.self), c.check) << c.name;
    // Trailing blanks are dropped, not made into underscores; only those between the words are.
    EXPECT_EQ(nameToBindId("Сумма за день  "_cp), "Сумма_за_день"_cp);
}

// Insert and paste depend on the row, the other four on whether the row owns a variable. Row 10,
// the heading, takes an insertion but has nothing to change, and row 14 takes none although it
// lies beyond calcFields. The values in braces stand in the order insert, change, remove, cut,
// copy, paste, so row 11 lacks only paste, its clipboard being empty. A nested window enables
// nothing, even on a variable's row with a filled clipboard.
TEST(DictionaryButtonsTest, WhatARowEnables) {
    const OwnArea area{10, 14};  // calculated fields 10..13, Gather Totals 14
    struct Case {
        const char* name;
        std::size_t row;
        bool owns, nested, clipboard;
        DictionaryButtons b;
    } cases[] = {
        {"above Calculated Fields", 9, false, false, true, {}},
        {"Calculated Fields", 10, false, false, true, {.insert = true, .paste = true}},
        {"a calculated field", 11, true, false, false, {true, true, true, true, true, false}},
        {"Gather Totals", 14, false, false, true, {}},
        {"a total", 16, true, false, true, {true, true, true, true, true, true}},
        {"nested", 16, true, true, true, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(dictionaryButtons(c.row, area, c.owns, c.nested, c.clipboard), c.b) << c.name;
}

}  // namespace
}  // namespace designer
