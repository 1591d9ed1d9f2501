/*
 * Drives the picture wizard's model without a window: a test opens it on a picture, edits fields
 * by number, walks the pages and compares what finish or cancel returns. The model works on a
 * MaskSettings handed in by the test, so settings prepared beforehand show up in its fields, and
 * two models can share one object. Wording follows the global ReportLanguage, which tests may
 * switch. Russian expectations are written with _cp and compared as cp1251 bytes. One longer test
 * feeds random edits through the builder and the parser to check that they agree.
 */
#include "reportengine/pictures/wizard_model.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/text/cp1251.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/pictures/mask_picture.h"
#include "reportengine/pictures/wizard_texts.h"

namespace reportengine {
namespace {

using namespace rt::literals;
using F = MaskField;

class MaskWizardTest : public ::testing::Test {
protected:
    // ReportLanguage outlives a test, so it is put back here. TearDown also runs after a failed
    // assertion, and without it a Russian run would break later tests that compare English texts.
    void TearDown() override { ReportLanguage = "English"; }
    MaskSettings settings;
};

// The pages "Дальше" (forward) or "Назад" leads through from the current page.
std::vector<int> pagesWalked(MaskWizardModel& w, bool forward) {
    // The starting page is part of the result, so a type without pages of its own gives {1} and
    // not an empty list.
    std::vector<int> pages{w.page()};
    // The walk ends when the model disables the button. A model that kept it enabled would make
    // this loop endless.
    while (forward ? w.nextEnabled() : w.backEnabled()) {
        forward ? w.next() : w.back();
        pages.push_back(w.page());
    }
    return pages;
}

// Checks the route of each type in both directions on one model. The backward walk starts where
// the forward walk stopped, so it also proves that Back returns over the pages actually visited:
// with a comma point page 11 is left out both ways.
TEST_F(MaskWizardTest, EachTypeLeadsThroughItsPages) {
    const struct {
        const char* name;
        MaskType type;
        int scientificPoint;
        std::vector<int> forward;
        std::vector<int> backward;
    } cases[] = {
        {"numeric", MaskType::Numeric, 1, {1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"scientific, period point", MaskType::Scientific, 1, {1, 9, 10, 11, 12}, {12, 11, 10, 9, 1}},
        {"scientific, comma point skips the grouping", MaskType::Scientific, 2, {1, 9, 10, 12}, {12, 10, 9, 1}},
        {"date", MaskType::Date, 1, {1, 13, 14, 15, 16}, {16, 15, 14, 13, 1}},
        {"time", MaskType::Time, 1, {1, 17, 18, 19, 20}, {20, 19, 18, 17, 1}},
        {"pattern", MaskType::Pattern, 1, {1, 21, 22}, {22, 21, 1}},
        {"string", MaskType::String, 1, {1, 23}, {23, 1}},
        {"none", MaskType::None, 1, {1}, {1}},
    };
    for (const auto& c : cases) {
        // Fresh settings for each case, so the type and point chosen by one case cannot steer the
        // next.
        MaskSettings s;
        MaskWizardModel w("", s);
        EXPECT_FALSE(w.backEnabled()) << c.name;
        EXPECT_TRUE(w.set(F::Type, static_cast<int>(c.type)).accepted) << c.name;
        // Set before walking, because the point decides whether page 11 belongs to the route. The
        // edit is accepted from page 1 and for types that are not scientific: a field need not be
        // on the current page.
        EXPECT_TRUE(w.set(F::ScientificDecimalSeparator, c.scientificPoint).accepted) << c.name;
        EXPECT_EQ(pagesWalked(w, true), c.forward) << c.name;
        EXPECT_EQ(pagesWalked(w, false), c.backward) << c.name;
    }
}

// Twenty blanks count as an empty picture: no beep, type 1 (None), and an empty result that is not
// reported as a change. Calling finish does not close the model, so the edits after it still work.
TEST_F(MaskWizardTest, AnEmptyPictureOpensWithNoTypeAndFinishesEmpty) {
    MaskWizardModel w("                    ", settings);
    EXPECT_EQ(w.page(), 1);
    EXPECT_EQ(w.value(F::Type), 1);
    EXPECT_FALSE(w.nextEnabled());
    EXPECT_FALSE(w.beeped());
    const auto result = w.finish();
    EXPECT_EQ(result.picture, "");
    EXPECT_FALSE(result.changed);
    EXPECT_TRUE(w.set(F::Type, 2).accepted);  // choosing a type enables "Дальше"
    EXPECT_TRUE(w.nextEnabled());
}

// Shows what counts as a change. Trailing blanks do not, but a corrected prefix letter does, and
// so does a lowered value: "@E9.5" asks for 5 leading digits where 9 characters leave room for 9 -
// 7 = 2, so it finishes as "@E9.2" without a beep.
TEST_F(MaskWizardTest, APictureIsReadAndWrittenBack) {
    const struct {
        const char* name;
        const char* opened;
        MaskType type;
        const char* finished;
        bool changed;
    } cases[] = {
        {"lower-case prefix", "@d06", MaskType::Date, "@D06", true},
        {"as the wizard writes it", "@N-14.2             ", MaskType::Numeric, "@N-14.2", false},
        {"time", "@T04-", MaskType::Time, "@T04-", false},
        {"a wide width is lowered", "@E9.5", MaskType::Scientific, "@E9.2", true},
    };
    for (const auto& c : cases) {
        MaskSettings s;
        MaskWizardModel w(c.opened, s);
        EXPECT_FALSE(w.beeped()) << c.name;
        EXPECT_EQ(w.page(), 1) << c.name;
        EXPECT_EQ(w.settings().TYPE, c.type) << c.name;
        EXPECT_EQ(w.finish().picture, c.finished) << c.name;
        EXPECT_EQ(w.finish().changed, c.changed) << c.name;
        // Cancel gives the picture as it was opened, lower-case prefix and too large width
        // included, even after finish has produced the corrected one.
        EXPECT_EQ(w.cancel().picture, c.opened) << c.name;
        EXPECT_FALSE(w.cancel().changed) << c.name;
    }
}

TEST_F(MaskWizardTest, CancelLeavesThePictureAfterAnyChanges) {
    MaskWizardModel w("@N-14.2", settings);
    // Type 7 is String, whose one page is 23, so the length below is edited on its own page before
    // cancelling.
    w.set(F::Type, 7);
    w.next();
    w.set(F::StringLength, 9);
    const auto result = w.cancel();
    EXPECT_EQ(result.picture, "@N-14.2");
    EXPECT_FALSE(result.changed);
}

// A picture that cannot be parsed sets the type to None but must not wipe what the settings hold
// for the other types. Finishing then yields an empty picture, which differs from "@K5" and is
// therefore a change.
TEST_F(MaskWizardTest, AnUnreadablePictureBeepsAndKeepsTheOtherTypes) {
    settings.DATE.FORMAT = 6;
    settings.NUMERIC.SIZE = 9;
    MaskWizardModel w("@K5", settings);
    EXPECT_TRUE(w.beeped());
    EXPECT_EQ(w.settings().TYPE, MaskType::None);
    EXPECT_EQ(w.value(F::DateFormat), 6);
    EXPECT_EQ(w.value(F::NumericSize), 9);
    EXPECT_EQ(w.finish().picture, "");
    EXPECT_TRUE(w.finish().changed);
}

TEST_F(MaskWizardTest, TheCaptionShowsTheSample) {
    ReportLanguage = "Russian";
    MaskWizardModel w("", settings);
    // With no type the sample is empty, yet the two blanks after the word remain.
    EXPECT_EQ(w.caption(), std::string("Маска  "_cp));
    w.set(F::Type, 2);
    // The sample is as wide as the picture says: for "@N-14.2" the sign, 8 digit places, 2 commas,
    // the point and 2 decimals make 14 characters.
    EXPECT_EQ(w.caption(), std::string("Маска  -<<,<<<,<<#.##"_cp));
    EXPECT_EQ(w.finish().picture, "@N-14.2");
    EXPECT_TRUE(w.finish().changed);
    ReportLanguage = "English";
    EXPECT_EQ(MaskWizardModel("@S5", settings).caption(), "Picture  $$$$$");
}

// The leading digits may go up to the number of characters less 7: 12 characters allow 5, 9 allow
// 2. Lowering the characters pulls a larger digit count down with it instead of refusing the edit.
TEST_F(MaskWizardTest, TheScientificFieldsKeepTheirRules) {
    MaskWizardModel w("@E12.1", settings);
    EXPECT_EQ(w.range(F::ScientificLeadingDigits).high, 5);
    EXPECT_FALSE(w.set(F::ScientificLeadingDigits, 6).accepted);
    EXPECT_TRUE(w.set(F::ScientificLeadingDigits, 4).accepted);
    EXPECT_TRUE(w.set(F::ScientificNumberOfCharacters, 9).accepted);  // 9 - 4 < 7
    EXPECT_EQ(w.value(F::ScientificLeadingDigits), 2);
    EXPECT_EQ(w.range(F::ScientificLeadingDigits).high, 2);
    w.set(F::ScientificSeparator, 3);
    w.set(F::ScientificDecimalSeparator, 2);  // a comma point groups with periods
    EXPECT_EQ(w.value(F::ScientificSeparator), 2);
    EXPECT_EQ(w.finish().picture, "@E9`2");
    // Going back to a period point gives comma grouping, not the space (3) chosen earlier, so the
    // former choice is not restored.
    w.set(F::ScientificDecimalSeparator, 1);  // a period point starts with comma grouping
    EXPECT_EQ(w.value(F::ScientificSeparator), 1);
    EXPECT_EQ(w.finish().picture, "@E9.2");
}

// Several values would land inside the range if they were cut to one byte: 300 would become 44,
// 270 would become 14 and 263 would become 7. The check therefore has to look at the full int
// before storing it.
TEST_F(MaskWizardTest, NumbersOutsideTheirFieldAreRefusedNotWrapped) {
    MaskWizardModel w("@S20", settings);
    const struct {
        MaskField field;
        int value;
    } cases[] = {
        {F::StringLength, 300}, {F::StringLength, 256}, {F::StringLength, 0}, {F::NumericSize, 270},
        {F::NumericSize, 0},    {F::NumericDecimalDigits, -1}, {F::ScientificNumberOfCharacters, 6},
        {F::ScientificNumberOfCharacters, 263}, {F::DateFormat, 19}, {F::TimeFormat, 9}, {F::Type, 8},
        {F::NumericBlankWhenZero, 2},
    };
    // Compared after the loop to prove that a refused edit leaves the settings untouched, also in
    // fields of types other than the open String picture.
    const MaskSettings before = w.settings();
    for (const auto& c : cases) {
        const WizardEdit edit = w.set(c.field, c.value);
        EXPECT_FALSE(edit.accepted) << c.value;
        EXPECT_NE(edit.notice.find("The number must be from"), std::string::npos) << c.value;
    }
    EXPECT_EQ(w.settings(), before);
    EXPECT_EQ(w.set(F::StringLength, 7).notice, "");
    EXPECT_EQ(w.finish().picture, "@S7");
    EXPECT_EQ(w.set(F::StringLength, 300).notice, "The number must be from 1 to 255.");
}

TEST_F(MaskWizardTest, HyphenGroupingIsOfferedOnlyWithALeadingMinus) {
    MaskWizardModel w("@N-14.2", settings);
    // Three steps lead from page 1 over 2 and 3 to page 4, the grouping page. The page is asserted
    // because pageNotice depends on it.
    for (int i = 0; i < 3; ++i) w.next();
    ASSERT_EQ(w.page(), 4);
    EXPECT_TRUE(w.offered(F::NumericGrouping, 3));
    EXPECT_EQ(w.pageNotice(), "");
    EXPECT_TRUE(w.set(F::NumericGrouping, 3).accepted);
    EXPECT_EQ(w.finish().picture, "@N-14-.2");

    // Another sign: the grouping gives way, and says so.
    const WizardEdit sign = w.set(F::NumericNegativeSign, 2);
    EXPECT_TRUE(sign.accepted);
    EXPECT_NE(sign.notice, "");
    EXPECT_EQ(w.value(F::NumericGrouping), 1);
    EXPECT_EQ(w.finish().picture, "@N14.2-");

    EXPECT_FALSE(w.offered(F::NumericGrouping, 3));
    EXPECT_EQ(w.pageNotice(), wizardNotice(WizardNotice::HyphenNeedsLeadingMinus));
    // The refusal uses the same wording as the page notice, and the grouping keeps its value.
    // Other choices, such as 4 (space), stay on offer.
    const WizardEdit hyphen = w.set(F::NumericGrouping, 3);
    EXPECT_FALSE(hyphen.accepted);
    EXPECT_EQ(hyphen.notice, wizardNotice(WizardNotice::HyphenNeedsLeadingMinus));
    EXPECT_EQ(w.value(F::NumericGrouping), 1);
    EXPECT_TRUE(w.offered(F::NumericGrouping, 4));
}

TEST_F(MaskWizardTest, CurrencySymbolsThatWouldReadBackDifferentlyAreRefused) {
    MaskWizardModel w("@N-14.2", settings);
    w.set(F::NumericCurrency, 3);
    for (const char* symbol : {"US$", "1", "0", "-", "(", ")", "a~b", "руб1"})
        EXPECT_FALSE(w.setText(F::NumericSymbol, symbol).accepted) << symbol;
    // None of the refused entries may replace the symbol, so the initial one is still there.
    EXPECT_EQ(w.text(F::NumericSymbol), "$");
    // The plain literals are wrapped because a braced list in a range-for needs elements of one
    // type, and the _cp literal is already a string_view. The last symbol has 11 characters, the
    // longest that is kept whole.
    for (std::string_view symbol : {" руб."_cp, std::string_view("EUR"), std::string_view("$"), std::string_view("abcdefghijk")}) {
        EXPECT_TRUE(w.setText(F::NumericSymbol, symbol).accepted) << symbol;
        EXPECT_EQ(w.text(F::NumericSymbol), symbol);
    }
    // The entry takes 20 characters and keeps 11; what lies beyond is not looked at.
    EXPECT_TRUE(w.setText(F::NumericSymbol, "abcdefghijk-123").accepted);
    EXPECT_EQ(w.text(F::NumericSymbol), "abcdefghijk");
}

// Checks that a picture built from reachable settings parses, and that building again gives the
// same text. Pictures are compared, not settings, so a setting the picture does not express cannot
// fail the test.
TEST_F(MaskWizardTest, EveryPictureTheWizardBuildsReadsBackAsItself) {
    // The fixed seed makes the sequence repeat, so the step number in a failure message leads back
    // to the same state.
    std::mt19937 random(33);
    const MaskField fields[] = {F::NumericSize, F::NumericDecimalDigits, F::NumericNegativeSign, F::NumericGrouping,
                                F::NumericDecimalSeparator, F::NumericLeadingCharacter, F::NumericCurrency,
                                F::NumericBlankWhenZero};
    const char* symbols[] = {"$", "EUR", "US$", "-", "(x)", "1", "", " руб."};
    // One model serves the whole run, so edits pile up into combinations. Refused edits are part
    // of the mix and their results are ignored on purpose.
    MaskWizardModel w("@N-14.2", settings);
    for (int step = 0; step < 20000; ++step) {
        if (step % 7 == 0) {
            w.setText(F::NumericSymbol, symbols[random() % std::size(symbols)]);
        } else {
            const MaskField f = fields[random() % std::size(fields)];
            // Gives 0 to 5 for the decimal digits and 1 to 6 for the other fields, which goes past
            // the end of some choice lists.
            w.set(f, static_cast<int>(random() % 6) + (f == F::NumericDecimalDigits ? 0 : 1));
        }
        const std::string picture = BuildMaskPicture(w.settings());
        MaskSettings back;
        // ASSERT stops at the first bad step; EXPECT could repeat the failure for thousands of
        // steps.
        ASSERT_TRUE(ParseMaskPicture(picture, back)) << picture;
        ASSERT_EQ(BuildMaskPicture(back), picture) << "step " << step;
    }
}

// By default finish cuts the picture to 20 bytes, one per character in cp1251. The whole picture
// has 28, so the cut loses the rest of the pattern along with the closing "PB"; a larger limit
// passed to finish keeps it.
TEST_F(MaskWizardTest, APictureLongerThanTheCallersFieldIsCut) {
    MaskWizardModel w("", settings);
    w.set(F::Type, 6);
    w.setText(F::PatternPicture, "(###) ###-##-## доб. ###"_cp);
    w.set(F::PatternBlankWhenZero, 1);
    const auto result = w.finish();
    EXPECT_EQ(result.picture, std::string("@P(###) ###-##-## до"_cp));
    EXPECT_EQ(result.picture.size(), 20u);
    EXPECT_EQ(w.finish(128).picture, std::string("@P(###) ###-##-## доб. ###PB"_cp));
}

TEST_F(MaskWizardTest, WizardsShareTheRememberedSettings) {
    MaskSettings& shared = rememberedMaskSettings();
    // The remembered settings outlive this test, so they are copied here and put back at the end.
    // The checks between are EXPECT, which go on after a failure, so the restoring line is still
    // reached.
    const MaskSettings saved = shared;
    {
        // The first wizard is gone before the second opens, so its date format and separator can
        // reach the second through the shared settings alone. The second opens on a numeric
        // picture, which must leave the date fields as they were.
        MaskWizardModel first("@D06.", shared);
        first.set(F::DateSeparator, 3);
    }
    MaskWizardModel second("@N-14.2", shared);
    EXPECT_EQ(second.value(F::DateFormat), 6);
    EXPECT_EQ(second.value(F::DateSeparator), 3);
    shared = saved;
}

// These lookups need no model object. The vectors compare in order, so the order of fields on a
// page is fixed here too, and a page number past the last one gives an empty list.
TEST_F(MaskWizardTest, PagesHoldTheirFields) {
    EXPECT_EQ(MaskWizardModel::pageFields(7), (std::vector<MaskField>{F::NumericSymbol, F::NumericCurrency}));
    EXPECT_EQ(MaskWizardModel::pageFields(9),
              (std::vector<MaskField>{F::ScientificNumberOfCharacters, F::ScientificLeadingDigits}));
    EXPECT_EQ(MaskWizardModel::pageFields(23), (std::vector<MaskField>{F::StringLength}));
    EXPECT_TRUE(MaskWizardModel::pageFields(24).empty());
    EXPECT_EQ(MaskWizardModel::control(F::DateFormat), FieldControl::List);
    EXPECT_EQ(MaskWizardModel::control(F::NumericSize), FieldControl::Spin);
    EXPECT_EQ(MaskWizardModel::control(F::PatternBlankWhenZero), FieldControl::Check);
}

TEST_F(MaskWizardTest, TextsInBothLanguages) {
    EXPECT_EQ(MaskWizardText("NextButton"), "&Next >");
    EXPECT_EQ(MaskWizardText("Numeric_NegativeSign:Prompt"), "Sign \"minus\" for negative values");
    EXPECT_EQ(MaskWizardText("no such key"), "");
    const std::string english = dateFormatList();
    // The format is filled up to 20 characters before its example: 8 characters and 12 blanks for
    // this row.
    EXPECT_EQ(english.substr(0, english.find('|')), "mm/dd/yy            10/31/59");
    // The bars on both sides make the search match a whole row, not a part of a longer one.
    EXPECT_NE(english.find("|mmmmmmmmm dd, yyyy  October 31, 1959|"), std::string::npos);
    // A row without an example ends right after its text, with no padding.
    EXPECT_EQ(english.substr(english.rfind('|') + 1), "Windows setting for Long Date");
    EXPECT_NE(timeFormatList().find("|hh:mmXM       5:30PM|"), std::string::npos);
    ReportLanguage = "Russian";
    EXPECT_EQ(MaskWizardText("OkButton"), "&Готово"_cp);
    EXPECT_EQ(MaskWizardText("Date_BlankWhenZero:Check"), "Нулевое значение отобразить пустой строкой"_cp);
    EXPECT_NE(timeFormatList().find("|чч:ммXM       5:30вч|"_cp), std::string::npos);
    EXPECT_NE(dateFormatList().find("|ммм дд, гггг        ОКТ 31,1959|"_cp), std::string::npos);
}

}  // namespace
}  // namespace reportengine
