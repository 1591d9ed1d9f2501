#pragma once
// The built-in functions of expressions. Names are matched without regard to case.
//
// Logical
//   CHOOSE(c)            1 when c is true, else 0
//   CHOOSE(c, a, b)      a when c is true, else b (three arguments are always this form)
//   CHOOSE(n, v1, ...)   v_n; the last value when n is outside 1..count (two or more than
//                        three arguments). Only the chosen value is evaluated.
// Bits (on whole numbers, fractions cut off)
//   BAND(a, b, ...), BOR, BXOR: bitwise and / or / exclusive or of all arguments
//   BSHIFT(v, n)         v shifted left by n bits, right (keeping the sign) for n < 0;
//                        0 (or -1 for a negative v shifted right) from 64 bits on
// Strings (positions count from 1; numbers are taken as their text)
//   ALL(s [, n=255])     s repeated to exactly n characters ("" for an empty s)
//   CHR(code)            the character of code (its low byte)
//   CLIP(s)              s without trailing blanks
//   DEFORMAT(s [, pic])  the value of text shown through picture pic, as plain text; without a
//                        picture: the text without its formatting (digits, sign and point kept)
//   FORMAT(v, pic)       v formatted with picture pic ("@n-14.2", "@d6", "@s20" ...; the
//                        '@' may be left out; '' formats plainly); a picture that does not
//                        compile, here and in DEFORMAT, is an error
//   INLIST(s, v1, ...)   the number of the first v equal to s (by value, as =), 0 if none
//   INSTRING(sub, s [, step=1 [, start=1]])
//                        tries sub at positions start, start+step, ... of s and gives the
//                        number of the step that matched, (position - 1) / step + 1 (so the
//                        position when step is 1); a negative step tries start, start+step,
//                        ... going left (start defaults to the last position) and gives the
//                        position; 0 when not found or sub is empty; step 0 is an error
//   LEN(s)               number of characters, trailing blanks counted (a STRING(N)
//                        variable has N)
//   LOWER(s), UPPER(s)   cp1251 letter case
//   NUMERIC(s)           1 when s is a number or numeric text (see value.h), else 0
//   SUB(s, pos [, len])  len characters from pos (to the end without len); pos < 0 counts
//                        from the end (-1 the last), pos 0 is 1; cut at the end of s
//   VAL(s)               code (0..255) of the first character, 0 for ""
//   LEFT(s [, n])        s without leading blanks, cut or padded with blanks to n (default:
//                        the length of s)
//   RIGHT(s [, n])       s without trailing blanks, right-aligned in n characters (the last
//                        n characters when longer)
// Mathematics
//   ABS(x); INT(x) (cut towards zero); INRANGE(x, low, high) (1 when low <= x <= high, by =
//   comparison rules); ROUND(x, order) (to a multiple of order, half away from zero:
//   ROUND(2.345, .01) = 2.35; exact for integers and decimals); RANDOM(low, high) (a whole
//   number in the range, either order); SQRT, LOGE, LOG10 (reals; x < 0, x <= 0 are errors)
// Trigonometry (radians, reals): SIN, COS, TAN, ASIN, ACOS (|x| > 1 is an error), ATAN
// Dates and times (day numbers and time values of the language)
//   TODAY(), CLOCK(), DATE(month, day, year), DAY(d), MONTH(d), YEAR(d),
//   AGE(birth [, base=today]) in whole years

#include "platform/eval/value.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace rt::detail {

enum class Fn : std::uint8_t {
    Choose,
    Band,
    Bor,
    Bxor,
    Bshift,
    All,
    Chr,
    Clip,
    Deformat,
    Format,
    Inlist,
    Instring,
    Len,
    Lower,
    Numeric,
    Sub,
    Upper,
    Val,
    Left,
    Right,
    Abs,
    Inrange,
    Int,
    Loge,
    Log10,
    Random,
    Round,
    Sqrt,
    Sin,
    Cos,
    Tan,
    Asin,
    Acos,
    Atan,
    Today,
    Clock,
    Date,
    Day,
    Month,
    Year,
    Age,
};

struct BuiltinInfo {
    Fn fn;
    std::uint8_t minArgs;
    std::uint8_t maxArgs;  // kMany: no limit
};
inline constexpr std::uint8_t kMany = 255;

// The built-in function of that name (any case), or nullptr.
const BuiltinInfo* findBuiltin(std::string_view name);

// Calls every built-in except CHOOSE, which the evaluator handles itself. The argument count
// has been checked. Throws ValueError (or DecimalError) on a bad argument.
Value callBuiltin(Fn fn, std::span<const Value> args);

// The date and time group, and FORMAT / DEFORMAT (called by callBuiltin).
Value callDateFunction(Fn fn, std::span<const Value> args);
Value callPictureFunction(Fn fn, std::span<const Value> args);

}  // namespace rt::detail
