/*
 * Checks that picture strings are built from settings and read back in the agreed spelling. Tables
 * of single cases come first, for building, reading, respelling and refusing; then a sweep takes
 * the settings from forEachBuiltPicture, builds, reads and builds again. Table rows mostly state
 * what differs from the initial settings, so a changed default in MaskSettings shifts expected
 * results here too. Pictures known not to survive the round trip are set apart in the sweep, and
 * currency symbols of that sort have a test of their own.
 */
#include "reportengine/pictures/mask_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text/cp1251.h"
#include "reportengine/pictures/mask_test_util.h"

namespace reportengine {
namespace {

using namespace rt::literals;

// Leaves the fields of the chosen type at their initial values, so the caller sets just what its
// case is about.
MaskSettings withType(MaskType type) {
    MaskSettings s;
    s.TYPE = type;
    return s;
}

// A row's function receives fresh settings, so what it leaves out keeps its initial value. The
// rows that set nothing but TYPE therefore pin down the defaults, such as 14 wide with 2 decimals
// and a leading minus for numeric.
TEST(MaskPicture, SettingsBuildTheirPicture) {
    const struct {
        const char* name;
        std::function<void(MaskSettings&)> set;
        std::string picture;
    } cases[] = {
        {"none", [](MaskSettings&) {}, ""},
        {"initial numeric", [](MaskSettings& s) { s.TYPE = MaskType::Numeric; }, "@N-14.2"},
        {"leading dollar, space fill, no sign, blank when zero",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Numeric;
             // The initial symbol "$" is written bare before the fill "_", and sign 4 writes
             // nothing. GROUPING stays at 1, comma, which has no mark of its own, so ".2" follows
             // the size at once.
             s.NUMERIC.CURRENCY = 2, s.NUMERIC.LEADINGCHARACTER = 3, s.NUMERIC.NEGATIVESIGN = 4;
             s.NUMERIC.BLANKWHENZERO = 1;
         },
         "@N$_14.2B"},
        {"trailing symbol after brackets, period grouping, comma point",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Numeric;
             // The grouping mark stands right after the size and the decimal separator after that,
             // hence ".," between 14 and 2. The symbol keeps its leading blank between the tildes,
             // and the closing bracket comes before the currency.
             s.NUMERIC.CURRENCY = 3, s.NUMERIC.SYMBOL = " руб."_cp, s.NUMERIC.NEGATIVESIGN = 3;
             s.NUMERIC.GROUPING = 2, s.NUMERIC.DECIMALSEPARATOR = 2;
         },
         std::string("@N(14.,2)~ руб.~"_cp)},
        {"no decimals: no point, trailing minus, zero fill",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Numeric;
             // With 0 decimals both the separator and the digits are left out. The "0" before 14
             // is the fill, not part of the size.
             s.NUMERIC.DECIMALDIGITS = 0, s.NUMERIC.NEGATIVESIGN = 2, s.NUMERIC.LEADINGCHARACTER = 2;
         },
         "@N014-"},
        {"a blank symbol writes no currency",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Numeric;
             s.NUMERIC.CURRENCY = 2, s.NUMERIC.SYMBOL = "";
         },
         "@N-14.2"},
        {"initial scientific", [](MaskSettings& s) { s.TYPE = MaskType::Scientific; }, "@E12.1"},
        {"scientific period grouping, comma point",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Scientific;
             // Grouping and decimal separator share one token, so period with comma becomes "`".
             // The 3 after it is the number of leading digits, not of decimals.
             s.SCIENTIFIC.SEPARATOR = 2, s.SCIENTIFIC.DECIMALSEPARATOR = 2, s.SCIENTIFIC.LEADINGDIGITS = 3;
         },
         "@E12`3"},
        {"scientific space grouping, blank when zero",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Scientific;
             s.SCIENTIFIC.SEPARATOR = 3, s.SCIENTIFIC.BLANKWHENZERO = 1;
         },
         "@E12_.1B"},
        {"scientific comma grouping with a comma point has no token of its own",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Scientific;
             // The pair falls back to ".", so this picture equals that of the initial settings and
             // the decimal comma cannot be recovered from it.
             s.SCIENTIFIC.DECIMALSEPARATOR = 2;
         },
         "@E12.1"},
        {"date 6 with leading zeroes and period",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Date;
             // DATE starts with a blank leading character, so the "0" of "@D06." has to be asked
             // for. TIME starts with 1, and its first row below gets the "0" without setting it.
             s.DATE.FORMAT = 6, s.DATE.LEADINGCHARACTER = 1, s.DATE.SEPARATOR = 2;
         },
         "@D06."},
        {"initial date", [](MaskSettings& s) { s.TYPE = MaskType::Date; }, "@D17"},
        {"date comma, blank when zero",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Date;
             s.DATE.FORMAT = 1, s.DATE.SEPARATOR = 5, s.DATE.BLANKWHENZERO = 1;
         },
         "@D1`B"},
        {"time 4 with leading zeroes and dash",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Time;
             s.TIME.FORMAT = 4, s.TIME.SEPARATOR = 3;
         },
         "@T04-"},
        {"time 4 blank leading, dash",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Time;
             s.TIME.FORMAT = 4, s.TIME.SEPARATOR = 3, s.TIME.LEADINGCHARACTER = 2;
         },
         "@T4-"},
        {"pattern",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Pattern;
             s.PATTERN.PICTURE = "<#-##";
         },
         "@P<#-##P"},
        {"pattern blank when zero",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Pattern;
             s.PATTERN.PICTURE = "###", s.PATTERN.BLANKWHENZERO = 1;
         },
         "@P###PB"},
        {"blank pattern", [](MaskSettings& s) { s.TYPE = MaskType::Pattern; }, ""},
        {"pattern cut at 128",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Pattern;
             // "@P", 128 marks and "P" would make 131 characters. The cut to 128 leaves 126 marks
             // and loses the closing "P", without which the picture cannot be read again.
             s.PATTERN.PICTURE = std::string(128, '#');
         },
         "@P" + std::string(126, '#')},
        {"string 20", [](MaskSettings& s) { s.TYPE = MaskType::String; }, "@S20"},
    };
    for (const auto& c : cases) {
        MaskSettings s;
        c.set(s);
        EXPECT_EQ(BuildMaskPicture(s), c.picture) << c.name;
    }
}

