// The dictionary window driven from a small window holding an entry, as a frame's or band's
// dialog opens it: a name chosen and inserted at the cursor, the cursor message, the image
// file's dialog, and the calculated fields and totals inserted, changed, deleted, cut and
// pasted through the total editor, with the nested dictionary of the editor's expression.
#include "designer/dictionary/name_search.h"

#include <gtest/gtest.h>

#include "designer/dictionary/design_names.h"
#include "designer/dictionary/dictionary_tree.h"
#include "designer/model/designer.h"
#include "designer/model/designer_test_util.h"
#include "platform/window/test_ui.h"
#include "reportengine/model/settings_test_util.h"

namespace designer {
namespace {

using namespace rt::literals;
using reportengine::BandType;
using reportengine::ReportVariable;
using rt::test::WindowDriver;

constexpr int kContents = 1, kPicture = 2, kSearch = 3;
// The first seven numbers serve twice, as the dictionary window's buttons and as the positions in
// its popup menu: answerPopup(kChange) takes the third item, "Update". Their order therefore has
// to follow the menu's.
constexpr int kSelect = 1, kInsert = 2, kChange = 3, kDelete = 4, kCut = 5, kCopy = 6, kPaste = 7, kList = 8;
// These repeat the control numbers that total_editor.cpp keeps in its unnamed namespace, so a
// renumbering there has to be made here too.
constexpr int kName = 3, kExpression = 5, kType = 11, kEvaluate = 13, kSave = 14, kCancel = 15;

// The tests lean on two names of the Data folder: HN:Date_N, whose picture @d6 is expected back in
// the caller's picture entry, and Copy_Str, chosen in the nested dictionary.
constexpr std::string_view kSourceDictionary =
    "@Data|2|-1|------------------------------||Копия|5|2|Copy_Str|@s5|Дата|5|2|HN:Date_N|@d6|";

ReportVariable total(std::string_view name, rt::Long evaluateOn, rt::Long reset) {
    ReportVariable v;
    v.FIELDNAME = name, v.FIELDTOTOTAL = "HN:Sum", v.TOTALTYPE = reportengine::TotalType::Sum;
    v.EVALUATEON = evaluateOn, v.RESETON = reset;
    return v;
}

class NameSearchTest : public reportengine::testing::BuilderSettingsTest {
protected:
    // The single group decides the numbers expected below: EVALUATEON 2 is each record and 1 the
    // end of the group; RESETON 3 marks a calculated field, 0 a grand total and -1 a page total.
    // Another group added here would call for checking those expectations again.
    void SetUp() override {
        BuilderSettingsTest::SetUp();
        Report r = test::report({test::band(BandType::GroupBreak, 0), test::band(BandType::Detail, 40, {}, 1)});
        r.bands[0].BANDEXPRESSION = "HN:Client";
        renumberBands(r);
        r.variables = {total("Grand", 0, 0)};
        designer.open(r);
        designer.dictionaryHead() = dictionaryHead(kSourceDictionary);
    }

    // The caller's window: the entry, its picture entry and a search button.
    void startCaller(std::string_view contents, bool equalCheck = true, bool image = false) {
        contents_ = contents;
        // The window goes on running after startCaller returns, so the flags are captured by value
        // and the strings bound to its entries are members of the fixture.
        rt::start([this, equalCheck, image] {
            const DesignNames names(designer.report());
            rt::Window w(rt::WindowKind::Dialog, "Кадр"_cp);
            w.entry(kContents, rt::bind(contents_), "@s255").tooltip = "Contents";
            w.entry(kPicture, rt::bind(picture_), "@s20");
            w.button(kSearch, "...");
            w.open();
            w.display();
            while (auto e = w.accept()) {
                if (e->event != rt::Ev::Accepted || e->control != kSearch) continue;
                // Brings what was typed on the screen into contents_ and picture_ before they are
                // copied for the search.
                w.update();
                std::string text = contents_.clip(), picture = picture_.clip();
                NameSearchTarget t{.window = &w, .control = kContents, .capacity = 255, .image = image,
                                   .picture = &picture, .equalCheck = equalCheck, .pictureControl = kPicture};
                // Each press of the search button adds one result. The strings are copied back
                // even when it is false, so a cancelled search that altered its text would show in
                // the caller's entry.
                results.push_back(NameSearch(designer, text, t));
                contents_ = text, picture_ = picture;
                // Taken anew after each search, in the order of the list below, which the expected
                // vectors have to follow.
                bound.clear();
                for (const char* name : {"Report_Title", "Grand", "Sum_of_day", "Line"})
                    if (rt::findVariable(name)) bound.push_back(name);
            }
        });
        ui.settle();
    }
    WindowDriver caller() { return ui.window("Кадр"_cp); }
    WindowDriver dictionary() { return ui.window("Dictionary"); }

