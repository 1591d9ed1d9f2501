// The picture wizard driven through its window: a numeric picture built page by page and
// written back, Cancel and the close button leaving the picture, refused values keeping their
// field with the notice told, the buttons at the ends of every type's pages, the format lists.
#include "designer/wizard/mask_wizard.h"

#include <gtest/gtest.h>

#include "designer/wizard/mask_wizard_controls.h"
#include "platform/window/test_ui.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/pictures/wizard_model.h"

namespace designer {
namespace {

using namespace rt::literals;
using namespace mask_wizard;
using reportengine::MaskField;
using rt::test::WindowDriver;
using F = MaskField;

// Every test drives a wizard that runs on a program thread of its own and reports back only
// through these members. MaskWizard returns when its window closes, and changed and done are
// written after that, so a test checks done before it trusts changed or picture.
class MaskWizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The language and the remembered settings live outside the fixture, so both are set
        // before each test and put back after it. Otherwise a value left by one test, such as a
        // string length of 7, would be the starting value of the next.
        reportengine::ReportLanguage = "Russian";
        reportengine::rememberedMaskSettings() = {};
    }
    void TearDown() override {
        reportengine::ReportLanguage = "English";
        reportengine::rememberedMaskSettings() = {};
    }

    // The wizard on its own program thread over picture.
    WindowDriver open(std::string opening) {
        // The thread works on the member, not on the parameter: the wizard goes on running after
        // open() has returned, when the parameter is gone. The picture also has to be in place
        // before the thread starts.
        picture = std::move(opening);
        const int thread = rt::start([this] {
            // The second argument is the length the written picture is cut to; the pattern test
            // relies on it being 20.
            changed = MaskWizard(picture, 20);
            done = true;
        });
        ui.settle();
        return ui.top(thread);
    }

    // Pages of all types share one numbering, so the selected tab of the sheet also tells which
    // type's pages are showing: 8 is the last numeric page, 9 belongs to the scientific ones and
    // 23 to the string.
    static int page(const WindowDriver& w) { return w.selected(kSheet); }

    // "Дальше" until the page shows.
    static void nextTo(WindowDriver& w, int target) {
        // The loop stops at the target, at a disabled Next, or after 23 presses when a page
        // refuses to be left. ASSERT_EQ needs a void function and returns from this helper alone.
        for (int i = 0; i < 23 && page(w) != target && w.enabled(kNext); ++i) w.press(kNext);
        ASSERT_EQ(page(w), target);
    }

    rt::test::Ui ui;
    std::string picture;
    bool changed = false;
    bool done = false;
};