// Whole settings are compared, so a row also proves that the fields it does not name, those of the
// other types included, keep their initial values.
TEST(MaskPicture, PicturesReadIntoSettings) {
    const struct {
        const char* picture;
        std::function<void(MaskSettings&)> expected;  // applied to the initial settings
    } cases[] = {
        {"@d06", [](MaskSettings& s) { s.TYPE = MaskType::Date, s.DATE.FORMAT = 6, s.DATE.LEADINGCHARACTER = 1; }},
        {"@T04-",
         [](MaskSettings& s) {
             s.TYPE = MaskType::Time, s.TIME.FORMAT = 4, s.TIME.LEADINGCHARACTER = 1, s.TIME.SEPARATOR = 3;
         }},
        {"@D18B",
         [](MaskSettings& s) { s.TYPE = MaskType::Date, s.DATE.FORMAT = 18, s.DATE.BLANKWHENZERO = 1; }},
        {"@E12.1", [](MaskSettings& s) { s.TYPE = MaskType::Scientific; }},
        {"@E5.0",  // a width below 7 becomes 10
         [](MaskSettings& s) {
             s.TYPE = MaskType::Scientific, s.SCIENTIFIC.NUMBEROFCHARACTERS = 10, s.SCIENTIFIC.LEADINGDIGITS = 0;
         }},
        {"@E9.5",  // too many leading digits are lowered
         [](MaskSettings& s) {
             // The limit is the width less 7: 9 - 7 = 2, so the 5 becomes 2 and the width stays as
             // written.
             s.TYPE = MaskType::Scientific, s.SCIENTIFIC.NUMBEROFCHARACTERS = 9, s.SCIENTIFIC.LEADINGDIGITS = 2;
         }},
        {"@e20`4b",
         [](MaskSettings& s) {
             // The one token "`" sets both the grouping and the decimal separator.
             s.TYPE = MaskType::Scientific, s.SCIENTIFIC.NUMBEROFCHARACTERS = 20, s.SCIENTIFIC.LEADINGDIGITS = 4;
             s.SCIENTIFIC.SEPARATOR = 2, s.SCIENTIFIC.DECIMALSEPARATOR = 2, s.SCIENTIFIC.BLANKWHENZERO = 1;
         }},
        {"@N-14.2", [](MaskSettings& s) { s.TYPE = MaskType::Numeric; }},
        {"@N14.2", [](MaskSettings& s) { s.TYPE = MaskType::Numeric, s.NUMERIC.NEGATIVESIGN = 4; }},
        {"@N12-",  // a trailing minus, not hyphen grouping
         [](MaskSettings& s) {
             s.TYPE = MaskType::Numeric, s.NUMERIC.SIZE = 12, s.NUMERIC.DECIMALDIGITS = 0;
             s.NUMERIC.NEGATIVESIGN = 2;
         }},
        {"@N12_-",
         [](MaskSettings& s) {
             // The "_" after the size is taken as space grouping, which leaves the "-" to be the
             // trailing sign.
             s.TYPE = MaskType::Numeric, s.NUMERIC.SIZE = 12, s.NUMERIC.DECIMALDIGITS = 0;
             s.NUMERIC.NEGATIVESIGN = 2, s.NUMERIC.GROUPING = 4;
         }},
        {"@N-12-.3",  // with a leading minus the "-" after the size is the grouping
         [](MaskSettings& s) {
             s.TYPE = MaskType::Numeric, s.NUMERIC.SIZE = 12, s.NUMERIC.DECIMALDIGITS = 3;
             s.NUMERIC.GROUPING = 3;
         }},
        {"@N$*10..2B",
         [](MaskSettings& s) {
             // Of the two periods the first is the grouping and the second the decimal point. The
             // 2 decimals are the initial value and so are not listed.
             s.TYPE = MaskType::Numeric, s.NUMERIC.SIZE = 10, s.NUMERIC.CURRENCY = 2;
             s.NUMERIC.NEGATIVESIGN = 4, s.NUMERIC.LEADINGCHARACTER = 4, s.NUMERIC.GROUPING = 2;
             s.NUMERIC.BLANKWHENZERO = 1;
         }},
        {"@N(014,3)~EUR~",
         [](MaskSettings& s) {
             // The size is the first run beginning with 1..9, so in "014" the "0" is the zero fill
             // and 14 the size, equal to the initial one. The comma with no grouping mark before
             // it is the decimal separator.
             s.TYPE = MaskType::Numeric, s.NUMERIC.DECIMALDIGITS = 3, s.NUMERIC.DECIMALSEPARATOR = 2;
             s.NUMERIC.NEGATIVESIGN = 3, s.NUMERIC.LEADINGCHARACTER = 2, s.NUMERIC.CURRENCY = 3;
             s.NUMERIC.SYMBOL = "EUR";
         }},
        {"@N(14.2",  // an opening bracket alone shows no sign
         [](MaskSettings& s) { s.TYPE = MaskType::Numeric, s.NUMERIC.NEGATIVESIGN = 4; }},
        {"@N~x-14.2",  // a "~" without its partner places the currency, keeps the symbol
         [](MaskSettings& s) { s.TYPE = MaskType::Numeric, s.NUMERIC.CURRENCY = 2; }},
        {"@P<#-##P", [](MaskSettings& s) { s.TYPE = MaskType::Pattern, s.PATTERN.PICTURE = "<#-##"; }},
        {"@p###pb",
         [](MaskSettings& s) { s.TYPE = MaskType::Pattern, s.PATTERN.PICTURE = "###", s.PATTERN.BLANKWHENZERO = 1; }},
        {"@P##PP", [](MaskSettings& s) { s.TYPE = MaskType::Pattern, s.PATTERN.PICTURE = "##P"; }},
        {"@S20   ", [](MaskSettings& s) { s.TYPE = MaskType::String; }},
        {"@s 7", [](MaskSettings& s) { s.TYPE = MaskType::String, s.STRING.LENGTH = 7; }},
        {"@S255", [](MaskSettings& s) { s.TYPE = MaskType::String, s.STRING.LENGTH = 255; }},
    };
    for (const auto& c : cases) {
        MaskSettings read;
        MaskSettings expected;
        c.expected(expected);
        EXPECT_TRUE(ParseMaskPicture(c.picture, read)) << c.picture;
        EXPECT_EQ(read, expected) << c.picture << " builds " << BuildMaskPicture(read);
    }
}

