/*
 * Checks text expressions through two entries: evaluate(), which returns the result as text and,
 * on failure, a blank with the reason in the error state, and Expression::compile(), whose result
 * can be evaluated repeatedly. Tests of plain values hand tables of expression and expected text
 * to expectResults. Tests that use names open a BindScope, bind, and only then compile, because
 * names are resolved at compile time while the values behind them are read at evaluation.
 * errorCode() has to be read straight after the evaluation it belongs to, since the next one
 * replaces it.
 */
#include "platform/eval/expression.h"

#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/errors/error_texts.h"
#include "platform/eval/bind_scope.h"
#include "platform/eval/expression_shape.h"
#include "platform/numeric/types.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"

#include "platform/eval/value_print.h"

#include "platform/eval/eval_test_cases.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace rt {
namespace {

using testing::TextCase;
using testing::expectResults;

// A wrong grouping changes the result: 2 ^ 3 ^ 2 is 512 only when grouped from the right (from the
// left it is 64), and -2 ^ 2 is 4 because the sign binds before the power. OR and XOR share one
// level and run left to right, so 1 OR 1 XOR 1 is (1 OR 1) XOR 1 = 0. AND binds tighter than both.
TEST(Expression, Precedence) {
    const TextCase cases[] = {
        {"1 + 2 * 3", "7"},    {"(1 + 2) * 3", "9"},  {"10 - 4 - 3", "3"},    {"2 * 3 % 4", "2"},
        {"2 + 7 % 4", "5"},    {"2 ^ 3 ^ 2", "512"},  {"-2 ^ 2", "4"},        {"2 ^ -1", "0.5"},
        {"2 * 3 ^ 2", "18"},   {"1 + 2 & 3", "33"},   {"1 & 2 = 12", "1"},    {"1 < 2 = 1", "1"},
        {"NOT 1 = 2", "1"},    {"~0 AND 0", "0"},     {"1 OR 0 AND 0", "1"},  {"0 AND 1 OR 1", "1"},
        {"1 XOR 1 OR 1", "1"}, {"1 OR 1 XOR 1", "0"}, {"1 XOR 1 AND 0", "1"}, {"2 = ~0", "0"},
    };
    expectResults(cases);
}

// Two texts compare as texts, a number and a text as numbers: '10' > '9' is 0 but 10 > '9' is 1.
// Trailing blanks do not count. 'a' < 'B' holds although the bytes are 97 and 66, so the order is
// not plain byte order. In 3 = 3 & '' the join runs first and leaves 3 = '3'.
TEST(Expression, ComparisonOperators) {
    const TextCase cases[] = {
        {"1 = 1", "1"},     {"1 <> 1", "0"},           {"1 ~= 2", "1"},     {"1 < 2", "1"},
        {"2 > 1", "1"},     {"2 <= 2", "1"},           {"1 >= 2", "0"},     {"2 ~< 1", "1"},
        {"2 ~> 1", "0"},    {"'abc' = 'abc   '", "1"}, {"'10' > '9'", "0"}, {"10 > '9'", "1"},
        {"'a' < 'B'", "1"}, {"3 = 3 & ''", "1"},
    };
    expectResults(cases);
}

// Fractions are exact decimals, so 0.1 + 0.2 equals 0.3, which binary doubles would miss. An
// integer sum past int64 widens instead of wrapping, trailing zeros are dropped from the result,
// and a text that is not a number counts as 0 in arithmetic.
TEST(Expression, ValueKinds) {
    const TextCase cases[] = {
        {"0.1 + 0.2", "0.3"},
        {"0.1 + 0.2 = 0.3", "1"},
        {"7 / 2", "3.5"},
        {"10 / 4 * 2", "5"},
        {"1.50 + 1", "2.5"},
        {"19.99 * 3", "59.97"},
        {"9223372036854775807 + 1", "9223372036854775808"},
        {"2 * '3'", "6"},
        {"'a' & 1 + 1", "a2"},
        {"-'5'", "-5"},
        {"+'x'", "0"},
        {"'It''s'", "It's"},
        {"SQRT(2) > 1.414", "1"},
    };
    expectResults(cases);
}

// Positions start at 1 and both ends of a slice are included. Bounds outside the text are cut to
// it ([0:2] gives the first two characters), and a reversed slice or a position past the end gives
// a blank. A number is subscripted through its text: 12 * 3 is 36, whose first character is 3.
TEST(Expression, TextSubscripts) {
    const TextCase cases[] = {
        {"'abc'[2]", "b"},  {"'abcdef'[2:4]", "bcd"}, {"'abc'[5]", ""},        {"'abc'[0:2]", "ab"},
        {"'abc'[3:1]", ""}, {"'abc'[2:9]", "bc"},     {"UPPER('ab')[2]", "B"}, {"(12 * 3)[1]", "3"},
    };
    expectResults(cases);
}

// The Cyrillic row needs case folding for the argument as well as the function name. CHOOSE with a
// selector of 0 takes the last value.
TEST(Expression, KeywordsAndFunctionsIgnoreCase) {
    const TextCase cases[] = {
        {"1 and 1", "1"}, {"1 AnD 0", "0"},    {"0 oR 1", "1"},           {"not 0", "1"},
        {"1 xor 0", "1"}, {"upper('a')", "A"}, {"Upper('я')"_cp, "Я"_cp}, {"cHoOsE(0, 1, 2)", "2"},
    };
    expectResults(cases);
}

// The division by zero is the probe: had the undecided operand been evaluated, the result would be
// blank. CHOOSE likewise evaluates only the value it picks.
TEST(Expression, RightSideOnlyWhenItDecides) {
    const TextCase cases[] = {
        {"0 AND 1 / 0", "0"},
        {"1 OR 1 / 0", "1"},
        {"CHOOSE(1 = 1, 5, 1 / 0)", "5"},
        {"CHOOSE(3, 1 / 0, 1 / 0, 'c')", "c"},
    };
    expectResults(cases);
}

TEST(Expression, ErrorsLeaveBlankAndCode) {
    const struct {
        std::string_view text;
        // Syntax and arithmetic failures share BadExpression; a name or function that cannot be
        // found gives UnknownVariable.
        int code;
    } cases[] = {
        {"", err::BadExpression},
        {"   ", err::BadExpression},
        {"1 +", err::BadExpression},
        {"(1", err::BadExpression},
        {"1)", err::BadExpression},
        {"1 2", err::BadExpression},
        {"'open", err::BadExpression},
        {"a # b", err::BadExpression},
        {"UPPER()", err::BadExpression},
        {"UPPER(1, 2)", err::BadExpression},
        {"1 / 0", err::BadExpression},
        {"5 % 0", err::BadExpression},
        {"1.5 / (2 - 2)", err::BadExpression},
        {"SQRT(-1)", err::BadExpression},
        {"LOGE(0)", err::BadExpression},
        {"ACOS(2)", err::BadExpression},
        {"9 ^ 99999", err::BadExpression},
        {"1234567890123456789012345678901234", err::BadExpression},
        {"NoSuchName", err::UnknownVariable},
        {"1 + NoSuchName", err::UnknownVariable},
        {"NoSuch(1)", err::UnknownVariable},
        {"Сумма"_cp, err::UnknownVariable},
    };
    for (const auto& c : cases) {
        // A different code is planted before each case, so a code left over from the previous one
        // cannot pass for the expected result.
        setError(err::NoFile);
        EXPECT_EQ(evaluate(c.text), "") << c.text;
        EXPECT_EQ(errorCode(), c.code) << c.text;
    }
    // A successful evaluation also has to clear the code that the last failing case left behind.
    evaluate("1");
    EXPECT_EQ(errorCode(), 0);
}

TEST(Expression, ErrorTextsAreTheRuntimes) {
    setRussianErrorTexts();
    evaluate("1 / 0");
    EXPECT_EQ(errorText(), "Неверное выражение"_cp);
    evaluate("Nothing");
    EXPECT_EQ(errorText(), "Не найдена переменная"_cp);
    // The language is not tied to an object of this test, so it is switched back for the tests
    // that run after it.
    setEnglishErrorTexts();
}

// Recursion can grow through brackets, through repeated signs and through a long chain without any
// nesting in its text, so each has its own case. Twenty brackets must still be accepted, which
// keeps the limit from being set too low.
TEST(Expression, NestingTooDeepIsAnErrorNotACrash) {
    const std::string deep = std::string(1000, '(') + "1" + std::string(1000, ')');
    const std::string minus = std::string(100000, '-') + "1";
    std::string chain = "1";
    for (int i = 0; i < 2000; ++i) chain += "+1";
    for (const std::string& t : {deep, minus, chain}) {
        EXPECT_EQ(evaluate(t), "");
        EXPECT_EQ(errorCode(), err::BadExpression);
    }
    EXPECT_EQ(evaluate(std::string(20, '(') + "1" + std::string(20, ')')), "1");
}

// The deepest text of each shape that still compiles: n copies of open, "1", n of close.
std::string deepestAccepted(std::string_view open, std::string_view close) {
    // Stays empty if even one copy is refused. The loop has no bound of its own: it ends only
    // because compile refuses a text once it is deep enough.
    std::string best;
    for (int n = 1;; ++n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += open;
        t += "1";
        for (int i = 0; i < n; ++i) t += close;
        if (!Expression::compile(t).valid()) return best;
        best = std::move(t);
    }
}

// Program threads have fixed 512 KiB stacks: whatever compiles must evaluate there, in the
// sanitizer build too.
TEST(Expression, DeepestAcceptedTextsEvaluateOnAProgramThread) {
    // Each pair repeats a different path through the grammar. The long one passes through the
    // operator levels from OR down to the sign before it opens the next bracket, so it uses the
    // most levels per repetition.
    const std::pair<std::string_view, std::string_view> shapes[] = {
        {"1+", ""},
        {"1&", ""},
        {"0 OR ", ""},
        {"-(", ")"},
        {"1+(", ")"},
        {"ABS(", ")"},
        {"0 OR 1 AND NOT 0 = 1 & 1 + 1 * 1 ^ -(", ")"},
        {"'ab'[", "]"},
    };
    std::vector<std::string> texts;
    for (const auto& [open, close] : shapes) texts.push_back(deepestAccepted(open, close));
    // 129 ones joined by 128 plus signs, so the expected sum is 129.
    std::string chain129 = "1";
    for (int i = 1; i < 129; ++i) chain129 += "+1";

    std::vector<std::string> results;
    std::vector<int> codes;
    rt::runScheduler([&] {
        EXPECT_EQ(evaluate(chain129), "129");
        for (const std::string& t : texts) {
            results.push_back(evaluate(t));
            // Read inside the loop, before the next evaluate replaces the code; the vector is
            // checked once the scheduler has returned.
            codes.push_back(errorCode());
        }
    });
    // Stops here on a size mismatch, because the loop below indexes codes by the positions of
    // texts.
    ASSERT_EQ(codes.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Guards against an empty pass: a limit that refused nearly everything would leave short
        // texts that evaluate easily.
        EXPECT_GT(texts[i].size(), 60u) << texts[i];
        EXPECT_EQ(codes[i], 0) << texts[i];
    }
}

TEST(Expression, JoinedTextsHaveALengthCap) {
    // Builds LEN over n joined pieces of 1048576 characters, the longest text ALL will build.
    // Sixteen pieces make 16777216 characters, which is still accepted; the seventeenth goes over
    // the cap.
    const auto joins = [](int n) {
        std::string t = "LEN(ALL('x', 1048576)";
        for (int i = 1; i < n; ++i) t += " & ALL('x', 1048576)";
        return t + ")";
    };
    EXPECT_EQ(evaluate(joins(16)), "16777216");
    EXPECT_EQ(errorCode(), 0);
    for (int n : {17, 120}) {
        EXPECT_EQ(evaluate(joins(n)), "") << n;
        EXPECT_EQ(errorCode(), err::BadExpression) << n;
    }
}

TEST(Expression, CompileReportsCodeAndOffset) {
    CompileError e;
    const Expression x = Expression::compile("1 + Unknown", &e);
    EXPECT_FALSE(x.valid());
    EXPECT_EQ(e.code, err::UnknownVariable);
    // Offsets count from 0, so the four characters of "1 + " put the unknown name at 4.
    EXPECT_EQ(e.offset, 4u);
    int code = 0;
    EXPECT_FALSE(x.evaluate(&code));
    // A failed compile keeps its code in the expression and returns it on evaluation. A
    // default-constructed expression has no such code and reports BadExpression.
    EXPECT_EQ(code, err::UnknownVariable);

    EXPECT_EQ(Expression().evaluate(&code), std::nullopt);
    EXPECT_EQ(code, err::BadExpression);

    const Expression ok = Expression::compile("2 * 3", &e);
    // The same CompileError still holds the earlier failure, so this also shows that a successful
    // compile resets it.
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(ok.evaluate(&code), Value(6));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ok.test());
}

