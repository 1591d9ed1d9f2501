#include "reportengine/run/run_expressions.h"

#include "platform/errors/error_texts.h"
#include "platform/window/message_box.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

const rt::Expression& RunExpressions::compiled(std::string_view text) {
    auto it = compiled_.find(std::string(text));
    if (it == compiled_.end()) it = compiled_.emplace(std::string(text), rt::Expression::compile(text)).first;
    return it->second;
}

std::optional<rt::Value> RunExpressions::value(std::string_view text) {
    int code = 0;
    std::optional<rt::Value> v = compiled(text).evaluate(&code);
    if (!v && failed_ && failed_(text, code)) throw RunStopped{};
    return v;
}

std::string RunExpressions::text(std::string_view expression, std::size_t limit) {
    std::optional<rt::Value> v = value(expression);
    if (!v) return {};
    std::string s = v->text();
    if (s.size() > limit) s.resize(limit);
    return s;
}

std::string RunExpressions::quietText(std::string_view expression, std::size_t limit) {
    std::optional<rt::Value> v = compiled(expression).evaluate();
    if (!v) return {};
    std::string s = v->text();
    if (s.size() > limit) s.resize(limit);
    return s;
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