// Reading normalizes: letter case, a blank before the number, stray characters after a complete
// picture and scientific numbers out of range do not come back. "@N14.2x" builds "@N14.2", and
// "@E5.0" builds "@E10.0".
TEST(MaskPicture, ReadPicturesBuildAgainInTheirOwnSpelling) {
    const struct {
        const char* picture;
        const char* built;
    } cases[] = {
        {"@d06", "@D06"},     {"@T04-", "@T04-"},   {"@N12-", "@N12-"},     {"@N12_-", "@N12_-"},
        {"@E5.0", "@E10.0"},  {"@E9.5", "@E9.2"},   {"@n$*10..2b", "@N$*10..2B"}, {"@p<#-##pb", "@P<#-##PB"},
        {"@N14.2x", "@N14.2"}, {"@S 7", "@S7"},
    };
    for (const auto& c : cases) {
        MaskSettings s;
        // A fatal check, since a refused picture would leave mostly initial settings, and building
        // from them would only report a misleading second failure.
        ASSERT_TRUE(ParseMaskPicture(c.picture, s)) << c.picture;
        EXPECT_EQ(BuildMaskPicture(s), c.built) << c.picture;
    }
}

TEST(MaskPicture, PicturesThatCannotBeReadChangeOnlyTheType) {
    const struct {
        const char* picture;
        MaskType type;  // set before the picture is refused
    } cases[] = {
        {"", MaskType::None},
        {"@K5", MaskType::None},
        {"N14.2", MaskType::None},
        {"@N", MaskType::Numeric},
        {"@N-0.0", MaskType::Numeric},
        {"@E12", MaskType::Scientific},
        {"@E12,1", MaskType::Scientific},
        {"@E12-1", MaskType::Scientific},
        {"@D19", MaskType::Date},
        {"@D0", MaskType::Date},
        {"@T9", MaskType::Time},
        {"@PABC", MaskType::Pattern},
        {"@P", MaskType::Pattern},
        {"@PB", MaskType::Pattern},
        {"@P   P", MaskType::Pattern},
        {"@P##XB", MaskType::Pattern},
        {"@S", MaskType::String},
        {"@Sx", MaskType::String},
        {"@S2.5", MaskType::String},
        {"@S-3", MaskType::String},
        // numbers that do not fit a byte field are refused, not wrapped
        {"@N300.2", MaskType::Numeric},
        {"@N14.256", MaskType::Numeric},
        {"@E300.1", MaskType::Scientific},
        {"@E12.1000", MaskType::Scientific},
        {"@D262", MaskType::Date},  // 262 would wrap to 6
        {"@S300", MaskType::String},
        {"@S256", MaskType::String},
    };
    // Values other than the initial ones are set in the fields of the types, so that a refused
    // read is caught both when it stores a number and when it resets fields to their defaults.
    MaskSettings before;
    before.NUMERIC.SIZE = 9, before.SCIENTIFIC.LEADINGDIGITS = 3, before.DATE.FORMAT = 2;
    before.TIME.FORMAT = 3, before.PATTERN.PICTURE = "#", before.STRING.LENGTH = 5;
    for (const auto& c : cases) {
        MaskSettings s = before;
        EXPECT_FALSE(ParseMaskPicture(c.picture, s)) << c.picture;
        MaskSettings expected = before;
        // None in a row stands for an unknown prefix, where even TYPE has to stay as it was.
        if (c.type != MaskType::None) expected.TYPE = c.type;
        EXPECT_EQ(s, expected) << c.picture;
    }
}