TEST_F(MaskWizardWindowTest, ANumericPictureIsBuiltPageByPageAndWrittenBack) {
    WindowDriver w = open("");
    EXPECT_EQ(w.caption(), "Маска  "_cp);
    EXPECT_EQ(page(w), 1);
    EXPECT_FALSE(w.hidden(tabOf(1)));
    EXPECT_TRUE(w.hidden(tabOf(2)));
    // An empty picture selects the first type option, which has no pages behind it: Next stays
    // disabled while Finish is allowed.
    EXPECT_EQ(w.selected(controlOf(F::Type)), optionOf(F::Type, 1));
    EXPECT_FALSE(w.enabled(kBack));
    EXPECT_FALSE(w.enabled(kNext));
    EXPECT_TRUE(w.enabled(kFinish));

    w.choose(optionOf(F::Type, 2));
    EXPECT_TRUE(w.enabled(kNext));
    // The caption carries a sample as wide as the size, with sign, commas and point counted: the
    // numeric default of 14 with 2 decimals gives 14 characters.
    EXPECT_EQ(w.caption(), "Маска  -<<,<<<,<<#.##"_cp);
    w.press(kNext);
    EXPECT_EQ(page(w), 2);
    EXPECT_TRUE(w.hidden(tabOf(1)));
    EXPECT_FALSE(w.hidden(tabOf(2)));
    EXPECT_EQ(w.text(controlOf(F::NumericSize)), "14");
    EXPECT_EQ(w.focused(), controlOf(F::NumericSize));
    w.type(controlOf(F::NumericSize), "10");
    w.type(controlOf(F::NumericDecimalDigits), "3");
    // Size 10 with 3 decimals leaves room for the minus, four digit places, one comma and the
    // point: 1 + 4 + 1 + 1 + 3 = 10.
    EXPECT_EQ(w.caption(), "Маска  -<,<<#.###"_cp);

    w.press(kNext);  // 3: brackets
    w.choose(optionOf(F::NumericNegativeSign, 3));
    w.press(kNext);  // 4: hyphen grouping is not offered without a leading minus, and the page says why
    EXPECT_FALSE(w.enabled(optionOf(F::NumericGrouping, 3)));
    EXPECT_FALSE(w.hidden(noticeOf(4)));
    EXPECT_NE(w.text(noticeOf(4)).find("Дефис"_cp), std::string::npos);
    w.choose(optionOf(F::NumericGrouping, 4));
    w.press(kNext);  // 5: comma
    w.choose(optionOf(F::NumericDecimalSeparator, 2));
    w.press(kNext);  // 6: zeroes
    w.choose(optionOf(F::NumericLeadingCharacter, 2));
    w.press(kNext);  // 7: a leading currency symbol
    EXPECT_EQ(w.text(controlOf(F::NumericSymbol)), "$");
    w.type(controlOf(F::NumericSymbol), "р."_cp);
    w.choose(optionOf(F::NumericCurrency, 2));
    w.press(kNext);  // 8: the last page
    EXPECT_EQ(page(w), 8);
    EXPECT_FALSE(w.enabled(kNext));
    EXPECT_TRUE(w.enabled(kBack));
    w.check(controlOf(F::NumericBlankWhenZero), true);
    // The symbol counts towards the size too: two characters of symbol, two brackets, two whole
    // digits, the comma and three decimals still make 10.
    EXPECT_EQ(w.caption(), "Маска  р.(##,###)"_cp);

    w.press(kFinish);
    ASSERT_TRUE(done);
    EXPECT_TRUE(changed);
    // Each choice leaves its mark: the symbol between tildes, brackets for negatives, 0 for the
    // zeroes before the size 10, _ for the grouping, a comma before the 3 decimals, and B for
    // blank when zero.
    EXPECT_EQ(picture, "@N~р.~(010_,3)B"_cp);
    EXPECT_EQ(ui.beeps(), 0);
    ui.expectAllAnswered();

    // The next wizard starts from what this one left.
    WindowDriver again = open(picture);
    again.press(kNext);
    EXPECT_EQ(again.text(controlOf(F::NumericSize)), "10");
    again.press(kFinish);
    // changed was true after the first run, so false here was written by the second: finishing
    // without an edit gives the same text and counts as no change.
    EXPECT_FALSE(changed);
    EXPECT_EQ(picture, "@N~р.~(010_,3)B"_cp);
}

TEST_F(MaskWizardWindowTest, CancelAndTheCloseButtonLeaveThePicture) {
    for (const bool byCancel : {true, false}) {
        WindowDriver w = open("@D06.");
        EXPECT_EQ(w.selected(controlOf(F::Type)), optionOf(F::Type, 4));
        // The new type decides where Next leads, so one press goes from the first page to the
        // string page.
        w.choose(optionOf(F::Type, 7));
        w.press(kNext);
        w.type(controlOf(F::StringLength), "5");
        EXPECT_EQ(w.caption(), "Маска  $$$$$"_cp);
        byCancel ? w.press(kCancel) : w.close();
        ASSERT_TRUE(done) << byCancel;
        EXPECT_FALSE(changed) << byCancel;
        EXPECT_EQ(picture, "@D06.") << byCancel;
        // done is reset because the second round would otherwise pass its check on the value left
        // by the first.
        done = false;
    }
}

TEST_F(MaskWizardWindowTest, AMinusMovedAfterTheNumberTakesTheHyphenGroupingAwayAndSaysSo) {
    WindowDriver w = open("@N-14.2");
    nextTo(w, 4);
    EXPECT_TRUE(w.hidden(noticeOf(4)));
    w.choose(optionOf(F::NumericGrouping, 3));
    w.press(kBack);
    // The answer is queued before the choice, since the choice itself raises the message. The text
    // is a part that the message has to contain.
    ui.answer(rt::Button::Ok, "запятая"_cp);
    w.choose(optionOf(F::NumericNegativeSign, 2));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back().icon, rt::Icon::Information);
    w.press(kNext);
    // With the minus behind the number the hyphen can no longer group, so the selection falls back
    // to the first option, which adds no grouping character to the picture written below.
    EXPECT_EQ(w.selected(controlOf(F::NumericGrouping)), optionOf(F::NumericGrouping, 1));
    EXPECT_FALSE(w.enabled(optionOf(F::NumericGrouping, 3)));
    EXPECT_FALSE(w.hidden(noticeOf(4)));
    w.press(kFinish);
    EXPECT_EQ(picture, "@N14.2-");
    ui.expectAllAnswered();
}

