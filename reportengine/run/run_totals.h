#pragma once
// The calculated fields and totals of a run: when each is stepped and when it is cleared.
//
// Levels: the group levels 1 (outermost) .. detailLevel - 1, detailLevel the records.
// A variable's EVALUATEON says when it is stepped: detailLevel + 1 once at the start,
// detailLevel at each record, 1 .. detailLevel - 1 at the end of each group of that level or
// an outer one, 0 at the end of the report, -1 at the end of every page. RESETON -1 marks a
// calculated field (cleared at the end of every page); any other value a total, cleared at
// every group break of level L <= RESETON <= detailLevel.
//
// Steps by TOTALTYPE: Sum adds in decimal arithmetic, Average divides a real running sum by
// the count, Count counts, Minimum and Maximum start from the first value, Evaluate keeps the
// last value; any other type only counts. RESULT is text; sums and comparisons read it as a
// number (blank is 0). A total that no longer fits its variable (its counter, its decimal
// sum, its 255 characters of text) stops the run with a message naming it. A running sum's
// text is made when the variable is read; in one pass (a record, a group end) an expression
// text that reads no variable is evaluated once for all the variables that total it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/eval/value.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"
#include "reportengine/model/report_model.h"
#include "reportengine/model/variable_values.h"
#include "reportengine/run/run_expressions.h"

namespace reportengine {

class RunTotals {
public:
    // variables: the report's, RESETON descending; values: theirs, in the same order.
    RunTotals(const std::vector<ReportVariable>& variables, VariableValues& values,
              RunExpressions& expressions, rt::Long detailLevel);

    void clearAll();
    void EvaluateTotals(rt::Long level);
    void EvaluateCalculatedFields(rt::Long level);
    void ResetTotals(rt::Long level);

private:
    // The value of variable i's expression (nullptr after a failure let pass); within one pass
    // a text that reads no variable is evaluated, and turned into a decimal, once for every
    // variable that totals it.
    const rt::Value* passValue(std::size_t i);
    // value: its passValue; nullptr: the expression's text variable, read in place.
    rt::Decimal passDecimal(std::size_t i, const rt::Value* value);
    void newPass();
    void ComputeVariable(std::size_t i);
    // One more value counted; a full counter stops the run.
    void count(std::size_t i);
    // The sum stepped by number; one too large stops the run.
    void addToSum(std::size_t i, const rt::Decimal& number);
    const ReportVariable& var(std::size_t i) const { return variables_[i]; }
    bool calculated(std::size_t i) const { return variables_[i].RESETON == -1; }

    const std::vector<ReportVariable>& variables_;
    VariableValues& values_;
    RunExpressions& expressions_;
    rt::Long detailLevel_;
    void reset(std::size_t i);

    std::vector<std::size_t> byEvaluateOn_;  // EVALUATEON descending
    std::vector<std::size_t> detail_;        // the totals stepped at each record, in that order
    std::vector<char> textSum_;              // each: a Sum of one text variable, read in place
    std::vector<const RunExpression*> expressions_of_;
    std::vector<rt::Decimal> sums_;  // the running sums of the Sum totals, as RESULT shows them
    std::vector<std::size_t> first_;  // the first variable of the same expression text, if it reads no variable
    // The values of a pass, at their first variable, and as decimals; each kept for the pass
    // whose number it has.
    std::uint64_t pass_ = 1;
    std::vector<std::optional<rt::Value>> passValues_;
    std::vector<rt::Decimal> passDecimals_;
    std::vector<std::uint64_t> valuePass_, decimalPass_;
    std::optional<rt::Value> own_;  // the value of a variable evaluated for itself
};

}  // namespace reportengine
