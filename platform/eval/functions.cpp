/*
 * Finds built-in functions by name and computes them from arguments that are already evaluated.
 * findBuiltin returns a table entry with the function's code and its argument limits; callBuiltin
 * switches on that code and either computes the result, calls a helper or passes the call on to
 * the picture and date functions. Argument counts are not checked again here, so a caller must
 * apply the limits first. Input without a result is reported by throwing ValueError, and the only
 * state kept between calls is a random engine per thread.
 */
#include "platform/eval/functions.h"

#include "platform/text/charcase.h"
#include "platform/text/clip.h"
#include "platform/thread/per_thread.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace rt::detail {

namespace {

using Kind = Value::Kind;

// Each entry holds the function, its least and its greatest number of arguments; kMany marks a
// list of open length. callBuiltin relies on the least number: it reads args[0] and further
// required arguments without looking at the size.
constexpr BuiltinInfo kBuiltins[] = {
    {Fn::Choose, 1, kMany}, {Fn::Band, 2, kMany}, {Fn::Bor, 2, kMany},    {Fn::Bxor, 2, kMany},
    {Fn::Bshift, 2, 2},     {Fn::All, 1, 2},      {Fn::Chr, 1, 1},        {Fn::Clip, 1, 1},
    {Fn::Deformat, 1, 2},   {Fn::Format, 2, 2},   {Fn::Inlist, 2, kMany}, {Fn::Instring, 2, 4},
    {Fn::Len, 1, 1},        {Fn::Lower, 1, 1},    {Fn::Numeric, 1, 1},    {Fn::Sub, 2, 3},
    {Fn::Upper, 1, 1},      {Fn::Val, 1, 1},      {Fn::Left, 1, 2},       {Fn::Right, 1, 2},
    {Fn::Abs, 1, 1},        {Fn::Inrange, 3, 3},  {Fn::Int, 1, 1},        {Fn::Loge, 1, 1},
    {Fn::Log10, 1, 1},      {Fn::Random, 2, 2},   {Fn::Round, 2, 2},      {Fn::Sqrt, 1, 1},
    {Fn::Sin, 1, 1},        {Fn::Cos, 1, 1},      {Fn::Tan, 1, 1},        {Fn::Asin, 1, 1},
    {Fn::Acos, 1, 1},       {Fn::Atan, 1, 1},     {Fn::Today, 0, 0},      {Fn::Clock, 0, 0},
    {Fn::Date, 3, 3},       {Fn::Day, 1, 1},      {Fn::Month, 1, 1},      {Fn::Year, 1, 1},
    {Fn::Age, 1, 2},
};

// Same order as Fn.
constexpr std::string_view kNames[] = {
    "CHOOSE", "BAND",   "BOR",      "BXOR",    "BSHIFT", "ALL",     "CHR",   "CLIP",   "DEFORMAT",
    "FORMAT", "INLIST", "INSTRING", "LEN",     "LOWER",  "NUMERIC", "SUB",   "UPPER",  "VAL",
    "LEFT",   "RIGHT",  "ABS",      "INRANGE", "INT",    "LOGE",    "LOG10", "RANDOM", "ROUND",
    "SQRT",   "SIN",    "COS",      "TAN",     "ASIN",   "ACOS",    "ATAN",  "TODAY",  "CLOCK",
    "DATE",   "DAY",    "MONTH",    "YEAR",    "AGE",
};
// Catches a name or entry added to one table only. Two swapped names would still pass and make
// findBuiltin return the wrong function, so new entries go in at the same position in both.
static_assert(std::size(kNames) == std::size(kBuiltins));

// The longest text ALL builds.
constexpr std::int64_t kMaxRepeat = 1 << 20;

// Seeded once, when a thread's engine is created. The engine changes with each number drawn, so a
// shared one would need a lock.
struct RandomEngine {
    std::mt19937_64 engine{std::random_device{}()};
};

std::int64_t ipos(const Value& v) {
    return v.toInt64();
}

// A decimal without decimals as an integer when it fits int64.
Value wholeDecimal(const rt::Decimal& d) {
    // The mantissa can exceed 64 bits, so the range is tested in 128 bits before the cast; a value
    // that does not fit stays a decimal.
    const __int128 m = d.mantissa();
    if (d.scale() == 0 && m >= std::numeric_limits<std::int64_t>::min() &&
        m <= std::numeric_limits<std::int64_t>::max())
        return static_cast<std::int64_t>(m);
    return d;
}

// Text is turned into a number first, and the result keeps that number's kind. The integer case
// uses negate instead of a plain minus, which would overflow on the smallest int64.
Value absValue(const Value& a) {
    const Value x = a.number();
    switch (x.kind()) {
        case Kind::Integer:
            return x.integer() < 0 ? negate(x) : x;
        case Kind::Decimal:
            return rt::abs(x.decimal());
        default:
            return std::fabs(x.real());
    }
}

// Cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
Value intValue(const Value& a) {
    const Value x = a.number();
    switch (x.kind()) {
        case Kind::Integer:
            return x;
        case Kind::Decimal: {
            return wholeDecimal(x.decimal().truncated(0));
        }
        default: {
            const double t = std::trunc(x.real());
            // The limit lies a little below 2^63, about 9.22e18, because casting a double outside
            // int64 is undefined. Larger values, and a NaN, which fails both comparisons, stay
            // real.
            if (t >= -9.2e18 && t <= 9.2e18) return static_cast<std::int64_t>(t);
            return t;
        }
    }
}

// Rounds to the nearest multiple of order: 17 to order 5 is 3.4, rounded to 3, times 5 = 15. Order
// 0 is refused first because both branches divide by it.
Value roundValue(const Value& a, const Value& order) {
    const Value x = a.number(), o = order.number();
    if (!o.truth()) throw ValueError("ROUND to an order of 0");
    if (x.kind() == Kind::Real || o.kind() == Kind::Real)
        return checkedReal(std::round(x.toReal() / o.toReal()) * o.toReal());
    // Without a real operand the work is done in decimals, so 2.37 to order 0.1 is 23.7, then 24,
    // then 2.4, with no binary error.
    const rt::Decimal od = o.toDecimal();
    const rt::Decimal r = (x.toDecimal() / od).rounded(0) * od;
    // Two integers give an integer back where it fits; a decimal on either side keeps the result
    // decimal.
    if (x.kind() == Kind::Integer && o.kind() == Kind::Integer) return wholeDecimal(r);
    return r;
}

double realArg(const Value& v) {
    return v.toReal();
}

Value realResult(double v) {
    return checkedReal(v);
}

// Folds the arguments from left to right, so BAND(7, 6, 3) is 6 and then 2. Anything other than
// Band and Bor is treated as exclusive or, so only these three functions may be passed. The result
// goes back to signed, which makes it negative when the top bit is set.
Value bits(Fn fn, std::span<const Value> args) {
    std::uint64_t r = static_cast<std::uint64_t>(ipos(args[0]));
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto v = static_cast<std::uint64_t>(ipos(args[i]));
        if (fn == Fn::Band)
            r &= v;
        else if (fn == Fn::Bor)
            r |= v;
        else
            r ^= v;
    }
    return static_cast<std::int64_t>(r);
}

