/*
 * Evaluates names as expressions while a VariableValues lives and after it has ended, to show that
 * its bindings hide those of the enclosing scope and then give way to them.
 */
#include "reportengine/model/variable_values.h"

#include <gtest/gtest.h>

#include "platform/eval/expression.h"
#include "platform/text/clip.h"

namespace reportengine {
namespace {

ReportVariable variable(const char* name) {
    ReportVariable v;
    v.FIELDNAME = name;
    return v;
}

TEST(VariableValuesTest, VariablesAreBoundToTheirResultsWhileTheValuesLive) {
    // This scope is opened first and outlives the inner block, so the scope of the values nests
    // inside it.
    rt::BindScope procedure;
    std::string outer = "outer";
    rt::bindVariable("Total", rt::VarRef(&outer));
    {
        VariableValues values({variable("Total"), variable("Count"), variable("total")});
        values[0].RESULT = "12.50";
        values[1].RESULT = "3";
        values[2].RESULT = "shadowed";
        // STRING(255): read with its blanks, as a record field
        EXPECT_EQ(rt::clip(rt::evaluate("Total")), "12.50");  // a repeated name names the first variable
        EXPECT_EQ(rt::clip(rt::evaluate("Count")), "3");
        values[1].COUNTER = 4;
        // The value is cleared in place, so Count stays bound and now reads blank.
        values[1].reset();
        EXPECT_EQ(values[1].COUNTER, 0u);
        EXPECT_EQ(rt::clip(rt::evaluate("Count")), "");
    }
    EXPECT_EQ(rt::evaluate("Total"), "outer");
    EXPECT_FALSE(rt::findVariable("Count").has_value());
}

}  // namespace
}  // namespace reportengine
