/*
 * Runs the built-in functions through whole expressions, so the lexer, the parser and the
 * evaluator take part in each result along with the function itself. Most tests are tables of an
 * expression and its expected text, handed to expectResults. Failing calls are checked by the
 * empty result together with the error code they leave behind. The date tests need a fixed clock
 * and therefore use a fixture; the last test skips evaluation and looks names up directly.
 */
#include "platform/eval/functions.h"

#include "platform/datetime/date.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/eval/expression.h"
#include "platform/text/cp1251.h"

#include "platform/eval/eval_test_cases.h"

#include <gtest/gtest.h>

#include <span>

namespace rt {
namespace {

using testing::TextCase;
using testing::expectResults;

// With two or more than three arguments the first is an index, and one outside the list picks the
// last value: 9 and 0 both give 'c' out of three, and CHOOSE(2, 'a') gives its only value. A blank
// string counts as false.
TEST(Functions, Choose) {
    const TextCase cases[] = {
        {"CHOOSE(1 = 1)", "1"},
        {"CHOOSE('  ')", "0"},
        {"CHOOSE(1 > 2, 'y', 'n')", "n"},
        {"CHOOSE(2, 'a', 'b')", "a"},  // three arguments: always the logical form
        {"CHOOSE(2, 'a', 'b', 'c')", "b"},
        {"CHOOSE(9, 'a', 'b', 'c')", "c"},
        {"CHOOSE(0, 'a', 'b', 'c')", "c"},
        {"CHOOSE(2, 'a')", "a"},
    };
    expectResults(cases);
}

// Operands become whole numbers first: 7.9 is cut to 7, so BAND gives 7 & 2 = 2, and the text '12'
// works as 12. Shifts of 64 bits or more have defined results, 0 or the sign, which a plain C++
// shift would not give.
TEST(Functions, Bits) {
    const TextCase cases[] = {
        {"BAND(6, 3)", "2"},    {"Band(255, 128)", "128"}, {"BOR(4, 1, 2)", "7"},
        {"BXOR(5, 1)", "4"},    {"BSHIFT(1, 4)", "16"},    {"BSHIFT(-16, -2)", "-4"},
        {"BSHIFT(1, 64)", "0"}, {"BSHIFT(-1, -70)", "-1"}, {"BAND(7.9, 2)", "2"},
        {"BAND('12', 4)", "4"},
    };
    expectResults(cases);
}

// Several cases join results with & to check them in one row: "533" is the lengths 5, 3 and 3, the
// last because 1.50 has the text 1.5. A closing '|' makes trailing blanks visible. INSTRING with
// step 2 tries positions 1 and 3, finds 'cd' at 3 and gives (3 - 1) / 2 + 1 = 2; with step 3 it
// tries 1 and 4 and misses.
TEST(Functions, Strings) {
    const TextCase cases[] = {
        {"ALL('ab', 5)", "ababa"},
        {"LEN(ALL('-'))", "255"},
        {"ALL('', 3)", ""},
        {"CHR(65) & CHR(192)", "AА"_cp},
        {"VAL('A') & ',' & VAL('я') & ',' & VAL('')"_cp, "65,255,0"},
        {"CLIP('ab  ') & '|'", "ab|"},
        {"INLIST('b', 'a', 'b', 'c')", "2"},
        {"INLIST('d', 'a', 'b')", "0"},
        {"INLIST(2, '1', '2.0')", "2"},
        {"INLIST('b  ', 'b')", "1"},
        {"INSTRING('b', 'abcb')", "2"},
        {"INSTRING('cd', 'abcdef', 2)", "2"},
        {"INSTRING('cd', 'abcdef', 3)", "0"},
        {"INSTRING('b', 'abcb', 1, 3)", "4"},
        {"INSTRING('b', 'abcb', -1)", "4"},
        {"INSTRING('', 'abc')", "0"},
        // Steps and starts past the text's end find nothing instead of overflowing.
        {"INSTRING('b', 'abcb', 9223372036854775807)", "0"},
        {"INSTRING('bc', 'abcb', 1, 9223372036854775807)", "0"},
        {"INSTRING('b', 'abcb', 2, 9223372036854775806)", "0"},
        {"INSTRING('a', 'abcb', -9223372036854775807, 4)", "0"},
        {"INSTRING('b', 'abcb', -9223372036854775807, -9223372036854775807)", "0"},
        {"LEN('abc  ') & LEN(123) & LEN(1.50)", "533"},
        {"LOWER('ABВГЁ') & UPPER('ёжz')"_cp, "abвгёЁЖZ"_cp},
        {"NUMERIC(' 12.5 ') & NUMERIC('12a') & NUMERIC(7) & NUMERIC('')", "1010"},
        {"SUB('abcdef', 2, 3)", "bcd"},
        {"SUB('abcdef', -2, 2)", "ef"},
        {"SUB('abc', 2)", "bc"},
        {"SUB('abc', 0, 2)", "ab"},
        {"SUB('abc', 5, 1)", ""},
        {"SUB('abc', 2, 9)", "bc"},
        {"LEFT('  ab', 5) & '|'", "ab   |"},
        {"LEFT('  ab') & '|'", "ab  |"},
        {"LEFT('abcdef', 3)", "abc"},
        {"RIGHT('ab  ', 5)", "   ab"},
        {"RIGHT('abcdef', 3)", "def"},
    };
    expectResults(cases);
}

// "7-73" is 7, -7 and 3 joined, showing that INT cuts towards zero on both sides. ABS of the
// smallest 64-bit integer gives 9223372036854775808, one more than that type can hold, so the
// result must not stay in it.
TEST(Functions, Mathematics) {
    const TextCase cases[] = {
        {"ABS(-5) & ' ' & ABS(-1.25) & ' ' & ABS(-0.5 * 1.0)", "5 1.25 0.5"},
        {"ABS(-9223372036854775807 - 1)", "9223372036854775808"},
        {"INT(7.9) & INT(-7.9) & INT(7 / 2)", "7-73"},
        {"INRANGE(5, 1, 10) & INRANGE(0, 1, 10) & INRANGE(10, 1, 10)", "101"},
        {"ROUND(2.345, .01)", "2.35"},
        {"ROUND(-2.345, .01)", "-2.35"},
        {"ROUND(1250, 100)", "1300"},
        {"ROUND(2.5, 1)", "3"},
        {"ROUND(10 / 3, 0.001)", "3.333"},
        {"SQRT(16)", "4"},
        {"LOG10(1000)", "3"},
        {"LOGE(1)", "0"},
        {"ROUND(LOGE(10), .0001)", "2.3026"},
        {"RANDOM(5, 5)", "5"},
    };
    expectResults(cases);
    // The result is random, so only its range can be checked, and repeated draws give a value
    // outside it a chance to show. The bounds are passed high first on purpose, as either order is
    // allowed.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(evaluate("INRANGE(RANDOM(6, 1), 1, 6)"), "1");
    }
}

// Real results are rounded before the comparison, since their last digits depend on floating-point
// arithmetic.
TEST(Functions, Trigonometry) {
    const TextCase cases[] = {
        {"SIN(0)", "0"},
        {"COS(0)", "1"},
        {"ROUND(ATAN(1) * 4, .00001)", "3.14159"},
        {"ASIN(1) = ACOS(0)", "1"},
        {"ROUND(SIN(ASIN(0.5)), .001)", "0.5"},
        {"ROUND(TAN(ATAN(2)), .001)", "2"},
    };
    expectResults(cases);
}

// Fixes the current day and time, so that TODAY, CLOCK and the one-argument AGE have results that
// can be written down.
class DateFunctions : public ::testing::Test {
protected:
    void SetUp() override { setClockOverride(dateOf(3, 1, 2026), 10 * 360000 + 1); }
    // The override lives outside the fixture, so it has to be taken back or later tests would run
    // with the fixed clock.
    void TearDown() override { clearClockOverride(); }
};

// Months and days past their end roll over: month 13 of 2025 is January 2026, and February 30,
// 2025 is March 2. A year out of range gives 0. With today at March 1, 2026, someone born on March
// 2, 2000 is still 25, one day short of 26.
TEST_F(DateFunctions, UseTheLanguagesDayNumbers) {
    const TextCase cases[] = {
        {"TODAY() = DATE(3, 1, 2026)", "1"},
        {"DAY(TODAY()) & '.' & MONTH(TODAY()) & '.' & YEAR(TODAY())", "1.3.2026"},
        {"MONTH(DATE(13, 1, 2025)) & ' ' & YEAR(DATE(13, 1, 2025))", "1 2026"},
        {"DATE(1, 1, 1801)", "4"},
        {"DATE(2, 30, 2025) = DATE(3, 2, 2025)", "1"},
        {"DATE(1, 1, 10000)", "0"},
        {"AGE(DATE(3, 2, 2000))", "25"},
        {"AGE(DATE(3, 1, 2000), DATE(3, 1, 2026))", "26"},
        {"CLOCK()", "3600001"},
        {"DAY(0) & MONTH(-5)", "00"},
    };
    expectResults(cases);
    EXPECT_EQ(evaluate("Today()"), std::to_string(dateOf(3, 1, 2026)));
}

// DEFORMAT gives text, so "1234.50" keeps its last zero; adding 1 turns it into a number, and the
// sum reads 1235.5.
TEST(Functions, FormatAndDeformat) {
    const TextCase cases[] = {
        {"FORMAT(-1234.5, '@n-14.2')", "-1,234.50"},
        {"FORMAT(7, 'n04')", "0007"},
        {"FORMAT(DATE(3, 1, 2026), '@d6')", " 1/03/2026"},
        {"FORMAT('abc', '@s5') & '|'", "abc  |"},
        {"FORMAT(1.5, '')", "1.5"},
        {"DEFORMAT('1,234.50', '@n-14.2')", "1234.50"},
        {"DEFORMAT(' 1/03/2026', '@d6') = DATE(3, 1, 2026)", "1"},
        {"DEFORMAT('$1,234.50')", "1234.50"},
        {"DEFORMAT('(5.00)')", "-5.00"},
        {"DEFORMAT('1,234.50') + 1", "1235.5"},
    };
    expectResults(cases);
}

// Covers two stages with one expected outcome: wrong argument counts, such as CHR(), are refused
// by the parser, while a step of 0 or a picture that does not compile fails only when the function
// is called.
TEST(Functions, WrongArgumentsAreBadExpressions) {
    for (const char* t : {"CHR()", "BSHIFT(1)", "INRANGE(1, 2)", "TODAY(1)", "ROUND(1)",
                          "INSTRING('a')", "INSTRING('a', 'b', 0)", "ROUND(1, 0)",
                          "FORMAT(1, '@Q')", "ALL('a', 99999999)", "CHOOSE()"}) {
        EXPECT_EQ(evaluate(t), "") << t;
        // Read right after evaluate, because the next evaluation may change the error state.
        EXPECT_EQ(errorCode(), err::BadExpression) << t;
    }
}

// "BANDS" checks that a name must match in full and not just begin with a known one.
TEST(Functions, BuiltinNamesIgnoreCase) {
    using detail::findBuiltin;
    ASSERT_NE(findBuiltin("band"), nullptr);
    EXPECT_EQ(findBuiltin("Band")->fn, detail::Fn::Band);
    EXPECT_EQ(findBuiltin("log10")->fn, detail::Fn::Log10);
    EXPECT_EQ(findBuiltin("BANDS"), nullptr);
}

}  // namespace
}  // namespace rt
