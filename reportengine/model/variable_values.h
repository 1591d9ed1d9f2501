#pragma once
// The values of a report's calculated fields and totals while the report is loaded: one
// RESULT (with the counter and running sum of a total) per variable, bound for the expression
// evaluator under the variable's FIELDNAME.
//
// The bindings live in a scope of their own on the current program thread, opened by the
// constructor and closed by the destructor, so the object must end before any scope opened
// before it (a procedure's scope around its report, say) and on the thread that made it.
// A name that two variables share is bound to the first of them.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/eval/bind_scope.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"
#include "reportengine/model/report_model.h"

namespace reportengine {

struct VariableValue {
    rt::String<255> RESULT;  // as shown; read it through result()
    rt::ULong COUNTER = 0;
    rt::Real ACCUMULATOR = 0;
    void reset() { *this = VariableValue{}; }

    // A running sum stepped at every record is turned into text only when it is read.
    void setSum(const rt::Decimal& sum) { pendingSum_ = sum; }
    const rt::String<255>& result() const;

private:
    mutable std::optional<rt::Decimal> pendingSum_;  // RESULT's value when set
};

class VariableValues {
public:
    explicit VariableValues(const std::vector<ReportVariable>& variables);
    VariableValues(const VariableValues&) = delete;
    VariableValues& operator=(const VariableValues&) = delete;

    std::size_t size() const { return values_.size(); }
    // Where the values lie, for an expression's reads (rt::ExpressionShape).
    const void* data() const { return values_.data(); }
    std::size_t bytes() const { return values_.size() * sizeof(VariableValue); }
    // In the order of the report's variables.
    VariableValue& operator[](std::size_t i) { return values_[i]; }
    const VariableValue& operator[](std::size_t i) const { return values_[i]; }

private:
    rt::BindScope scope_;
    std::vector<VariableValue> values_;
};

}  // namespace reportengine
