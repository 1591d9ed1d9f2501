#pragma once
// Expression text -> compiled program, names resolved against the current bind scopes.

#include "platform/eval/expression.h"
#include "platform/eval/program.h"

#include <memory>
#include <string_view>

namespace rt::detail {

// Refused with 800, so that neither the parser nor the evaluator can run out of stack:
// brackets, calls and prefix operators nested deeper than kMaxNesting, and trees (operator
// chains included) deeper than kMaxDepth.
inline constexpr int kMaxNesting = 64;
inline constexpr int kMaxDepth = 256;

// nullptr with err set on failure.
std::shared_ptr<const Program> parseExpression(std::string_view text, CompileError& err);

}  // namespace rt::detail