    // The shown row whose name (else description) is `text`, 0 when none.
    static int row(const WindowDriver& d, std::string_view text) {
        // Rows count from 1, which leaves 0 free for "none". A description is compared by its end
        // because indentation and the folder mark stand before its text.
        for (int r = 1; r <= d.rows(kList); ++r)
            if (d.cell(kList, r, 1) == text || rt::clip(d.cell(kList, r, 0)).ends_with(text)) return r;
        ADD_FAILURE() << "no row " << rt::toUtf8(text);
        return 0;
    }
    // Opens the folder of that row when it is closed (a press on Select).
    static void open(WindowDriver& d, std::string_view folder) {
        const int r = row(d, folder);
        d.selectRow(kList, r);
        // The "+ " in the description marks a closed folder; a row without it is selected but not
        // pressed.
        if (d.cell(kList, r, 0).find("+ ") != std::string::npos) d.press(kSelect);
    }
    WindowDriver openDictionary() {
        // The caller's loop now waits inside NameSearch, so results and bound are filled only once
        // the dictionary window has closed.
        caller().press(kSearch);
        return dictionary();
    }
    ReportVariable saved(std::string_view name) const {
        // Reads what would be saved at this moment, and compares names with their case. A missing
        // name fails the test but still returns an empty variable, so the expectations after it
        // run too.
        for (const ReportVariable& v : designer.toSave().variables)
            if (v.FIELDNAME.clip() == name) return v;
        ADD_FAILURE() << "no variable " << rt::toUtf8(name);
        return {};
    }

