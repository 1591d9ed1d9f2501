/*
 * Evaluates an expression, cuts the value to the limit and asks the user about an error, leaving
 * the answer in the shared EvaluateStop flag. The flag is cleared first, so an earlier Abort
 * cannot carry over.
 */
#include "reportengine/expressions/evaluate_expression.h"

#include "platform/errors/error_state.h"
#include "platform/eval/expression.h"
#include "platform/text/clip.h"
#include "platform/window/message_box.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {

rt::Long EvaluateStop = 0;

std::string EvaluateExpression(std::string_view expression) {
    EvaluateStop = 0;
    std::string result = rt::evaluate(expression);
    if (result.size() > kMaxEvaluateResult) result.resize(kMaxEvaluateResult);
    // Both conditions are needed: a blank value alone is valid, and a non-blank value is returned
    // without a question even if an error code is set.
    if (rt::clip(result).empty() && rt::errorCode() != 0) {
        const std::string text =
            std::string(NlsText(Nls::EvaluateErrorMessage)) + " " + std::string(rt::clip(expression));
        const std::string caption = std::string(NlsText(Nls::EvaluateErrorCaption)) + " " +
                                    std::to_string(rt::errorCode()) + " - " + rt::errorText();
        if (rt::message(text, caption, rt::Icon::Stop, rt::Button::Abort | rt::Button::Ignore, rt::Button::Abort) ==
            rt::Button::Abort)
            EvaluateStop = 1;
    }
    return result;
}

}  // namespace reportengine
