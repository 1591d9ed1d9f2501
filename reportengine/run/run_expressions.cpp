/*
 * Keeps compiled expressions and turns their values into text, or into a stop when one fails.
 * prepare comes first, since the other methods work on the RunExpression it returns. value passes
 * a failure to failed_ and throws RunStopped if that answers true; text goes through value, while
 * quietText evaluates directly and so asks nobody.
 */
#include "reportengine/run/run_expressions.h"

#include "platform/errors/error_texts.h"
#include "platform/eval/expression_shape.h"
#include "platform/text/clip.h"
#include "platform/window/message_box.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

const RunExpression* RunExpressions::prepare(std::string_view text) {
    text = rt::clip(text);
    if (text.empty()) return nullptr;
    // A deque keeps its elements in place as it grows, so pointers returned earlier stay valid.
    RunExpression& e =
        compiled_.emplace_back(RunExpression{std::string(text), rt::Expression::compile(text)});
    if (const rt::VarRef* v = rt::ExpressionShape(e.compiled).soleVariable(); v && v->text()) {
        e.textVariable = v;
        e.number = numbers_.size();
        // Expressions over the same variable share one slot, found by address: two of Amount both
        // get number 0, and a new variable then gets 1.
        for (std::size_t k = 0; k < numbers_.size(); ++k)
            if (numbers_[k].variable == v->address()) e.number = k;
        if (e.number == numbers_.size())
            numbers_.push_back(
                {v->address(), std::string(*v->text()), rt::Decimal::parse(*v->text())});
    }
    return &e;
}

namespace {

std::string limited(const rt::Value& v, std::size_t limit) {
    std::string s = v.text();
    if (s.size() > limit) s.resize(limit);
    return s;
}

}  // namespace

std::optional<rt::Value> RunExpressions::value(const RunExpression& e) {
    int code = 0;
    std::optional<rt::Value> v = e.compiled.evaluate(&code);
    // With no callback set, a failure passes as nullopt.
    if (!v && failed_ && failed_(e.text, code)) throw RunStopped{};
    return v;
}

std::string RunExpressions::text(const RunExpression& e, std::size_t limit) {
    const std::optional<rt::Value> v = value(e);
    return v ? limited(*v, limit) : std::string();
}

std::string RunExpressions::quietText(const RunExpression& e, std::size_t limit) {
    const std::optional<rt::Value> v = e.compiled.evaluate();
    return v ? limited(*v, limit) : std::string();
}

bool askOnExpressionError(std::string_view expression, int code) {
    std::string text(NlsText(Nls::EvaluateErrorMessage));
    text.append(" ").append(expression);
    std::string caption(NlsText(Nls::EvaluateErrorCaption));
    caption.append(" ").append(std::to_string(code)).append(" - ").append(rt::errorTextFor(code));
    return rt::message(text, caption, rt::Icon::Exclamation, rt::Button::Abort | rt::Button::Ignore,
                       rt::Button::Abort) == rt::Button::Abort;
}

}  // namespace reportengine