TEST_F(MaskWizardWindowTest, APatternLongerThanThePictureIsCutToItsLength) {
    WindowDriver w = open("@P##P");
    w.press(kNext);
    // These 20 characters between @P and P make 23, and the blank-when-zero mark would add one
    // more. Cut to 20, the picture loses the last two typed characters, the closing P and the
    // mark.
    w.type(controlOf(F::PatternPicture), "<<<,<<<,<<#.## руб.-"_cp);
    w.press(kNext);
    w.check(controlOf(F::PatternBlankWhenZero), true);
    w.press(kFinish);
    EXPECT_TRUE(changed);
    EXPECT_EQ(picture, "@P<<<,<<<,<<#.## руб"_cp);
}

TEST_F(MaskWizardWindowTest, AnUnreadablePictureBeepsAndOpensWithNoType) {
    // Set before the wizard opens, as it takes the values of types other than the picture's own
    // from here.
    reportengine::rememberedMaskSettings().STRING.LENGTH = 7;
    WindowDriver w = open("@K5");
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(w.selected(controlOf(F::Type)), optionOf(F::Type, 1));
    EXPECT_FALSE(w.enabled(kNext));
    w.choose(optionOf(F::Type, 7));  // the other types keep what the last call left
    w.press(kNext);
    EXPECT_EQ(w.text(controlOf(F::StringLength)), "7");
    w.press(kFinish);
    EXPECT_TRUE(changed);
    EXPECT_EQ(picture, "@S7");
}

// One value that a field must refuse: the picture that opens the right type, the page holding the
// field, and the text typed into it.
struct Refusal {
    const char* name;
    const char* opening;
    int page;
    MaskField field;
    const char* typed;
    const char* notice;  // a part of it
};

TEST_F(MaskWizardWindowTest, ARefusedValueKeepsItsFieldAndTellsWhy) {
    // The bound of the leading digits depends on the width: @E12.1 has 12 characters, 12 less 7 is
    // 5, so 6 is the first value refused.
    const Refusal cases[] = {
        {"a width above the byte", "@N-14.2", 2, F::NumericSize, "300", "от 1 до 255"},
        {"no width", "@N-14.2", 2, F::NumericSize, "", "от 1 до 255"},
        {"decimals not a number", "@N-14.2", 2, F::NumericDecimalDigits, "x", "от 0 до 255"},
        {"leading digits past the width less 7", "@E12.1", 9, F::ScientificLeadingDigits, "6", "от 0 до 5"},
        {"a string longer than a byte", "@S20", 23, F::StringLength, "256", "от 1 до 255"},
        {"a currency symbol with a digit", "@N-14.2", 7, F::NumericSymbol, "р1", "не могут содержать цифры"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDriver w = open(c.opening);
        nextTo(w, c.page);
        // Taken before the bad value is typed, for comparison afterwards: the caption follows the
        // settings, so an equal caption shows they were not touched.
        const std::string caption = w.caption();
        const int n = controlOf(c.field);
        ui.answer(rt::Button::Ok, rt::fromUtf8(c.notice));
        w.type(n, rt::fromUtf8(c.typed));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().back().icon, rt::Icon::Stop);
        EXPECT_EQ(w.text(n), rt::fromUtf8(c.typed));  // kept for mending
        EXPECT_EQ(w.focused(), n);
        EXPECT_EQ(w.caption(), caption);  // the settings did not change

        ui.answer(rt::Button::Ok, rt::fromUtf8(c.notice));  // the page is not left with it
        // Page 23 is the last one and has Next disabled, so the string case tries to leave through
        // Back. The other cases use Next.
        w.press(w.enabled(kNext) ? kNext : kBack);
        EXPECT_EQ(page(w), c.page);
        ui.answer(rt::Button::Ok, rt::fromUtf8(c.notice));  // nor finished
        w.press(kFinish);
        ASSERT_FALSE(done);
        // Checked before Cancel: the three queued answers must have been used by typing, leaving
        // and finishing.
        ui.expectAllAnswered();
        w.press(kCancel);
        ASSERT_TRUE(done);
        EXPECT_EQ(picture, c.opening);
        done = false;
        // The list of shown messages grows across wizards, and each round expects exactly one
        // after typing, so it is emptied here.
        ui.face.shownMessages.clear();
    }
}

