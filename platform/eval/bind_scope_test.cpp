/*
 * Tests scope nesting, name matching and thread separation of bindings, then how VarRef reads the
 * supported field types and arrays. Variables are bound by address, so the tests change them
 * afterwards to show that reads are live. One test compiles an expression and evaluates it after
 * its scope has closed.
 */
#include "platform/eval/bind_scope.h"

#include "platform/eval/expression.h"
#include "platform/numeric/types.h"
#include "platform/text/cp1251.h"
#include "platform/thread/per_thread.h"

#include "platform/eval/value_print.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// The parse result is dereferenced without a check, so the text must be a valid decimal.
Value D(const char* text) {
    return *Decimal::parse(text);
}

// A missing name yields a marker value, so a failed lookup shows as a plain mismatch instead of
// reading an empty optional.
Value valueOf(std::string_view name) {
    const std::optional<BoundVariable> b = findVariable(name);
    return b ? b->var.read() : Value("<unbound>");
}

TEST(BindScope, InnerHidesOuterAndClosingUnbinds) {
    BindScope outer;
    Long a = 1, b = 2;
    bindVariable("X", &a);
    {
        BindScope inner;
        bindVariable("X", &b);
        EXPECT_EQ(valueOf("X"), Value(2));
        // Counts outer and inner; the base scope is left out.
        EXPECT_EQ(openBindScopes(), 2u);
    }
    EXPECT_EQ(valueOf("X"), Value(1));
    EXPECT_EQ(openBindScopes(), 1u);
}

TEST(BindScope, NamesIgnoreCaseAndBlanks) {
    BindScope scope;
    Long id = 7, total = 8, sum = 9;
    bindVariable("ACLI:ID", &id);
    bindVariable("REPORT::Total", &total);
    bindVariable(" Сумма_Строкой  "_cp, &sum);
    EXPECT_EQ(valueOf("acli:id"), Value(7));
    EXPECT_EQ(valueOf("report::TOTAL"), Value(8));
    EXPECT_EQ(valueOf("СУММА_строкой"_cp), Value(9));
    // One colon instead of two makes a different name; only case and outer blanks are ignored.
    EXPECT_EQ(valueOf("REPORT:Total"), Value("<unbound>"));
}

TEST(BindScope, VariablesAndFunctionsAreSeparate) {
    BindScope scope;
    Long v = 3;
    bindVariable("F", &v);
    bindFunction("F", [](std::span<const Value> args) { return Value(std::int64_t(args.size())); });
    EXPECT_EQ(valueOf("f"), Value(3));
    ASSERT_NE(findFunction("f"), nullptr);
    EXPECT_TRUE(unbind("F"));
    EXPECT_FALSE(findVariable("F"));
    EXPECT_NE(findFunction("F"), nullptr);
    // The function F is still bound here, so false shows that unbind() looks at variables alone.
    EXPECT_FALSE(unbind("F"));
}

TEST(BindScope, UnbindRemovesInnermostOnly) {
    BindScope outer;
    Long a = 1, b = 2;
    bindVariable("X", &a);
    BindScope inner;
    bindVariable("X", &b);
    // Removes the binding in inner; the outer one, hidden until now, is found again.
    EXPECT_TRUE(unbind("x"));
    EXPECT_EQ(valueOf("X"), Value(1));
}

TEST(BindScope, EachThreadContextHasItsOwnScopes) {
    BindScope mine;
    Long a = 1, b = 2;
    bindVariable("X", &a);
    ThreadContext other;
    ThreadContext* previous = ThreadContext::makeCurrent(&other);
    // The new context starts with an empty base scope, so X from the first context is not visible.
    EXPECT_FALSE(findVariable("X"));
    {
        BindScope theirs;
        bindVariable("X", &b);
        EXPECT_EQ(valueOf("X"), Value(2));
    }
    // theirs has closed by now, and the first context must be current again to find its own X.
    ThreadContext::makeCurrent(previous);
    EXPECT_EQ(valueOf("X"), Value(1));
}

TEST(BindScope, CompiledExpressionOutlivesItsScope) {
    Long v = 5;
    Expression e;
    {
        BindScope scope;
        bindVariable("V", &v);
        // Captures v by reference, so the getter sees later changes; v is declared outside the
        // scope because the expression still reads it after the scope closes.
        bindGetter("G", [&v] { return Value(v * 10); });
        bindFunction("TWICE", [](std::span<const Value> a) { return multiply(a[0], 2); });
        e = Expression::compile("V + G + TWICE(1)");
    }
    EXPECT_FALSE(findVariable("G"));
    // Changed after compilation: V reads 6, G computes 60 and TWICE(1) adds 2, giving 68 instead
    // of the 57 that the old value would give.
    v = 6;
    EXPECT_EQ(e.evaluate(), Value(6 + 60 + 2));
}

// Several values are chosen to expose a wrong width or sign: 4000000000 does not fit a signed
// 32-bit integer, 200 does not fit a signed byte, and 1LL << 40 needs more than 32 bits.
struct AllKinds {
    Long l = -5;
    ULong ul = 4000000000u;
    Short s = -300;
    Byte b = 200;
    std::int64_t i64 = 1LL << 40;
    Real r = 2.5;
    String<6> str = "ab";
    CString<6> cstr = "cd";
    DecimalField<9, 2> money;
    DecimalField<25, 4> big;
    Decimal dec = *Decimal::parse("1.125");
    std::string text = "xyz";
    Array1<Long, 3> arr{{10, 20, 30}};
    String<2> names[2] = {"p", "qq"};
};

TEST(VarRef, ReadsEveryKindOfField) {
    AllKinds k;
    k.money = *Decimal::parse("12.50");
    k.big = *Decimal::parse("-123456789012345678901.5");
    // The expected values include the field's form: String<6> reads padded with blanks to six
    // characters while CString<6> does not, and big reads with its four decimals, so .5 becomes
    // .5000.
    const struct {
        VarRef ref;
        Value expected;
    } cases[] = {
        {&k.l, -5},
        {&k.ul, 4000000000LL},
        {&k.s, -300},
        {&k.b, 200},
        {&k.i64, 1LL << 40},
        {&k.r, 2.5},
        {&k.str, "ab    "},
        {&k.cstr, "cd"},
        {&k.money, D("12.50")},
        {&k.big, D("-123456789012345678901.5000")},
        {&k.dec, D("1.125")},
        {&k.text, "xyz"},
    };
    for (const auto& c : cases) {
        // Text fields count as single values, not as arrays of characters.
        EXPECT_FALSE(c.ref.isArray());
        EXPECT_EQ(c.ref.read(), c.expected) << c.expected.text();
    }
}

TEST(VarRef, ArraysAreOneBasedAndLive) {
    AllKinds k;
    const VarRef arr(&k.arr), names(&k.names);
    ASSERT_TRUE(arr.isArray());
    EXPECT_EQ(arr.count(), 3u);
    EXPECT_EQ(arr.readElement(1), Value(10));
    EXPECT_EQ(arr.readElement(3), Value(30));
    // Array1 is indexed from 1 as well, so this changes the third element, and the existing
    // reference must show it.
    k.arr[3] = 31;
    EXPECT_EQ(arr.readElement(3), Value(31));
    EXPECT_EQ(names.count(), 2u);
    // A built-in array is also read from 1 through the reference: element 2 is names[1] in C++
    // terms.
    EXPECT_EQ(names.readElement(2), Value("qq"));
}

}  // namespace
}  // namespace rt
