#pragma once
// The expressions of a run (print conditions, frames, break values, totals, trailing texts):
// each text compiled once against the names bound when it is first used (the data source's
// fields, the report's variables, the built-in counters) and evaluated by the runtime's
// evaluator, which knows only those names and its own pure functions and caps nesting.
//
// An expression that cannot be evaluated is told through `failed` (the expression and the
// evaluator's code); a true answer stops the run (RunStopped), a false one goes on with an
// empty result.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/eval/expression.h"
#include "platform/eval/value.h"
#include "reportengine/run/run_stop.h"

namespace reportengine {

using ExpressionFailed = std::function<bool(std::string_view expression, int code)>;

class RunExpressions {
public:
    explicit RunExpressions(ExpressionFailed failed) : failed_(std::move(failed)) {}

    // The value; nullopt after a failure the user let pass.
    std::optional<rt::Value> value(std::string_view text);
    // The value as text, at most limit characters; empty after a failure.
    std::string text(std::string_view text, std::size_t limit);
    // The value without telling a failure (trailing texts): empty then.
    std::string quietText(std::string_view text, std::size_t limit);

private:
    const rt::Expression& compiled(std::string_view text);

    ExpressionFailed failed_;
    std::unordered_map<std::string, rt::Expression> compiled_;
};

// The runtime's box: "Ошибка в выражении:" with the expression, the code and its text in the
// caption, Abort and Ignore; true for Abort.
bool askOnExpressionError(std::string_view expression, int code);

}  // namespace reportengine
