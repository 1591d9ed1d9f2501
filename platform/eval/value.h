#pragma once
// The value of an evaluated expression: a whole number (int64), an exact decimal, a real
// (double) or a cp1251 string.
//
// Reading a string as a number (arithmetic, bit functions, numeric comparison):
//   the text with leading and trailing blanks ignored, an optional sign, digits and at most
//   one '.' (no exponent, no grouping) is numeric: with no digit after a point and within
//   int64 it is an integer ("12", " -5 ", "7."), otherwise a decimal ("1.50", "0.0").
//   Anything else, a blank string included, reads as the integer 0.
//
// Writing a number as text (& and the result of EVALUATE):
//   integer: plain digits with '-' when negative ("-12");
//   decimal: without trailing zero decimals, no point when whole ("2.50" -> "2.5",
//            "3.00" -> "3", "-0.25");
//   real:    whole values below 1e15 as integers ("3"), others with 15 significant digits
//            and no trailing zeros ("0.333333333333333", "1.5e+20").
//
// Truth (AND, OR, NOT, XOR, CHOOSE): a number is true when it is not 0; a string when it is
// not blank. Logical results are the integers 1 and 0.
//
// Arithmetic (add, subtract, multiply, divide, modulo, exponentiate, negate). Strings are first
// read as numbers. Then, by the kinds of the operands:
//   integer with integer: integer; a result outside int64 is computed as a decimal;
//     divide always gives a decimal (7 / 2 == 3.5, 6 / 3 == 2);
//     modulo has the sign of the dividend (-7 % 3 == -1);
//     power with an exponent >= 0 stays integer while it fits, a negative one gives a decimal;
//   decimal with integer or decimal: decimal, exact by the rules of rt::Decimal
//     (0.1 + 0.2 == 0.3); a fractional exponent goes through double (15 digits);
//   anything with a real: real.
// Division or modulo by zero, a real result that is not finite, and a negative base with a
// fractional exponent throw ValueError. A decimal result beyond 31 integer digits throws
// rt::DecimalError (Overflow). The evaluator turns both into its "bad expression" error.
//
// Comparison: two numbers compare by value (exactly between integers and decimals, as
// doubles when a real takes part). Two strings compare by rt::compareText, case-sensitive,
// trailing blanks ignored ("AB" == "AB   "). A number and a string compare as numbers when the
// string is numeric (5 == ' 5', 5 == '5.0'), otherwise as texts, the number written as above
// (10 < 'A', '' <> 0).

#include "platform/numeric/decimal.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace rt {

// Division by zero or a mathematical domain error in expression arithmetic.
class ValueError : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

// The longest text & builds.
inline constexpr std::size_t kMaxTextLength = std::size_t{16} << 20;

class Value {
public:
    enum class Kind : std::uint8_t { Integer, Decimal, Real, String };

    Value() noexcept = default;  // the integer 0
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T v) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (v > static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
                v_ = rt::Decimal(v);
                return;
            }
        }
        v_ = static_cast<std::int64_t>(v);
    }
    Value(bool) = delete;  // use logical()
    Value(char) = delete;  // a character is text: Value(std::string(1, c))
    Value(const rt::Decimal& v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const char* v) : v_(std::string(v)) {}

    static Value logical(bool b) { return Value(std::int64_t{b ? 1 : 0}); }
    // Becomes the logical result b (cheaper than assigning logical(b) to an integer).
    void setLogical(bool b) {
        if (auto* i = std::get_if<std::int64_t>(&v_)) *i = b ? 1 : 0;
        else v_ = std::int64_t{b ? 1 : 0};
    }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isString() const { return kind() == Kind::String; }
    bool isNumber() const { return !isString(); }

    // The held value; the kind must match.
    std::int64_t integer() const { return std::get<std::int64_t>(v_); }
    const rt::Decimal& decimal() const { return std::get<rt::Decimal>(v_); }
    double real() const { return std::get<double>(v_); }
    const std::string& string() const { return std::get<std::string>(v_); }

    bool truth() const;
    // Numbers unchanged; a string read as a number (see above).
    Value number() const;
    // The text of the value (see above); a string as it is.
    std::string text() const;

    // Conversions of the number (strings read first). toDecimal of a real takes its 15
    // significant digits; toInt64 cuts towards zero and throws ValueError outside int64.
    rt::Decimal toDecimal() const;
    double toReal() const;
    std::int64_t toInt64() const;

    // Same kind and same value (for tests): 2 and 2.0 differ here, compare() says equal.
    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

private:
    friend Value concat(Value a, const Value& b);
    std::variant<std::int64_t, rt::Decimal, double, std::string> v_;
};

// A numeric text read as above; nullopt when the text is not numeric.
std::optional<Value> parseNumber(std::string_view text);

Value add(const Value& a, const Value& b);
Value subtract(const Value& a, const Value& b);
Value multiply(const Value& a, const Value& b);
Value divide(const Value& a, const Value& b);
Value modulo(const Value& a, const Value& b);
Value exponentiate(const Value& base, const Value& exponent);
Value negate(const Value& a);
// a's text followed by b's (a's string is reused); ValueError beyond kMaxTextLength.
Value concat(Value a, const Value& b);

// <0, 0 or >0.
int compare(const Value& a, const Value& b);

// A finite real, or ValueError.
double checkedReal(double v);

}  // namespace rt
