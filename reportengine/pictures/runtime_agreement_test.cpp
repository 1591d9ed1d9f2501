// The picture strings the wizard builds are pictures of the runtime's formatter: each
// compiles there with the options of its settings, and the formatter shows values in the
// shape of the picture's sample.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/datetime/date.h"
#include "platform/datetime/locale.h"
#include "platform/picture/picture.h"
#include "platform/text/charcase.h"
#include "reportengine/pictures/mask_sample.h"
#include "reportengine/pictures/mask_test_util.h"

namespace reportengine {
namespace {

using namespace rt::literals;
using rt::Picture;

class PictureAgreement : public ::testing::Test {
protected:
    void SetUp() override { rt::setRussianDateLocale(); }
    void TearDown() override { rt::setEnglishDateLocale(); }
};

// Whether shown from position j has the shape of sample from position i: "#" a digit, "<" a
// digit, a blank or a letter, a run of three or more "<" a name of any length, "*" a digit
// or the fill, "±" a sign, "X" and "M" the letters of a mark; anything else as written.
bool hasShape(std::string_view sample, std::string_view shown) {
    if (sample.empty()) return shown.empty();
    const std::size_t run = std::min(sample.find_first_not_of('<'), sample.size());
    if (run >= 3) {
        for (std::size_t n = 1; n <= shown.size() && rt::isAlpha(shown[n - 1]); ++n)
            if (hasShape(sample.substr(run), shown.substr(n))) return true;
        if (sample.size() == shown.size() && hasShape(std::string(run, '#') + std::string(sample.substr(run)), shown))
            return true;  // digits in the positions of a name
    }
    if (shown.empty()) return false;
    const char s = sample.front(), c = shown.front();
    bool ok = false;
    switch (s) {
        case '#': ok = rt::isDigit(c); break;
        case '<': ok = rt::isDigit(c) || c == ' ' || rt::isAlpha(c); break;
        case '*': ok = rt::isDigit(c) || c == '*'; break;
        case 'X':
        case 'M': ok = rt::isAlpha(c); break;
        default: ok = s == '\xB1' ? c == '+' || c == '-' : s == c;
    }
    return ok && hasShape(sample.substr(1), shown.substr(1));
}

// The formatter clips a number that has no fill: leading blanks, and the sample's leading
// fill and group positions after its currency and sign, may be missing.
bool hasNumericShape(const NumericMask& n, std::string sample, std::string_view shown) {
    if (n.LEADINGCHARACTER != 1) return hasShape(sample, shown);
    std::size_t at = (n.NEGATIVESIGN == 1 || n.NEGATIVESIGN == 3) ? 1 : 0;
    if (n.CURRENCY == 2) at += n.SYMBOL.clipped().size();
    const std::size_t blanks = std::min(sample.find_first_not_of(' '), at);
    sample.erase(0, blanks);
    at -= blanks;
    for (std::size_t k = 0; at + k <= sample.size(); ++k) {
        if (k > 0 && std::string_view(",.-<").find(sample[at + k - 1]) == std::string_view::npos) break;
        if (hasShape(sample.substr(0, at) + sample.substr(at + k), shown)) return true;
    }
    return false;
}

std::string digits(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('1' + i % 9);
    return s;
}

// A value that the formatter shows in the sample's shape; nullopt when there is none.
std::optional<std::string> valueInShape(const MaskSettings& s, const Picture& p, const std::string& sample) {
    switch (s.TYPE) {
        case MaskType::Numeric:
        case MaskType::Scientific: {
            const bool negative = s.TYPE == MaskType::Scientific || s.NUMERIC.NEGATIVESIGN != 4;
            const std::size_t places = static_cast<std::size_t>(p.places());
            for (std::size_t n = 0; n + places <= 31; ++n) {
                std::string v = (negative ? "-" : "") + (n ? digits(n) : "0");
                if (places) v += "." + digits(places);
                const std::string shown = p.format(rt::Decimal::parse(v).value());
                if (s.TYPE == MaskType::Numeric ? hasNumericShape(s.NUMERIC, sample, shown) : hasShape(sample, shown))
                    return v;
            }
            return std::nullopt;
        }
        case MaskType::Date:
            for (rt::Long day : {rt::calendarDate(1959, 10, 31), rt::calendarDate(2026, 3, 1)})
                if (hasShape(sample, p.format(rt::Decimal(day)))) return std::to_string(day);
            return std::nullopt;
        case MaskType::Time:
            for (rt::Long time : {(17 * 3600 + 30 * 60) * 100 + 1, (5 * 3600 + 30 * 60) * 100 + 1})
                if (hasShape(sample, p.format(rt::Decimal(time)))) return std::to_string(time);
            return std::nullopt;
        case MaskType::Pattern: {
            std::size_t n = 0;
            for (char c : p.pattern()) n += c == '<' || c == '#';
            const std::string v = digits(std::min<std::size_t>(n, 31));
            if (hasShape(sample, rt::clip(p.format(rt::Decimal::parse(v).value())))) return v;
            return std::nullopt;
        }
        case MaskType::String:
            if (p.format(std::string_view("abc")).size() == sample.size()) return "abc";
            return std::nullopt;
        case MaskType::None: return std::nullopt;
    }
    return std::nullopt;
}

TEST_F(PictureAgreement, TheFormatterShowsTheSamplesOfTheExamples) {
    const struct {
        const char* name;
        std::string picture;
        std::string sample;
        const char* value;
        std::string shown;
    } cases[] = {
        {"initial numeric", "@N-14.2", "-<<,<<<,<<#.##", "-12345678.9", "-12,345,678.90"},
        {"no sign", "@N14.2", "<<<,<<<,<<#.##", "123456789.5", "123,456,789.50"},
        {"clipped", "@N-14.2", "-<<,<<<,<<#.##", "-1234.5", "-1,234.50"},
        {"currency, blank fill", "@N$_14.2B", "$<<<<<<<<<#.##", "1234567890.5", "$1234567890.50"},
        {"hyphen grouping after a leading minus", "@N-10-", "-<-<<<-<<#", "-1234567", "-1-234-567"},
        {"scientific", "@E12.1", std::string("-#.####E±###"_cp), "-1234.5", "-1.2345E+003"},
        {"scientific, comma point", "@E12`3", std::string("-###,##E±###"_cp), "-123.45", "-123,45E+000"},
        {"date 6", "@D6", "<#/##/####", "2026-03-01", " 1/03/2026"},
        {"date 6, zeroes, period", "@D06.", "##.##.####", "2026-03-01", "01.03.2026"},
        {"date 3", "@D3", "<<< ##, ####", "1959-10-31", std::string("Окт 31, 1959"_cp)},
        {"time 1", "@T1", "<#:##", "05:30", " 5:30"},
        {"time 4, zeroes, dash", "@T04-", "##-##-##", "17:30", "17-30-00"},
        {"time 3", "@T03", "##:##XM", "17:30", std::string("05:30вч"_cp)},
        {"pattern", "@P<#-##P", "<#-##", "1234", "12-34"},
        {"string", "@S5", "$$$$$", "abcdefg", "abcde"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPictureSample(c.picture), c.sample) << c.name;
        const auto p = Picture::compile(c.picture);
        ASSERT_TRUE(p.has_value()) << c.name;
        const std::string_view v = c.value;
        std::string shown;
        if (p->kind() == Picture::Kind::Date) {
            shown = p->format(rt::Decimal(rt::calendarDate(std::stoi(std::string(v.substr(0, 4))),
                                                          std::stoi(std::string(v.substr(5, 2))),
                                                          std::stoi(std::string(v.substr(8, 2))))));
        } else if (p->kind() == Picture::Kind::Time) {
            const int h = std::stoi(std::string(v.substr(0, 2))), m = std::stoi(std::string(v.substr(3, 2)));
            shown = p->format(rt::Decimal((h * 3600 + m * 60) * 100 + 1));
        } else {
            shown = p->format(v);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

// Pictures the formatter cannot show: more decimals than a value holds, a scientific
// picture without a digit, a currency symbol with a digit.
bool beyondTheFormatter(const MaskSettings& s) {
    if (s.TYPE == MaskType::Numeric)
        return s.NUMERIC.DECIMALDIGITS > 31 ||
               (s.NUMERIC.CURRENCY != 1 && s.NUMERIC.SYMBOL.clipped().find_first_of("0123456789") != std::string::npos);
    if (s.TYPE == MaskType::Scientific) {
        const int places = s.SCIENTIFIC.NUMBEROFCHARACTERS - 7 - s.SCIENTIFIC.LEADINGDIGITS;
        return places > 31 || (places == 0 && s.SCIENTIFIC.LEADINGDIGITS == 0);
    }
    return false;
}

// Hyphen grouping without a leading minus reads back as a trailing minus: the wizard does not
// build it.
bool notBuiltByTheWizard(const MaskSettings& s) {
    return s.TYPE == MaskType::Numeric && s.NUMERIC.GROUPING == 3 && s.NUMERIC.NEGATIVESIGN != 1;
}

TEST_F(PictureAgreement, BuiltPicturesCompileWithTheirSettings) {
    using Sign = Picture::Sign;
    using Fill = Picture::Fill;
    forEachBuiltPicture([](const MaskSettings& s, const std::string& picture) {
        if (picture.empty() || notBuiltByTheWizard(s)) return;
        const auto p = Picture::compile(picture);
        if (beyondTheFormatter(s)) {
            EXPECT_FALSE(p.has_value()) << picture;
            return;
        }
        ASSERT_TRUE(p.has_value()) << picture;
        EXPECT_EQ(p->blankWhenZero(), BuildMaskPicture(s).back() == 'B') << picture;
        switch (s.TYPE) {
            case MaskType::Numeric: {
                const NumericMask& n = s.NUMERIC;
                EXPECT_EQ(p->kind(), Picture::Kind::Numeric) << picture;
                EXPECT_EQ(p->width(), n.SIZE) << picture;
                EXPECT_EQ(p->places(), n.DECIMALDIGITS) << picture;
                constexpr Sign signs[] = {Sign::Leading, Sign::Trailing, Sign::Brackets, Sign::None};
                constexpr Fill fills[] = {Fill::None, Fill::Zero, Fill::Blank, Fill::Star};
                EXPECT_EQ(p->sign(), signs[n.NEGATIVESIGN - 1]) << picture;
                EXPECT_EQ(p->fill(), fills[n.LEADINGCHARACTER - 1]) << picture;
                const bool currency = n.CURRENCY != 1 && !n.SYMBOL.blank();
                EXPECT_EQ(p->currency(), currency ? n.SYMBOL.clip() : "") << picture;
                if (currency) {
                    EXPECT_EQ(p->currencyLeading(), n.CURRENCY == 2) << picture;
                }
                char point = n.DECIMALSEPARATOR == 2 ? ',' : '.';
                char group = ",.- "[n.GROUPING - 1];
                // One character cannot serve as both: the formatter groups with a blank beside a
                // comma point and shows a comma point beside period grouping.
                if (n.DECIMALDIGITS > 0 && group == point) (group == ',' ? group : point) = group == ',' ? ' ' : ',';
                if (n.DECIMALDIGITS == 0 && n.GROUPING == 2) point = ',';
                if (n.LEADINGCHARACTER == 2 || n.LEADINGCHARACTER == 3) group = 0;  // zero and blank fill never group
                EXPECT_EQ(p->group(), group) << picture;
                if (n.DECIMALDIGITS > 0) {
                    EXPECT_EQ(p->point(), point) << picture;
                }
                break;
            }
            case MaskType::Scientific: {
                const ScientificMask& e = s.SCIENTIFIC;
                EXPECT_EQ(p->kind(), Picture::Kind::Scientific) << picture;
                EXPECT_EQ(p->width(), e.NUMBEROFCHARACTERS) << picture;
                EXPECT_EQ(p->places(), e.NUMBEROFCHARACTERS - 7 - e.LEADINGDIGITS) << picture;
                MaskSettings read;
                ASSERT_TRUE(ParseMaskPicture(picture, read));
                EXPECT_EQ(p->group(), ",. "[read.SCIENTIFIC.SEPARATOR - 1]) << picture;
                EXPECT_EQ(p->point(), read.SCIENTIFIC.DECIMALSEPARATOR == 2 ? ',' : '.') << picture;
                break;
            }
            case MaskType::Date:
            case MaskType::Time: {
                const DateTimeMask& d = s.TYPE == MaskType::Date ? s.DATE : s.TIME;
                EXPECT_EQ(p->kind(), s.TYPE == MaskType::Date ? Picture::Kind::Date : Picture::Kind::Time) << picture;
                EXPECT_EQ(p->formatCode(), d.FORMAT) << picture;
                EXPECT_EQ(p->leadingZero(), d.LEADINGCHARACTER == 1) << picture;
                const char separators[] = {s.TYPE == MaskType::Date ? '/' : ':', '.', '-', ' ', ','};
                EXPECT_EQ(p->separator(), separators[d.SEPARATOR - 1]) << picture;
                break;
            }
            case MaskType::Pattern:
                EXPECT_EQ(p->kind(), Picture::Kind::Pattern) << picture;
                EXPECT_EQ(p->pattern(), s.PATTERN.PICTURE.clip()) << picture;
                break;
            case MaskType::String:
                EXPECT_EQ(p->kind(), Picture::Kind::String) << picture;
                EXPECT_EQ(p->width(), s.STRING.LENGTH) << picture;
                break;
            case MaskType::None: break;
        }
    });
}

// Positions a numeric sample leaves for integer digits.
int integerPositions(const NumericMask& n) {
    const int signs = n.NEGATIVESIGN == 3 ? 2 : n.NEGATIVESIGN == 4 ? 0 : 1;
    const int currency = n.CURRENCY == 1 ? 0 : static_cast<int>(n.SYMBOL.clipped().size());
    return n.SIZE - signs - currency - (n.DECIMALDIGITS > 0 ? n.DECIMALDIGITS + 1 : 0);
}

TEST_F(PictureAgreement, TheFormatterShowsValuesInTheShapeOfTheSample) {
    forEachBuiltPicture([](const MaskSettings& s, const std::string& picture) {
        if (picture.empty() || notBuiltByTheWizard(s) || beyondTheFormatter(s)) return;
        const std::string sample = MaskSampleText(s);
        if (sample.empty() || sample.size() >= kMaxMaskPicture) return;  // none, or cut
        if (sample.find_first_of("#<*") == std::string::npos) return;   // no digit to show
        // The locale's own date and time forms keep their own layout and punctuation.
        if (s.TYPE == MaskType::Date && s.DATE.FORMAT >= 17) return;
        if (s.TYPE == MaskType::Time && s.TIME.FORMAT >= 7) return;
        // The formatter shows at least one integer digit; a sample may leave it no position.
        if (s.TYPE == MaskType::Numeric && integerPositions(s.NUMERIC) < 1) return;
        // One character as both the grouping and the point: the formatter shows the other
        // (checked by the options above).
        if (s.TYPE == MaskType::Numeric && s.NUMERIC.DECIMALDIGITS > 0 &&
            ".,"[s.NUMERIC.DECIMALSEPARATOR - 1] == ",.- "[s.NUMERIC.GROUPING - 1])
            return;
        // A comma point needs period grouping: the picture has no token for these pairs.
        if (s.TYPE == MaskType::Scientific && s.SCIENTIFIC.DECIMALSEPARATOR == 2 && s.SCIENTIFIC.SEPARATOR != 2) return;
        EXPECT_TRUE(valueInShape(s, Picture::compile(picture).value(), sample)) << picture << " sample " << sample;
    });
}

}  // namespace
}  // namespace reportengine