// Positive n shifts left, negative n right. C++ leaves shifts by 64 or more undefined, so those
// are answered directly: 0, or -1 for a negative value shifted right, since the sign is kept as in
// -8 by -1 = -4. The test for -64 also keeps -n from overflowing.
Value bshift(std::int64_t v, std::int64_t n) {
    if (n >= 64) return std::int64_t{0};
    if (n >= 0) return static_cast<std::int64_t>(static_cast<std::uint64_t>(v) << n);
    if (n <= -64) return std::int64_t{v < 0 ? -1 : 0};
    return v >> -n;
}

Value all(const std::string& s, std::int64_t n) {
    // Tested before the empty case, so an excessive length is an error even for an empty text.
    if (n > kMaxRepeat) throw ValueError("ALL length too large");
    if (s.empty() || n <= 0) return std::string();
    std::string r;
    r.reserve(static_cast<std::size_t>(n));
    // The last copy is cut to fit: 'abc' to length 5 becomes 'abcab'. An empty s would never fill
    // r, which is why it was returned above.
    while (r.size() < static_cast<std::size_t>(n))
        r.append(s, 0, std::min(s.size(), static_cast<std::size_t>(n) - r.size()));
    return r;
}

// Positions step apart from start; a step or start beyond the text finds nothing (0).
Value instring(const std::string& sub, const std::string& s, std::int64_t step,
               std::optional<std::int64_t> start) {
    // A step of 0 would test the same position for ever.
    if (step == 0) throw ValueError("INSTRING step 0");
    const auto n = static_cast<std::int64_t>(s.size()), m = static_cast<std::int64_t>(sub.size());
    if (m == 0 || m > n) return std::int64_t{0};
    const std::int64_t last = n - m + 1;  // the last position where sub fits
    // Compares at a position counted from 1. It must lie between 1 and last, which both loops
    // ensure.
    const auto at = [&](std::int64_t pos) {
        return s.compare(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(m), sub) == 0;
    };
    if (step > 0) {
        // Searching forward returns the number of the step, not the character position: 'def' in
        // 'abcdef' with step 3 is found at position 4, giving 3 / 3 + 1 = 2. With step 1 the two
        // are the same. A start below 1 is raised to 1.
        for (std::int64_t pos = std::max<std::int64_t>(start.value_or(1), 1); pos <= last;) {
            if (at(pos)) return (pos - 1) / step + 1;
            // A huge step could overflow the position; that is past the end of the text, so the
            // search stops with 0.
            if (__builtin_add_overflow(pos, step, &pos)) break;
        }
    } else {
        // Searching backward starts at the last place that fits, or at start if that is lower, and
        // returns the character position itself, unlike the forward search.
        for (std::int64_t pos = std::min(start.value_or(last), last); pos >= 1;) {
            if (at(pos)) return pos;
            if (__builtin_add_overflow(pos, step, &pos)) break;
        }
    }
    return std::int64_t{0};
}

