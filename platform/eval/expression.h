#pragma once
// Expressions of filters, report bands and EVALUATE: compiled once, evaluated many times.
//
// Syntax
//   numbers 12, 1.5, .5 (a number with a point is an exact decimal); strings 'It''s';
//   names of bound variables (bind_scope.h), array elements Ost[9], characters s[3] and
//   slices s[2:4] of a text; calls F(a, b) of built-in (functions.h) or bound functions;
//   parentheses. In a slice, a name written against the ':' ("s[i:j]") is taken as the
//   longest bound name before a single ':'; blanks around the ':' make it explicit.
//
// Operators, lowest precedence first; all left-associative except ^:
//   OR  XOR
//   AND
//   NOT  ~                          prefix; also allowed directly before an operand
//   =  <>  ~=  <  >  <=  >=  ~<  ~>  (~= is <>, ~< is >=, ~> is <=)
//   &                               concatenation of texts
//   +  -
//   *  /  %
//   ^                               right-associative: 2^3^2 = 2^9
//   -  +                            prefix: -2^2 = (-2)^2 = 4
// Keywords and function names are matched without regard to case. Value kinds, conversions
// and comparison rules are those of value.h; logical results are 1 and 0. AND and OR
// evaluate their right side only when it decides the result.
//
// Names are resolved when the expression is compiled, against the bind scopes of the
// current program thread: a filter compiled once reads the same record fields at every
// evaluation. A function bound by the program hides a built-in of the same name.
//
// Errors (codes of the thread error state, rt::err): 800 BadExpression for a syntax error,
// a wrong number of arguments of a built-in, an array without index or outside its bounds,
// division by zero, a mathematical domain error and an arithmetic overflow; 801
// UnknownVariable for a name that is neither bound nor built in. Expression itself never
// throws from evaluate and never touches the thread error state; rt::evaluate does.

#include "platform/eval/value.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

namespace detail {
struct Program;
}

struct CompileError {
    int code = 0;            // 0, 800 or 801
    std::size_t offset = 0;  // where in the text the error was found
};

class Expression {
public:
    Expression() = default;  // not compiled: evaluates to error 800

    // On failure the result is not valid() and err (when given) says why.
    static Expression compile(std::string_view text, CompileError* err = nullptr);

    bool valid() const { return program_ != nullptr; }

    // The value, or nullopt with *errorCode (when given) set to 800 or 801; *errorCode is 0
    // on success.
    std::optional<Value> evaluate(int* errorCode = nullptr) const;
    // The value's truth, for filters; false on an error.
    bool test(int* errorCode = nullptr) const;

private:
    friend class ExpressionShape;
    friend class ExpressionBounds;

    std::shared_ptr<const detail::Program> program_;
    int compileError_ = 800;
};

// EVALUATE: the value of text as text (value.h). On any error the result is blank and the
// thread error state holds 800 or 801 (rt::errorCode()); on success the error state is cleared.
std::string evaluate(std::string_view text);

}  // namespace rt
