/*
 * Checks the evaluator wrapper on a program thread with one bound variable: values and their
 * length limit, the error box with both answers, and its wording in two languages. The file-name
 * helper is tested at the end without a thread.
 */
#include "reportengine/expressions/evaluate_expression.h"

#include <gtest/gtest.h>

#include "platform/errors/error_texts.h"
#include "platform/eval/bind_scope.h"
#include "platform/text/cp1251.h"
#include "platform/thread/scheduler.h"
#include "platform/window/test_ui.h"
#include "reportengine/expressions/file_name_from_path.h"
#include "reportengine/model/builder_texts.h"

namespace reportengine {
namespace {

using namespace rt::literals;

class EvaluateExpressionTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Both are globals that would otherwise carry over into the next test.
        ReportLanguage = "English";
        EvaluateStop = 0;
    }
    // The result of expression evaluated on a program thread, the stop flag set before.
    std::string evaluate(std::string_view expression, rt::Long stopBefore = 0) {
        // A thread that never ran would leave this marker, which no test mistakes for a blank
        // result.
        std::string result = "unset";
        rt::start([&] {
            rt::BindScope scope;
            rt::Long price = 125;
            rt::bindVariable("STV:Price", rt::VarRef(&price));
            EvaluateStop = stopBefore;
            result = EvaluateExpression(expression);
        });
        // Runs the thread to its end, including a box with a prepared answer, before the captured
        // locals are read.
        ui.settle();
        return result;
    }
    rt::test::Ui ui;
};

TEST_F(EvaluateExpressionTest, AValueComesBackWithoutAQuestion) {
    // With the price at 125 the result is 125 * 2 + 1 = 251. The flag starts at 1 to prove that an
    // evaluation without an error clears it.
    EXPECT_EQ(evaluate("STV:Price * 2 + 1", 1), "251");
    EXPECT_EQ(EvaluateStop, 0);
    EXPECT_EQ(evaluate("'a' & 'b'   "), "ab");  // a padded field
    EXPECT_EQ(evaluate("''", 1), "");            // a blank value is no error
    EXPECT_EQ(EvaluateStop, 0);
    // The expression yields 600 characters and the result is cut to 512.
    EXPECT_EQ(evaluate("ALL('x', 600)").size(), 512u);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(EvaluateExpressionTest, AnErrorAsksWhetherToStop) {
    const struct {
        const char* name;
        const char* expression;
        int answer;
        rt::Long stop;
        int code;
    } cases[] = {
        {"division by zero, abort", "STV:Price / 0", rt::Button::Abort, 1, 800},
        {"division by zero, ignore", "STV:Price / 0", rt::Button::Ignore, 0, 800},
        {"a name not bound, abort", "STV:Cost + 1", rt::Button::Abort, 1, 801},
        {"a syntax error, ignore", "(1 +", rt::Button::Ignore, 0, 800},
    };
    for (const auto& c : cases) {
        // The answer is queued beforehand, because the box opens in the middle of the evaluation.
        ui.answer(c.answer, "There is an error in expression:");
        // The added blanks must not show in the message, whose text is compared with the unpadded
        // expression.
        EXPECT_EQ(evaluate(std::string(c.expression) + "     "), "") << c.name;
        EXPECT_EQ(EvaluateStop, c.stop) << c.name;
        ASSERT_FALSE(ui.messages().empty()) << c.name;
        const rt::MessageRequest& box = ui.messages().back();
        EXPECT_EQ(box.text, "There is an error in expression: " + std::string(c.expression)) << c.name;
        EXPECT_EQ(box.caption, "Evaluate error " + std::to_string(c.code) + " - " + rt::errorTextFor(c.code)) << c.name;
        EXPECT_EQ(box.icon, rt::Icon::Stop) << c.name;
        EXPECT_EQ(box.buttons, rt::Button::Abort | rt::Button::Ignore) << c.name;
        EXPECT_EQ(box.defaultButton, rt::Button::Abort) << c.name;
    }
    // A leftover answer would mean that some case never opened its box.
    ui.expectAllAnswered();
}

TEST_F(EvaluateExpressionTest, TheQuestionSpeaksTheReportLanguage) {
    ReportLanguage = "Russian";
    ui.answer(rt::Button::Ignore);
    evaluate("1/0");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, std::string("Ошибка в выражении: 1/0"_cp));
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // error text after it open.
    EXPECT_EQ(ui.messages()[0].caption.rfind(std::string("Ошибка 800 - "_cp), 0), 0u);
}

// The cases include trailing blanks, a path without a backslash, Cyrillic letters and a path
// ending in a backslash, which gives an empty name.
TEST(FileNameFromPath, TakesTheNameAfterTheLastBackslashInUpperCase) {
    EXPECT_EQ(FileNameFromPath("c:\\reports\\sales.rpt"), "SALES.RPT");
    EXPECT_EQ(FileNameFromPath("sales.rpt   "), "SALES.RPT");
    EXPECT_EQ(FileNameFromPath("\\\\server\\отчеты\\продажи.rpt"_cp), std::string("ПРОДАЖИ.RPT"_cp));
    EXPECT_EQ(FileNameFromPath("c:\\reports\\"), "");
    EXPECT_EQ(FileNameFromPath(""), "");
}

}  // namespace
}  // namespace reportengine