TEST_F(MaskWizardWindowTest, ALowerWidthLowersTheLeadingDigitsAndTheirBound) {
    WindowDriver w = open("@E12.5");
    nextTo(w, 9);
    EXPECT_EQ(w.text(controlOf(F::ScientificLeadingDigits)), "5");
    // The bound is the width less 7: 12 gives 5, which the opening picture uses in full.
    EXPECT_EQ(w.model().at(controlOf(F::ScientificLeadingDigits)).high, rt::Decimal(5));
    // A step of the spin comes as a new selection.
    w.write(controlOf(F::ScientificNumberOfCharacters), "9");
    w.selectRow(controlOf(F::ScientificNumberOfCharacters), 9);
    // Width 9 lowers the bound to 2, and the 5 that was valid before is pulled down with it
    // instead of being refused.
    EXPECT_EQ(w.text(controlOf(F::ScientificLeadingDigits)), "2");
    EXPECT_EQ(w.model().at(controlOf(F::ScientificLeadingDigits)).high, rt::Decimal(2));
    w.press(kFinish);
    EXPECT_EQ(picture, "@E9.2");
}

TEST_F(MaskWizardWindowTest, BackAndNextAtTheEndsOfEveryType) {
    const struct {
        const char* name;
        const char* opening;
        int last;
    } cases[] = {
        {"numeric", "@N-14.2", 8},  {"scientific", "@E12.1", 12}, {"scientific, comma point", "@E12`1", 12},
        {"date", "@D6", 16},        {"time", "@T1", 20},          {"pattern", "@P##P", 22},
        {"string", "@S20", 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowDriver w = open(c.opening);
        EXPECT_FALSE(w.enabled(kBack));
        // steps counts the presses of Next, and the way back may use no more than that. Numeric
        // pages take seven presses from 1 to 8 and must return to 1 in seven. The limit also ends
        // both loops if a button never becomes disabled.
        int steps = 0;
        while (w.enabled(kNext) && steps++ < 23) w.press(kNext);
        EXPECT_EQ(page(w), c.last);
        EXPECT_TRUE(w.enabled(kBack));
        EXPECT_TRUE(w.enabled(kFinish));
        while (w.enabled(kBack) && steps-- > 0) w.press(kBack);
        EXPECT_EQ(page(w), 1);
        EXPECT_TRUE(w.enabled(kNext));
        w.press(kFinish);
        ASSERT_TRUE(done);
        EXPECT_FALSE(changed);
        done = false;
    }
}

TEST_F(MaskWizardWindowTest, TheFormatListsShowTheirRowAndTakeTheOneChosen) {
    WindowDriver w = open("@D6");
    w.press(kNext);
    const int list = controlOf(F::DateFormat);
    EXPECT_EQ(w.rows(list), 18);
    // Rows match the format numbers of the picture, so @D6 selects row 6 and choosing row 8 writes
    // @D8.
    EXPECT_EQ(w.selected(list), 6);
    EXPECT_EQ(w.cell(list, 6, 0), "дд/мм/гггг          31/10/1959"_cp);
    w.selectRow(list, 8);
    EXPECT_EQ(w.caption(), "Маска  <# <<< ####"_cp);
    w.press(kFinish);
    EXPECT_TRUE(changed);
    EXPECT_EQ(picture, "@D8");

    WindowDriver t = open("@T04-");
    t.press(kNext);
    EXPECT_EQ(t.selected(controlOf(F::TimeFormat)), 4);
    t.selectRow(controlOf(F::TimeFormat), 1);
    t.press(kFinish);
    // Only the format number is replaced; the 0 before it and the - after it are carried over from
    // the opening picture.
    EXPECT_EQ(picture, "@T01-");
}

}  // namespace
}  // namespace designer
