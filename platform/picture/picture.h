#pragma once
// Display pictures: how a value is shown in a field, a report band or FORMAT, and how typed
// text is read back. A Picture is compiled once from its text and then used many times.
//
// Picture text: an optional '@', a kind letter (any case) and the kind's options; blanks
// around the text are ignored (pictures kept in padded fields work as they are). An empty
// text is the picture of kind None. Anything else that does not follow the grammar below
// fails to compile. All text is cp1251; one byte is one character.
//
// Blank when zero: a picture ending in "B" (or "b") shows a value that is zero (after
// rounding to the shown places) as the empty string. A blank value is always the
// empty string, never a run of blanks; callers pad where they need a fixed width.
//
// ---- N: numbers ------------------------------------------------------------------------
//   N [currency] [sign] [fill] width [grouping] [point places] [sign] [currency] [B]
//   currency  "$" or "~text~" (the text between the tildes, e.g. "~ руб.~", no digits), before
//             the sign or after the trailing sign, not both.
//   sign      leading "-" or "(", trailing "-" or ")"; "(" and ")" come as a pair and wrap a
//             negative value; one "-" only. A positive value shows a blank in each sign
//             position. With no sign position a negative value shows as its absolute value.
//   fill      "0" leading zeros, "_" leading blanks, "*" leading asterisks, none: clipped.
//   width     1..255, every character counted (currency, sign, grouping, point, places).
//   grouping  right after the width: "." period, "-" hyphen, "_" blank; none written means
//             comma grouping, or blank grouping when the point is a comma. A "." grouping
//             makes the point a comma. A "-" right after the width that is not followed by a
//             point mark and places is the trailing sign ("@N12-"), except after a leading
//             "-" ("@N-12-" hyphen grouping); "@N12--" is hyphen grouping with a trailing sign.
//   point     "." a period, "`" (grave accent) or "," a comma, followed by the places (0..31).
//             Every grouping and point mark, with the picture settings it stands for, is a row
//             of the table in platform/picture/numeric_marks.h.
//             "@N12.2" period point; "@N12`2" comma point, blank grouping; "@N12..2",
//             "@N12.`2" and "@N12.,2" period grouping with a comma point; "@N12_`2" blank
//             grouping, comma point; "@N12-.2" hyphen grouping.
//   Layout: currency, leading sign, fill, integer digits with group marks, point, places,
//   trailing sign, currency. Values are rounded half away from zero to the places; a value
//   that rounds to zero has no sign. Thousands are grouped only with no fill or "*" fill
//   (zero and blank fill never group). Fill "0" and "*" put their characters between the
//   leading sign and the digits so the text is exactly `width` long; fill "_" right-justifies
//   the whole text in `width`. With no fill the text is only as long as needed and has no
//   leading blanks (a positive value's trailing sign position stays a blank, so right-
//   justified columns line up). The integer part is at least "0" ("0.50"). When the group
//   marks alone keep a value from fitting, it is shown without them ("@n6" of 123456
//   "123456"); a value that needs more than `width` characters even so (sign positions
//   included) shows as `width` "#".
//   Examples: "@n-14.2" of -1234.5 "-1,234.50"; "@n13.2b" of 0 ""; "@n04" of 7 "0007";
//   "@n_5" of 42 "   42"; "@n3" of 1234 "###"; "@N12`2" of 1234.5 "1 234,50";
//   "@N(10.2)" of -5 "(5.00)"; "@N$*10.2" of 12.3 "$****12.30".
//
// ---- E: scientific ---------------------------------------------------------------------
//   E width token leading [B]: width 7..255 in all (a smaller one is raised to 10), `leading`
//   (0..width-7; more is lowered to width-7) positions before the mantissa's point, token "." (comma grouping, period point), ".." (period grouping,
//   period point), "`" or "," (period grouping, comma point), "_." (blank grouping, period
//   point). Layout: sign position, `leading` positions of integer digits (every fourth from
//   the point is a group mark, the leftmost always a digit: 5 positions are "#,###", 4 are
//   "####", 8 "####,###"), point, width-7-leading decimals,
//   "E", exponent sign, three exponent digits. The mantissa is rounded half away from zero.
//   As with numbers, a positive value's leading sign position is dropped.
//   "@E12.1" of 1234.5 "1.2345E+003", of -0.05 "-5.0000E-002"; zero "0.0000E+000".
//
// ---- D: dates (value: a day number) -------------------------------------------------------
//   D [0] format [separator] [B]
//   formats: 1 mm/dd/yy  2 mm/dd/yyyy  3 mmm dd, yyyy  4 mmmm dd, yyyy  5 dd/mm/yy
//   6 dd/mm/yyyy  7 dd mmm yy  8 dd mmm yyyy  9 yy/mm/dd  10 yyyy/mm/dd  11 yymmdd
//   12 yyyymmdd  13 mm/yy  14 mm/yyyy  15 yy/mm  16 yyyy/mm  17 the locale's short date
//   18 the locale's long date ("mmm" short month name, "mmmm" long month name, both from
//   dateLocale(); 17 and 18 use its forms, see platform/datetime/locale.h).
//   "0": the first field keeps its leading zero; without it that zero is a blank
//   ("@d6" of 1 March 2026 " 1/03/2026", "@D06." "01.03.2026"). Other numeric fields always
//   have two digits, years four (yyyy) or two (yy). separator (replaces "/"): "." period,
//   "-" dash, "_" blank, "`" or "," comma, none "/"; formats 3, 4, 7, 8, 17, 18 keep their
//   own punctuation. A zero date is blank with or without "B"; a day number outside
//   1 January 1801 .. 31 December 9999 shows as `width` "#". Fractions of the value are cut.
//
// ---- T: times (value: hundredths of a second since midnight plus 1) ------------------------
//   T [0] format [separator] [B]
//   formats: 1 hh:mm  2 hhmm  3 hh:mmXM  4 hh:mm:ss  5 hhmmss  6 hh:mm:ssXM  7 the locale's
//   short time  8 the locale's long time. XM is the locale's morning/evening mark (12-hour
//   clock, 12 for midnight and noon). "0" and separators as for dates with ":" standard.
//   Times are cut to the shown unit, never rounded. A zero time is blank; a value outside
//   1..8640000 shows as `width` "#".
//
// ---- P: patterns (value: its integer part, cut towards zero) -------------------------------
//   P text P [B]: in the text "<" is a digit shown blank while it is a leading zero, "#" a
//   digit always shown, any other character stands for itself. The digits of the value fill
//   the digit positions from the right. A value with more digits than positions shows as
//   `width` "#"; a negative value shows its absolute value.
//   "@p<<<<<<<<# руб. ## коп.p" of 12345 "      123 руб. 45 коп.".
//
// ---- S: strings ---------------------------------------------------------------------------
//   S length (1..65535): the text cut or padded with blanks to the length.
//
// ---- None (empty picture) --------------------------------------------------------------
//   numbers as Decimal::toString(), text unchanged.
//
// ---- Reading typed text (parse) ----------------------------------------------------------
// Blanks around the text are ignored; an empty text is 0. nullopt means "invalid".
//   N: optional currency (the picture's own, before or after the number, any case), sign as
//      "-" or "+" before or "-" after the number or brackets around it, digits with group
//      marks (the picture's grouping character or a blank) in the integer part, and the
//      picture's point; a "." is also taken as the point when the point is a comma, unless
//      the picture groups with periods. Group marks must group: one to three digits first,
//      then exactly three between marks ("1,234,567"). Where the point is a period, a text
//      with no period and one comma that does not group is read with the comma as the point
//      ("12,50" is 12.5, "1,234" is 1234). Leading "*" are skipped. More decimals than the
//      picture's places are rounded half away from zero. Refused: a negative value for a
//      picture with no sign position, and a value that would not fit the width.
//   E: an optional leading "-" or "+", digits with the picture's point (also ".") and group
//      marks between digits, then optionally "E" or "e", an exponent sign and up to three
//      digits. Refused when the value needs more than 31 digits.
//   D: day, month and year in the picture's order (formats 17, 18: the locale form's order;
//      formats 13 to 16 read month and year, day 1), separated by any of "/ . - ," and
//      blanks; the month also as a name (any case; a name counts when it equals the short or
//      long locale name or begins with the short one: "Март", "марта", "Мар"); years of one or
//      two digits through the window 1950..2049, four digits as written. Without separators
//      the digits are split by the field widths (6 digits: two each; 8 digits: a four-digit
//      year; an odd count is read as if it began with "0", the first field's blanked zero:
//      " 50307" of "@d11"). A day that does not exist is refused.
//   T: "17:30", "1730", "5:30PM", "5:30вч", "17:30:15", "173015" (hours, minutes, seconds;
//      separators any of ": . - ," and blanks; an AM/PM mark, the locale's or English, makes
//      it a 12-hour time 1..12).
//   P: text laid out as the pattern shows it is read position by position; otherwise the
//      digits of the text are taken in order (blanks and the pattern's own literal characters
//      are skipped, anything else is refused). Refused when the digits do not fit.
//   S, None: the text read as a plain number (Decimal::parse); S also refuses a text longer
//      than its length. (Text entries keep what was typed; this is for callers that want a
//      number.)
// For every value v that fits, parse(format(v)) == v (dates, times: the shown units).
//
// ---- deformat ----------------------------------------------------------------------------
// The language's DEFORMAT: the plain value of a shown text. When parse reads it (sign and
// width limits not applied to N): N the number with the picture's places ("1234.50", "-5.00"),
// E the plain number, D the day number, T the time value, P the integer. Otherwise, and for
// S and None, the text: for S and None unchanged, for the other kinds only its digits, one
// leading "-" when the text has a "-" or "(", and the first point as ".".