// True when a currency is written and its symbol holds a character that is read as a size, a sign
// or a currency mark. A lone "$" is exempt because it is written without tildes, and "0" is not in
// the list because the size never begins with it.
bool symbolCannotReadBack(const NumericMask& n) {
    return n.CURRENCY != 1 && n.SYMBOL.clip() != "$" &&
           n.SYMBOL.clipped().find_first_of("123456789$-()~") != std::string_view::npos;
}

TEST(MaskPicture, EveryBuiltPictureReadsBackAsItself) {
    int checked = 0;
    int hyphenRead = 0;
    forEachBuiltPicture([&](const MaskSettings& s, const std::string& picture) {
        MaskSettings back;
        // This leaves just the lambda, so after a failure the sweep goes on with the next
        // settings.
        ASSERT_TRUE(ParseMaskPicture(picture, back)) << picture;
        EXPECT_EQ(back.TYPE, s.TYPE) << picture;
        // Without a leading minus, "@N14-.2" cannot tell a hyphen grouping from a trailing minus.
        // The reading is fixed as the latter, and the row ends here because the picture would be
        // built again as "@N14.2-".
        if (s.TYPE == MaskType::Numeric && s.NUMERIC.GROUPING == 3 && s.NUMERIC.NEGATIVESIGN != 1) {
            // the "-" reads as a trailing minus and the grouping as comma
            EXPECT_EQ(back.NUMERIC.NEGATIVESIGN, 2) << picture;
            EXPECT_EQ(back.NUMERIC.GROUPING, 1) << picture;
            return;
        }
        if (s.TYPE == MaskType::Numeric && s.NUMERIC.GROUPING == 3) ++hyphenRead;
        if (s.TYPE == MaskType::Numeric && symbolCannotReadBack(s.NUMERIC)) return;
        // Pictures are compared, not settings, because different settings can share one picture: a
        // leading currency with a blank symbol looks like no currency, and without decimals the
        // decimal separator is not written.
        EXPECT_EQ(BuildMaskPicture(back), picture);
        ++checked;
    });
    EXPECT_GT(hyphenRead, 0);  // hyphen grouping after a leading minus reads back
    // Guards against a generator that quietly shrinks. The numeric loops give 134,400 pictures, of
    // which 25,200 have hyphen grouping without a leading minus, so 109,200 remain before the
    // other types are counted.
    EXPECT_GT(checked, 100000);
}

// The counterpart of symbolCannotReadBack: such symbols are still accepted, but read as something
// else. In "@N~1~14.2" the first number is the 1 of the symbol, so 1 becomes the size and 14 the
// decimals.
TEST(MaskPicture, CurrencySymbolsWithSignsOrDigitsReadBackDifferently) {
    for (const char* symbol : {"US$", "1", "-", "()", "a~b"}) {
        MaskSettings s = withType(MaskType::Numeric);
        s.NUMERIC.CURRENCY = 2;
        s.NUMERIC.SYMBOL = symbol;
        // No sign is written, so a "-" or brackets in the symbol show up as a sign the settings
        // never had.
        s.NUMERIC.NEGATIVESIGN = 4;
        const std::string picture = BuildMaskPicture(s);
        MaskSettings back;
        ASSERT_TRUE(ParseMaskPicture(picture, back)) << picture;
        EXPECT_NE(BuildMaskPicture(back), picture) << symbol;
    }
}

}  // namespace
}  // namespace reportengine