    rt::test::Ui ui;
    Designer designer;
    rt::String<255> contents_;
    rt::String<20> picture_;
    std::vector<bool> results;
    std::vector<std::string> bound;  // of some names, those bound when the dictionary closed
};

// Positions count from 1 and a selection's end is exclusive: {4, 7} covers "old" in "=a+old". For
// blank contents "=" takes place 1, the nine characters of HN:Date_N places 2 to 10 and the space
// place 11, which leaves the cursor at 12. Only that case takes the picture.
TEST_F(NameSearchTest, AChosenNameGoesInAtTheCursorAndBlankContentsTakeItsPicture) {
    struct Case {
        const char* name;
        const char* contents;
        rt::TextSelection at;
        const char* text;
        int cursor;
        const char* picture;
    } cases[] = {
        {"blank contents", "", {1, 1}, "=HN:Date_N ", 12, "@d6"},
        {"after the plus sign", "=a+b", {4, 4}, "=a+ HN:Date_N b", 15, ""},
        {"a selection replaced", "=a+old", {4, 7}, "=a+ HN:Date_N", 14, ""},
    };
    for (const Case& c : cases) {
        results.clear();
        // The fixture outlives each case, so the picture taken by the first one would otherwise be
        // found again in the next.
        picture_ = "";
        startCaller(c.contents);
        caller().selectText(kContents, c.at.start, c.at.end);
        WindowDriver d = openDictionary();
        open(d, "Data");
        d.doubleClick(kList, row(d, "HN:Date_N"));
        EXPECT_FALSE(ui.isOpen("Dictionary")) << c.name;
        EXPECT_EQ(results, std::vector<bool>{true}) << c.name;
        EXPECT_EQ(caller().text(kContents), c.text) << c.name;
        EXPECT_EQ(caller().model().at(kContents).cursor, c.cursor) << c.name;
        EXPECT_EQ(caller().model().focused(), kContents) << c.name;
        EXPECT_EQ(std::string(picture_.clip()), c.picture) << c.name;
        caller().close();
    }
    // Choosing names alters the caller's text but not the report.
    EXPECT_FALSE(designer.modified());
}

TEST_F(NameSearchTest, TheCursorBeforeTheEqualSignIsToldAndAnImageFrameChoosesAFile) {
    startCaller("=a");
    caller().placeCursor(kContents, 1);
    // The answer is queued before the press because the message comes up while the press is being
    // handled. "Contents" in its text is the tooltip startCaller gave the entry.
    ui.answer(rt::Button::Ok, "Current cursor position in the entry control \"Contents\" is equal 1.");
    caller().press(kSearch);
    EXPECT_FALSE(ui.isOpen("Dictionary"));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(ui.messages().back().caption, "Set correct cursor position");
    caller().close();

    results.clear();
    startCaller("logo.png", true, true);
    // The chosen file replaces the whole contents instead of going in at the cursor.
    ui.answerFile("C:\\PICS\\NEW.PNG");
    caller().press(kSearch);
    ASSERT_EQ(ui.face.shownDialogs.size(), 1u);
    EXPECT_EQ(ui.face.shownDialogs[0].title, "Select an Image File");
    EXPECT_EQ(caller().text(kContents), "C:\\PICS\\NEW.PNG");
    ui.answerFile(std::nullopt);
    caller().press(kSearch);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(caller().text(kContents), "C:\\PICS\\NEW.PNG") << "a cancelled choice changes nothing";
    caller().close();

    startCaller("=Image", true, true);
    caller().press(kSearch);
    EXPECT_TRUE(ui.isOpen("Dictionary")) << "an expression of an image frame takes a name";
    dictionary().close();
}

TEST_F(NameSearchTest, TotalsAreInsertedChangedAndDeletedInTheirHeadings) {
    startCaller("");
    WindowDriver d = openDictionary();
    EXPECT_FALSE(d.enabled(kInsert)) << "the first row lies above Calculated Fields";
    d.selectRow(kList, row(d, "Grand Totals"));
    ASSERT_TRUE(d.enabled(kInsert));
    EXPECT_FALSE(d.enabled(kChange));
    d.press(kInsert);
    WindowDriver e = ui.window("Properties");
    EXPECT_TRUE(e.enabled(kType));
    // The spaces are accepted when typed and become underscores when the editor saves, hence
    // Sum_of_day below.
    e.type(kName, "Sum of day");
    e.type(kExpression, "HN:Sum");
    e.press(kSave);
    ASSERT_FALSE(ui.isOpen("Properties"));
    EXPECT_EQ(d.cell(kList, d.selected(kList), 1), "Sum_of_day") << "the new row is highlighted";
    EXPECT_EQ(d.cell(kList, d.selected(kList), 0), std::string(9, ' ') + "Sum(HN:Sum)") << "under Grand Totals";
    EXPECT_TRUE(designer.modified());
    // The editor proposes its first choice for a new total, and here that choice stands for 2.
    EXPECT_EQ(saved("Sum_of_day").EVALUATEON, 2) << "at each record, with one group";
    EXPECT_EQ(saved("Sum_of_day").RESETON, 0) << "a grand total";

    // a second variable of the same name, or one that does not begin with a letter, is refused
    d.press(kInsert);
    WindowDriver again = ui.window("Properties");
    // Differs from the saved name in case alone, and still counts as the same name.
    again.type(kName, "SUM_OF_DAY");
    ui.answer(rt::Button::Ok, "The dictionary already has the name \"SUM_OF_DAY\"");
    again.press(kSave);
    EXPECT_TRUE(ui.isOpen("Properties"));
    // Counted after the first refusal, which beeps as well, so that just the beep for "1st" is
    // measured.
    const int beeps = ui.beeps();
    again.type(kName, "1st");
    again.press(kSave);
    EXPECT_EQ(ui.beeps(), beeps + 1);
    EXPECT_EQ(again.focused(), kName);
    again.press(kCancel);
    EXPECT_EQ(designer.toSave().variables.size(), 2u);

    // changed: evaluated at the end of the group
    d.press(kChange);
    WindowDriver change = ui.window("Properties");
    EXPECT_EQ(change.text(kName), "Sum_of_day");
    // The second choice of a total's list is the end of the group, stored as 1. RESETON has no
    // control in the editor and must come through unchanged.
    change.pick(kEvaluate, 2);
    change.press(kSave);
    EXPECT_EQ(saved("Sum_of_day").EVALUATEON, 1);
    EXPECT_EQ(saved("Sum_of_day").RESETON, 0);

    ui.answer(rt::Button::Yes, "Are You shure to delete variable Sum_of_day ?");
    d.press(kDelete);
    EXPECT_EQ(d.cell(kList, d.selected(kList), 0).find("Grand Totals") != std::string::npos, true)
        << "the row above is highlighted";
    EXPECT_EQ(designer.toSave().variables.size(), 1u);
    ui.expectAllAnswered();
    d.close();
    // Editing variables is no choice of a name, so the caller gets false although the designer was
    // modified.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(bound, (std::vector<std::string>{"Report_Title", "Grand"})) << "the deleted total unbound";
}

TEST_F(NameSearchTest, ACalculatedFieldIsEvaluatedAndCutAndPastedElsewhere) {
    startCaller("");
    WindowDriver d = openDictionary();
    d.selectRow(kList, row(d, "Calculated Fields"));
    ui.answerPopup(kChange);  // greyed on a heading: nothing
    d.key(kList, rt::Key::MouseRight);
    EXPECT_EQ(ui.popups().back(), "Select|Insert|Update|Delete|Cut|Copy|Paste");
    EXPECT_FALSE(ui.isOpen("Properties"));
    ui.answerPopup(kInsert);
    d.key(kList, rt::Key::MouseRight);
    WindowDriver e = ui.window("Properties");
    EXPECT_FALSE(e.enabled(kType));
    EXPECT_EQ(e.selected(kType), 6) << "Evaluate";
    // A calculated field's list begins with the start of the report, so each record is its second
    // choice, not its first as for a total.
    EXPECT_EQ(e.rows(kEvaluate), 5) << "the start of the report, each record, the group, the report, the page";
    e.type(kName, "Line");
    e.type(kExpression, "HN:Sum*2");
    e.press(kSave);
    EXPECT_EQ(saved("Line").EVALUATEON, 2) << "each record";
    EXPECT_EQ(saved("Line").RESETON, 3) << "a calculated field, with one group";
    EXPECT_EQ(saved("Line").TOTALTYPE, reportengine::TotalType::Evaluate);

    d.press(kCut);
    // Cutting removes the variable from the report at once, before any paste.
    EXPECT_EQ(designer.toSave().variables.size(), 1u);
    d.selectRow(kList, row(d, "Page Totals"));
    ASSERT_TRUE(d.enabled(kPaste));
    d.press(kPaste);
    EXPECT_EQ(d.cell(kList, d.selected(kList), 1), "Line");
    // Pasting takes RESETON from the heading it lands under, so 3 becomes -1, while EVALUATEON
    // keeps its 2.
    EXPECT_EQ(saved("Line").RESETON, -1) << "now a page total";
    EXPECT_EQ(saved("Line").EVALUATEON, 2) << "evaluated as it was";

    // a copy pasted again would be a second variable of that name
    d.press(kCopy);
    ui.answer(rt::Button::Ok, "The dictionary already has the name \"Line\"");
    d.press(kPaste);
    EXPECT_EQ(designer.toSave().variables.size(), 2u);
    ui.expectAllAnswered();
    d.close();
    EXPECT_EQ(bound, (std::vector<std::string>{"Report_Title", "Grand", "Line"}));
}

TEST_F(NameSearchTest, TheEditorsNestedDictionaryOnlyChoosesAName) {
    startCaller("");
    WindowDriver d = openDictionary();
    open(d, "Grand Totals");
    d.selectRow(kList, row(d, "Grand"));
    d.press(kChange);
    WindowDriver e = ui.window("Properties");
    // "HN:Sum" has six characters, so the empty selection at 7 stands just behind it.
    e.selectText(kExpression, 7, 7);  // after "HN:Sum"
    e.key(kExpression, rt::Key::F1 + 1);  // F2
    WindowDriver nested = ui.window("Dictionary");
    // Both windows bear the same title, so only their ids prove that a second one opened.
    ASSERT_NE(nested.model().id(), d.model().id());
    nested.selectRow(kList, row(nested, "Grand"));
    // "Grand" is the row on which the outer window allowed a change, so the buttons are grey
    // because of the copy and not because of the row.
    for (int b : {kInsert, kChange, kDelete, kCut, kCopy, kPaste}) EXPECT_FALSE(nested.enabled(b)) << b;
    open(nested, "Data");
    nested.doubleClick(kList, row(nested, "Copy_Str"));
    EXPECT_EQ(e.text(kExpression), "HN:Sum Copy_Str");
    EXPECT_TRUE(ui.isOpen("Dictionary")) << "the editor's own dictionary window stays";
    // The inserted name was in the editor's own text only, so cancelling leaves the variable and
    // the designer as they were.
    e.press(kCancel);
    EXPECT_EQ(saved("Grand").FIELDTOTOTAL.clip(), "HN:Sum") << "cancelled";
    EXPECT_FALSE(designer.modified());
    d.close();
    // the window's place is kept for the next time
    EXPECT_NE(get(reportengine::kBuilderSection, "NameSearchWidth"), "<missing>");
}

}  // namespace
}  // namespace designer