TEST(Expression, BoundFunctions) {
    BindScope scope;
    bindFunction("Сумма_строкой"_cp, [](std::span<const Value> a) {
        return Value(a[0].text() + std::string(" руб."_cp));
    });
    // Takes the name of a built-in, and the bound function wins.
    bindFunction("UPPER", [](std::span<const Value>) { return Value("mine"); });
    bindFunction("FAILS", [](std::span<const Value>) -> Value { throw ValueError("no"); });
    // An exception of a type other than ValueError must not escape evaluate either; both end as a
    // blank and BadExpression.
    bindFunction("THROWS", [](std::span<const Value>) -> Value { throw std::runtime_error("x"); });
    bindFunction("COUNT", [](std::span<const Value> a) { return Value(std::int64_t(a.size())); });

    EXPECT_EQ(evaluate("СУММА_СТРОКОЙ(12.50)"_cp), "12.5 руб."_cp);
    EXPECT_EQ(evaluate("upper('a')"), "mine");
    // Neither zero nor six arguments are refused for a bound function. The two results are texts,
    // so adding them gives "06".
    EXPECT_EQ(evaluate("COUNT()") + evaluate("COUNT(1,2,3,4,5,6)"), "06");
    for (const char* t : {"FAILS()", "THROWS()"}) {
        EXPECT_EQ(evaluate(t), "");
        EXPECT_EQ(errorCode(), err::BadExpression);
    }
}

