#pragma once
// The expressions of a run (print conditions, frames, break values, totals, trailing texts):
// each text compiled once against the names bound when it is first used (the data source's
// fields, the report's variables, the built-in counters) and evaluated by the runtime's
// evaluator, which knows only those names and its own pure functions and caps nesting.
//
// An expression that cannot be evaluated is told through `failed` (the expression and the
// evaluator's code); a true answer stops the run (RunStopped), a false one goes on with an
// empty result.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/eval/expression.h"
#include "platform/eval/value.h"
#include "platform/eval/var_ref.h"
#include "platform/numeric/decimal.h"
#include "reportengine/run/run_stop.h"

namespace reportengine {

using ExpressionFailed = std::function<bool(std::string_view expression, int code)>;

// One expression of the report, compiled.
struct RunExpression {
    std::string text;
    rt::Expression compiled;
    const rt::VarRef* textVariable = nullptr;  // when the expression is one text variable
    std::size_t number = 0;                    // then: its slot in RunExpressions' numbers
};

class RunExpressions {
public:
    explicit RunExpressions(ExpressionFailed failed) : failed_(std::move(failed)) {}
    RunExpressions(const RunExpressions&) = delete;
    RunExpressions& operator=(const RunExpressions&) = delete;

    // The text compiled now (its blanks at the end dropped); nullptr for a blank text. The
    // expression lasts as long as this object.
    const RunExpression* prepare(std::string_view text);

    // The value; nullopt after a failure the user let pass.
    std::optional<rt::Value> value(const RunExpression& e);
    // The value as text, at most limit characters; empty after a failure.
    std::string text(const RunExpression& e, std::size_t limit);
    // The same text, read in place when the expression is one text variable (the view lasts
    // until the variable changes), else made in scratch.
    std::string_view textView(const RunExpression& e, std::size_t limit, std::string& scratch) {
        if (e.textVariable) return e.textVariable->text()->substr(0, limit);
        scratch = text(e, limit);
        return scratch;
    }
    // The number in a one-text-variable expression's text (rt::Decimal::parse), parsed again
    // only when the text has changed, so a sum and a frame of one field parse it once a record.
    const std::optional<rt::Decimal>& textNumber(const RunExpression& e) {
        TextNumber& n = numbers_[e.number];
        if (const std::string_view text = *e.textVariable->text(); text != n.text) {
            n.text.assign(text);
            n.number = rt::Decimal::parse(text);
        }
        return n.number;
    }
    // The value without telling a failure (trailing texts): empty then.
    std::string quietText(const RunExpression& e, std::size_t limit);

private:
    ExpressionFailed failed_;
    std::deque<RunExpression> compiled_;
    struct TextNumber {
        const void* variable;
        std::string text;  // the text last parsed
        std::optional<rt::Decimal> number;
    };
    std::vector<TextNumber> numbers_;  // one a text variable
};

// The runtime's box: "Ошибка в выражении:" with the expression, the code and its text in the
// caption, Abort and Ignore; true for Abort.
bool askOnExpressionError(std::string_view expression, int code);

}  // namespace reportengine