#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Picture {
public:
    enum class Kind { None, Numeric, Scientific, Date, Time, Pattern, String };

    static std::optional<Picture> compile(std::string_view text);

    Kind kind() const { return kind_; }
    // Characters of the formatted text; dates and times that spell a month name or mark count
    // the longest name of the current locale. 0 for None.
    int width() const;
    bool blankWhenZero() const { return blank_; }
    const std::string& text() const { return text_; }  // as compiled, blanks around removed

    std::string format(const Decimal& v) const;
    // S: the text itself. Other kinds read the text as a plain number first, then as typed
    // text of this picture (parse); text that is neither counts as 0. None: unchanged.
    std::string format(std::string_view text) const;
    std::string format(const char* text) const { return format(std::string_view(text)); }

    std::optional<Decimal> parse(std::string_view typed) const;
    std::string deformat(std::string_view shown) const;

    // Options as compiled (for callers that lay values out themselves).
    enum class Sign { None, Leading, Trailing, Brackets };
    enum class Fill { None, Zero, Blank, Star };
    int places() const { return places_; }  // N: decimals; E: decimals of the mantissa
    int formatCode() const { return fmt_; }  // D: 1..18, T: 1..8
    Sign sign() const { return sign_; }
    Fill fill() const { return fill_; }
    char point() const { return point_; }  // N, E: '.' or ','
    char group() const { return group_; }  // N, E: ',', '.', '-', ' ' or 0 (no grouping)
    char separator() const { return sep_; }  // D, T
    bool leadingZero() const { return zero_; }  // D, T: the "0" option
    const std::string& currency() const { return currency_; }
    bool currencyLeading() const { return currencyLeading_; }
    const std::string& pattern() const { return pattern_; }