Value sub(const std::string& s, std::int64_t pos, std::optional<std::int64_t> len) {
    const auto n = static_cast<std::int64_t>(s.size());
    // A negative position counts from the end: -2 in a text of 6 becomes 5, the last but one.
    // Whatever still lies before the text is raised to 1 below.
    if (pos < 0) pos = n + pos + 1;
    if (pos < 1) pos = 1;
    if (pos > n) return std::string();
    std::int64_t l = len.value_or(n - pos + 1);
    if (l <= 0) return std::string();
    // Limits the length by what remains instead of adding it to pos, which could overflow for a
    // very large length.
    l = std::min(l, n - pos + 1);
    return s.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(l));
}

Value left(const std::string& s, std::optional<std::int64_t> width) {
    // A text of blanks only gives npos here; the minimum turns it into the size, so substr returns
    // an empty text instead of throwing.
    const std::size_t b = std::min(s.find_first_not_of(' '), s.size());
    std::string r = s.substr(b);
    // Without a width the original length is kept, so '  ab' becomes 'ab  '. A negative width
    // counts as 0 and gives an empty text.
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(width.value_or(s.size()), 0));
    if (n > static_cast<std::size_t>(kMaxRepeat)) throw ValueError("LEFT length too large");
    r.resize(n, ' ');
    return r;
}

Value right(const std::string& s, std::optional<std::int64_t> width) {
    const std::string_view t = clip(s);
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(width.value_or(s.size()), 0));
    if (n > static_cast<std::size_t>(kMaxRepeat)) throw ValueError("RIGHT length too large");
    // A text too long for the width loses its beginning, so 'abcd' to width 2 is 'cd', whereas
    // left cuts the end. A shorter one gets blanks in front.
    if (t.size() >= n) return std::string(t.substr(t.size() - n));
    return std::string(n - t.size(), ' ') + std::string(t);
}

// A missing argument stays distinct from 0, because the helpers' own defaults may depend on the
// length of the text.
std::optional<std::int64_t> optInt(std::span<const Value> args, std::size_t i) {
    if (i < args.size()) return ipos(args[i]);
    return std::nullopt;
}

}  // namespace

// Compares without regard to case and returns a pointer into the static table, which the caller
// must not free, or null for an unknown name.
const BuiltinInfo* findBuiltin(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (equalNoCase(name, kNames[i])) return &kBuiltins[i];
    return nullptr;
}

