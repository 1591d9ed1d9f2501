/*
 * Computes, compares and converts expression values of four kinds. Operands that are strings are
 * first read as numbers, then the wider of the two kinds, integer, decimal or real, picks the
 * branch that does the work. An integer result that does not fit int64 is computed again as a
 * decimal, and a real result of two operands must be finite. Failures leave as exceptions, so no
 * function returns an error value except parseNumber, whose nullopt lets compare tell numeric text
 * from other text.
 */
#include "platform/eval/value.h"

#include "platform/text/clip.h"
#include "platform/text/collation.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace rt {

namespace {

using Kind = Value::Kind;
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// A text's number as a decimal (blank or not numeric: 0); parseNumber's integer is the same
// decimal (scale 0).
rt::Decimal textToDecimal(std::string_view text) { return rt::Decimal::parse(text).value_or(rt::Decimal()); }

// The operand as a number; a string is read into tmp.
const Value& asNumber(const Value& v, Value& tmp) {
    // The result refers either to v itself or to tmp, so tmp must live as long as the result is
    // used. Numbers pass through without a copy.
    if (!v.isString()) return v;
    tmp = v.number();
    return tmp;
}

// Integer < Decimal < Real: the kind arithmetic of two numbers is done in.
Kind rank(const Value& a, const Value& b) {
    // Relies on the declaration order of Value::Kind. Both operands must already be numbers, since
    // String has the highest value and would win.
    return static_cast<Kind>(std::max(static_cast<int>(a.kind()), static_cast<int>(b.kind())));
}

// 15 significant digits; a value that would take an exponent is written out in full, with
// the shortest digits that give it back (so a text of a number is always a plain number).
std::string realText(double v) {
    if (v == 0) return "0";
    // Below 1e15 a whole double converts to long long exactly, so no digits are lost here.
    if (std::trunc(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    // %.15g turns to an exponent below 1e-4 or from 15 integer digits on: 1e-7 gives "1e-07" and
    // goes on to the fixed form "0.0000001". Infinity and NaN have no fixed digits and are
    // returned as printed.
    if (!std::strchr(buf, 'e') || !std::isfinite(v)) return buf;
    char full[400];  // the largest double has 309 digits, the smallest 324 decimals with its point
    const auto r = std::to_chars(full, full + sizeof full, v, std::chars_format::fixed);
    return std::string(full, r.ptr);
}

// Takes numbers only and gives exactly -1, 0 or 1; compare relies on this when it swaps the
// operands.
int compareNumbers(const Value& a, const Value& b) {
    switch (rank(a, b)) {
        case Kind::Integer: {
            const std::int64_t x = a.integer(), y = b.integer();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        // An integer is widened to decimal, not to double, so whole numbers above 2^53 keep all
        // their digits in the comparison.
        case Kind::Decimal: {
            const auto c = a.toDecimal() <=> b.toDecimal();
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        default: {
            const double x = a.toReal(), y = b.toReal();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
}

// base^e for e >= 0 when it fits int64.
std::optional<std::int64_t> integerPower(std::int64_t base, std::int64_t e) {
    std::int64_t result = 1;
    // Squares base once per bit of e and multiplies it into result where the bit is set. For 2^10,
    // bits 1 and 3 are set: 4 * 256 = 1024. With e == 0 the result is 1 for any base.
    while (e > 0) {
        if (e & 1) {
            if (__builtin_mul_overflow(result, base, &result)) return std::nullopt;
        }
        e >>= 1;
        // The square after the last bit is skipped because nothing uses it. 2^32 ends with base at
        // 2^32, whose square overflows although the result fits.
        if (e > 0 && __builtin_mul_overflow(base, base, &base)) return std::nullopt;
    }
    return result;
}

}  // namespace

double checkedReal(double v) {
    // Catches NaN as well as both infinities, so overflow such as 1e300 * 1e300 ends in an error
    // and not in a value.
    if (!std::isfinite(v)) throw ValueError("real result is not a finite number");
    return v;
}

std::optional<Value> parseNumber(std::string_view text) {
    const std::optional<rt::Decimal> d = rt::Decimal::parse(text);
    if (!d) return std::nullopt;
    // The mantissa is wider than int64, so the range is tested before the cast.
    // "99999999999999999999" has scale 0 but is out of range and stays a decimal.
    if (d->scale() == 0 && d->mantissa() >= kMin &&
        d->mantissa() <= std::numeric_limits<std::int64_t>::max())
        return Value(static_cast<std::int64_t>(d->mantissa()));
    return Value(*d);
}

bool Value::truth() const {
    switch (kind()) {
        case Kind::Integer:
            return integer() != 0;
        case Kind::Decimal:
            return !decimal().isZero();
        case Kind::Real:
            return real() != 0;
        case Kind::String:
            // The text is not read as a number here: "0" is true, while number() of it is false.
            return !isBlank(string());
    }
    return false;
}

Value Value::number() const {
    if (!isString()) return *this;
    if (std::optional<Value> n = parseNumber(string())) return std::move(*n);
    return Value();
}

std::string Value::text() const {
    switch (kind()) {
        case Kind::Integer:
            return std::to_string(integer());
        case Kind::Decimal:
            // Trimming affects only the text; the value keeps its scale.
            return decimal().trimmed().toString();
        case Kind::Real:
            return realText(real());
        case Kind::String:
            return string();
    }
    return {};
}

rt::Decimal Value::toDecimal() const {
    switch (kind()) {
        case Kind::Integer:
            return rt::Decimal(integer());
        case Kind::Decimal:
            return decimal();
        case Kind::Real:
            return rt::Decimal::fromDouble(real());
        case Kind::String:
            return textToDecimal(string());
    }
    return {};
}

double Value::toReal() const {
    switch (kind()) {
        case Kind::Integer:
            return static_cast<double>(integer());
        case Kind::Decimal:
            return decimal().toDouble();
        case Kind::Real:
            return real();
        case Kind::String:
            // number() never returns a string, so this recursion goes one level deep.
            return number().toReal();
    }
    return 0;
}

std::int64_t Value::toInt64() const {
    switch (kind()) {
        case Kind::Integer:
            return integer();
        case Kind::Decimal:
            return decimal().toInt64();
        case Kind::Real: {
            const double t = std::trunc(real());
            // Written as a negated range so that NaN fails too. -2^63 is allowed and 2^63 is not,
            // because the cast is undefined outside int64 and its maximum has no exact double.
            if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
                throw ValueError("real value outside the whole-number range");
            return static_cast<std::int64_t>(t);
        }
        case Kind::String:
            return number().toInt64();
    }
    return 0;
}

namespace {

// +, - and *: integers stay integers unless the result overflows, then decimals; a real
// operand makes the result real.
template <class IntOp, class DecOp>
Value arithmetic(const Value& a, const Value& b, IntOp overflowingIntOp, DecOp op) {
    // These hold the numbers read from string operands; x and y may refer to them.
    Value ta, tb;
    const Value& x = asNumber(a, ta);
    const Value& y = asNumber(b, tb);
    switch (rank(x, y)) {
        case Kind::Integer: {
            std::int64_t r;
            // The integer operation returns true on overflow, and then r is unusable. The original
            // operands are widened and op runs again: the int64 maximum plus 1 gives the decimal
            // 9223372036854775808.
            if (!overflowingIntOp(x.integer(), y.integer(), &r)) return r;
            return op(rt::Decimal(x.integer()), rt::Decimal(y.integer()));
        }
        case Kind::Decimal:
            return op(x.toDecimal(), y.toDecimal());
        default:
            // The same generic op serves decimals and doubles; only doubles can become infinite
            // without throwing, hence the check.
            return checkedReal(op(x.toReal(), y.toReal()));
    }
}

}  // namespace

Value add(const Value& a, const Value& b) {
    return arithmetic(
        a, b,
        [](std::int64_t x, std::int64_t y, std::int64_t* r) {
            return __builtin_add_overflow(x, y, r);
        },
        [](const auto& x, const auto& y) { return x + y; });
}

Value subtract(const Value& a, const Value& b) {
    return arithmetic(
        a, b,
        [](std::int64_t x, std::int64_t y, std::int64_t* r) {
            return __builtin_sub_overflow(x, y, r);
        },
        [](const auto& x, const auto& y) { return x - y; });
}

Value multiply(const Value& a, const Value& b) {
    return arithmetic(
        a, b,
        [](std::int64_t x, std::int64_t y, std::int64_t* r) {
            return __builtin_mul_overflow(x, y, r);
        },
        [](const auto& x, const auto& y) { return x * y; });
}

Value divide(const Value& a, const Value& b) {
    Value ta, tb;
    const Value& x = asNumber(a, ta);
    const Value& y = asNumber(b, tb);
    // Tested on the number and not on the original operand: the text "0.00" is true as a string
    // but zero as a divisor.
    if (!y.truth()) throw ValueError("division by zero");
    if (rank(x, y) == Kind::Real) return checkedReal(x.toReal() / y.toReal());
    // Two integers also come here, so 7 / 2 is 3.5 and 6 / 3 is the decimal 2.
    return x.toDecimal() / y.toDecimal();
}

Value modulo(const Value& a, const Value& b) {
    Value ta, tb;
    const Value& x = asNumber(a, ta);
    const Value& y = asNumber(b, tb);
    if (!y.truth()) throw ValueError("modulo by zero");
    switch (rank(x, y)) {
        case Kind::Integer:
            if (y.integer() == -1) return std::int64_t{0};  // kMin % -1 would trap
            return x.integer() % y.integer();
        case Kind::Decimal:
            return x.toDecimal() % y.toDecimal();
        default:
            return checkedReal(std::fmod(x.toReal(), y.toReal()));
    }
}

Value exponentiate(const Value& base, const Value& exponent) {
    Value ta, tb;
    const Value& x = asNumber(base, ta);
    const Value& y = asNumber(exponent, tb);
    switch (rank(x, y)) {
        case Kind::Integer:
            // A negative exponent or an overflow drops to the decimal case: 2^-2 gives 0.25 and
            // 2^64 gives 18446744073709551616.
            if (y.integer() >= 0) {
                if (std::optional<std::int64_t> r = integerPower(x.integer(), y.integer()))
                    return *r;
            }
            [[fallthrough]];
        case Kind::Decimal: {
            const rt::Decimal d = x.toDecimal(), e = y.toDecimal();
            if (d.isZero() && e.sign() < 0) throw ValueError("zero to a negative power");
            // Cutting the exponent to no decimals changes it only when it has a fraction, so -2 to
            // the power 3.0 is allowed and -8 to the power 0.5 is not.
            if (d.sign() < 0 && e.truncated(0) != e)
                throw ValueError("negative base with a fractional exponent");
            return rt::power(d, e);
        }
        default: {
            const double r = std::pow(x.toReal(), y.toReal());
            // NaN is tested first to give the domain its own message; an infinite result, as from
            // 0.0 to the power -1, is left to checkedReal.
            if (std::isnan(r)) throw ValueError("power outside its domain");
            return checkedReal(r);
        }
    }
}

Value negate(const Value& a) {
    Value t;
    const Value& x = asNumber(a, t);
    switch (x.kind()) {
        case Kind::Integer:
            // The int64 minimum has no positive counterpart in int64, so it is negated as a
            // decimal.
            if (x.integer() == kMin) return -rt::Decimal(kMin);
            return -x.integer();
        case Kind::Decimal:
            return -x.decimal();
        default:
            return -x.real();
    }
}

// a is taken by value so that a caller can move a string in and have its buffer extended, which
// saves copying when texts are joined in a chain.
Value concat(Value a, const Value& b) {
    std::string s = a.isString() ? std::move(std::get<std::string>(a.v_)) : a.text();
    // bt keeps the text of a number alive for r; a string b is referred to directly and not
    // copied.
    const std::string bt = b.isString() ? std::string() : b.text();
    const std::string& r = b.isString() ? b.string() : bt;
    // Compares with the room left instead of adding the sizes. The min keeps the subtraction from
    // wrapping when s is already over the limit.
    if (r.size() > kMaxTextLength - std::min(s.size(), kMaxTextLength))
        throw ValueError("text longer than the longest a value holds");
    s += r;
    return s;
}

int compare(const Value& a, const Value& b) {
    const bool sa = a.isString(), sb = b.isString();
    if (sa && sb) {
        const int c = compareText(a.string(), b.string());
        return (c > 0) - (c < 0);
    }
    if (!sa && !sb) return compareNumbers(a, b);
    const Value& s = sa ? a : b;
    const Value& n = sa ? b : a;
    // c orders the number against the string, whichever side each came from, and the last line
    // turns the sign when the string was a. For "A" against 10, the texts "10" and "A" give -1, so
    // the result is 1.
    int c;
    if (std::optional<Value> sn = parseNumber(s.string()))
        c = compareNumbers(n, *sn);
    else
        c = compareText(n.text(), s.string());
    c = (c > 0) - (c < 0);
    return sa ? -c : c;
}

}  // namespace rt
