#pragma once
// Evaluation of a report expression, for the band dialogs' checks and for every expression
// the print engine evaluates: the runtime's evaluator with the names the data source and the
// designer bound, and on an error a stop box asking whether to stop (Abort) or go on
// (Ignore). Call it on a program thread.

#include <string>
#include <string_view>

#include "platform/numeric/types.h"

namespace reportengine {

// 1 when the user chose Abort at the last evaluation's error, else 0. Shared by every thread
// (the print engine reads it right after its own evaluation).
extern rt::Long EvaluateStop;

inline constexpr std::size_t kMaxEvaluateResult = 512;

// The value as text (at most 512 characters); blank after an error. A blank value without an
// error is a value like any other.
std::string EvaluateExpression(std::string_view expression);

}  // namespace reportengine