private:
    Picture() = default;

    std::string formatNumeric(const Decimal& v) const;
    std::string formatScientific(const Decimal& v) const;
    std::string formatDate(const Decimal& v) const;
    std::string formatTime(const Decimal& v) const;
    std::string formatPattern(const Decimal& v) const;
    std::string formatString(std::string_view text) const;

    std::optional<Decimal> parseNumeric(std::string_view t, bool strict) const;
    std::optional<Decimal> parseNumeric(std::string_view t, bool strict, bool ownSide) const;
    std::optional<Decimal> parseScientific(std::string_view t) const;
    std::optional<Decimal> parseDate(std::string_view t) const;
    std::optional<Decimal> parseTime(std::string_view t) const;
    std::optional<Decimal> parsePattern(std::string_view t) const;

    // The whole value of v when it lies in lo..hi; otherwise nullopt, with shown the text to
    // show instead: empty for zero, "#" across the width when out of range.
    std::optional<Long> wholeValueIn(const Decimal& v, Long lo, Long hi, std::string& shown) const;

    // Length of the numeric text of v, sign positions included (for the width check).
    int numericLength(const Decimal& v) const;

    friend struct PictureCompiler;

    Kind kind_ = Kind::None;
    std::string text_;
    int width_ = 0;
    int places_ = 0;
    int leading_ = 0;  // E: positions before the point
    int fmt_ = 0;
    Sign sign_ = Sign::None;
    Fill fill_ = Fill::None;
    char point_ = '.';
    char group_ = 0;
    char typedGroup_ = 0;  // N: group mark accepted when typed (also when fill stops grouping)
    char sep_ = 0;
    bool zero_ = false;
    bool blank_ = false;
    bool currencyLeading_ = false;
    std::string currency_;
    std::string pattern_;
    int digits_ = 0;  // P: digit positions
};

// FORMAT(value, picture) and DEFORMAT(text, picture) from picture text; a picture that does
// not compile formats as None.
std::string formatValue(const Decimal& v, std::string_view picture);
std::string formatValue(std::string_view text, std::string_view picture);
inline std::string formatValue(const char* text, std::string_view picture) {
    return formatValue(std::string_view(text), picture);
}
std::string deformatValue(std::string_view shown, std::string_view picture);

}  // namespace rt