TEST(Expression, NamesResolvedAtCompileReadLiveValues) {
    BindScope scope;
    Long n = 1;
    String<10> name = "abc";
    Array1<Long, 3> ost{{1, 2, 3}};
    bindVariable("N", &n);
    bindVariable("Name", &name);
    bindVariable("Ost", &ost);
    // With N = 1 the sum is 100 + Ost[2] = 102, the slice of "abc" is "bc", and LEN sees the full
    // ten characters of the padded String, giving "102bc10".
    const Expression x = Expression::compile("N * 100 + Ost[N + 1] & CLIP(Name)[2:3] & LEN(Name)");
    ASSERT_TRUE(x.valid());
    EXPECT_EQ(x.evaluate()->text(), "102bc10");
    // No recompile follows: 200 + Ost[3] = 207 shows that the index, the element and the text are
    // all read again.
    n = 2;
    name = "xyz";
    ost[3] = 7;
    EXPECT_EQ(x.evaluate()->text(), "207yz10");

    int code = 0;
    n = 3;  // Ost[4] is outside the array
    EXPECT_FALSE(x.evaluate(&code));
    EXPECT_EQ(code, err::BadExpression);

    EXPECT_EQ(Expression::compile("Ost + 1").valid(), false);  // an array needs its index
}

// A reader may take a sole name's text in place of evaluating: the same bytes, read live.
TEST(Expression, SoleTextVariableReadInPlace) {
    BindScope scope;
    String<6> fixed = "ab";
    CString<6> zeroEnded = "cd";
    std::string plain = "ef ";
    Long n = 5;
    Array1<Long, 3> ost{{1, 2, 3}};
    bindVariable("Fixed", &fixed);
    bindVariable("ZeroEnded", &zeroEnded);
    bindVariable("Plain", &plain);
    bindVariable("N", &n);
    bindVariable("Ost", &ost);
    // Surrounding blanks and brackets do not stop a name from being the sole one.
    for (const char* name : {"Fixed", " Fixed ", "(Fixed)", "ZeroEnded", "Plain"}) {
        const Expression x = Expression::compile(name);
        const VarRef* v = ExpressionShape(x).soleVariable();
        ASSERT_NE(v, nullptr) << name;
        ASSERT_TRUE(v->text()) << name;
        EXPECT_EQ(std::string(*v->text()), x.evaluate()->text()) << name;
    }
    const Expression fixedName = Expression::compile("Fixed");
    const VarRef* v = ExpressionShape(fixedName).soleVariable();
    // The fixed string is seen with its padding to six characters, as evaluation would return it.
    EXPECT_EQ(*v->text(), "ab    ");
    fixed = "xyz";
    EXPECT_EQ(*v->text(), "xyz   ");

    const Expression numberName = Expression::compile("N");
    const VarRef* number = ExpressionShape(numberName).soleVariable();
    ASSERT_NE(number, nullptr);
    EXPECT_FALSE(number->text());  // not a text: evaluate it
    // Any operator, subscript, quote or function call around the name means there is a value to
    // compute, so no variable is offered.
    for (const char* notSole : {"Plain & ''", "Ost[2]", "'Plain'", "CLIP(Plain)"})
        EXPECT_EQ(ExpressionShape(Expression::compile(notSole)).soleVariable(), nullptr) << notSole;
}

// A colon may be part of a name, so S[i:j] can mean a slice or one index called i:j. While that
// name is unbound it is the slice 2 to 4; once bound to 6 it selects the sixth character.
TEST(Expression, SliceWithNamesAgainstTheColon) {
    BindScope scope;
    Long i = 2, j = 4;
    std::string s = "abcdef";
    bindVariable("i", &i);
    bindVariable("j", &j);
    bindVariable("S", &s);
    const TextCase cases[] = {
        {"S[i:j]", "bcd"}, {"S[i : j]", "bcd"}, {"S[2:j]", "bcd"}, {"S[i:3]", "bc"}};
    expectResults(cases);
    Long both = 6;
    bindVariable("i:j", &both);  // a bound name with the colon wins
    EXPECT_EQ(evaluate("S[i:j]"), "f");
}

}  // namespace
}  // namespace rt