// Every case returns or throws except Choose, which falls through to the error at the end.
Value callBuiltin(Fn fn, std::span<const Value> args) {
    switch (fn) {
        case Fn::Choose:
            break;  // evaluated lazily by the evaluator
        case Fn::Band:
        case Fn::Bor:
        case Fn::Bxor:
            return bits(fn, args);
        case Fn::Bshift:
            return bshift(ipos(args[0]), ipos(args[1]));

        case Fn::All:
            return all(args[0].text(), args.size() > 1 ? ipos(args[1]) : 255);
        case Fn::Chr:
            // Keeps the low eight bits, so 321 gives character 65.
            return std::string(1, static_cast<char>(ipos(args[0]) & 0xFF));
        case Fn::Clip:
            return std::string(clip(args[0].text()));
        case Fn::Inlist:
            // Starting at 1 skips the value searched for and makes the index the position in the
            // list: 'b' among 'a', 'b', 'c' gives 2. The first match wins.
            for (std::size_t i = 1; i < args.size(); ++i)
                if (compare(args[0], args[i]) == 0) return static_cast<std::int64_t>(i);
            return std::int64_t{0};
        case Fn::Instring:
            return instring(args[0].text(), args[1].text(), args.size() > 2 ? ipos(args[2]) : 1,
                            optInt(args, 3));
        case Fn::Len:
            // Counts the padding of a fixed string too; CLIP has to be applied first to leave it
            // out.
            return static_cast<std::int64_t>(args[0].text().size());
        case Fn::Lower:
            return lower(args[0].text());
        case Fn::Upper:
            return upper(args[0].text());
        case Fn::Numeric:
            return Value::logical(args[0].isNumber() || parseNumber(args[0].string()).has_value());
        case Fn::Sub:
            return sub(args[0].text(), ipos(args[1]), optInt(args, 2));
        case Fn::Val: {
            const std::string s = args[0].text();
            // Going through unsigned char keeps codes above 127, such as Cyrillic letters, from
            // turning negative.
            return std::int64_t{s.empty() ? 0 : static_cast<unsigned char>(s[0])};
        }
        case Fn::Left:
            return left(args[0].text(), optInt(args, 1));
        case Fn::Right:
            return right(args[0].text(), optInt(args, 1));

        case Fn::Abs:
            return absValue(args[0]);
        case Fn::Inrange:
            // Both limits belong to the range.
            return Value::logical(compare(args[0], args[1]) >= 0 && compare(args[0], args[2]) <= 0);
        case Fn::Int:
            return intValue(args[0]);
        case Fn::Loge:
        case Fn::Log10: {
            const double x = realArg(args[0]);
            // Written as a negation so that a NaN is refused as well; x <= 0 would let it through.
            // The arc functions below test their range the same way.
            if (!(x > 0)) throw ValueError("logarithm of a number <= 0");
            return realResult(fn == Fn::Loge ? std::log(x) : std::log10(x));
        }
        case Fn::Random: {
            std::int64_t lo = ipos(args[0]), hi = ipos(args[1]);
            // The distribution requires its lower bound not to exceed the upper one. Both bounds
            // can be drawn.
            if (lo > hi) std::swap(lo, hi);
            std::uniform_int_distribution<std::int64_t> d(lo, hi);
            return d(perThread<RandomEngine>().engine);
        }
        case Fn::Round:
            return roundValue(args[0], args[1]);
        case Fn::Sqrt: {
            const double x = realArg(args[0]);
            if (x < 0) throw ValueError("square root of a negative number");
            return realResult(std::sqrt(x));
        }

        case Fn::Sin:
            return realResult(std::sin(realArg(args[0])));
        case Fn::Cos:
            return realResult(std::cos(realArg(args[0])));
        case Fn::Tan:
            return realResult(std::tan(realArg(args[0])));
        case Fn::Asin:
        case Fn::Acos: {
            const double x = realArg(args[0]);
            if (!(x >= -1 && x <= 1)) throw ValueError("arc sine or cosine outside -1..1");
            return realResult(fn == Fn::Asin ? std::asin(x) : std::acos(x));
        }
        case Fn::Atan:
            return realResult(std::atan(realArg(args[0])));

        case Fn::Deformat:
        case Fn::Format:
            return callPictureFunction(fn, args);

        case Fn::Today:
        case Fn::Clock:
        case Fn::Date:
        case Fn::Day:
        case Fn::Month:
        case Fn::Year:
        case Fn::Age:
            return callDateFunction(fn, args);
    }
    throw ValueError("function not callable here");
}

}  // namespace rt::detail
