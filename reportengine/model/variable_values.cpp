/*
 * Binds each distinct, non-blank variable name to a getter on its VariableValue, so an expression
 * sees the present result. A pending sum becomes text at the first such read, and later reads
 * reuse that text.
 */
#include "reportengine/model/variable_values.h"

#include <set>
#include <string>

#include "platform/eval/value.h"
#include "platform/text/charcase.h"

namespace reportengine {

const rt::String<255>& VariableValue::result() const {
    if (pendingSum_) {
        // The text of a decimal is at most 34 characters: it always fits.
        const_cast<rt::String<255>&>(RESULT) = rt::Value(*pendingSum_).text();
        pendingSum_.reset();
    }
    return RESULT;
}

namespace {

rt::Value readResult(const void* value) {
    return rt::VarRef(&static_cast<const VariableValue*>(value)->result()).read();
}

}  // namespace

// values_ gets its full size here and must not be resized, because the bindings hold pointers to
// its elements.
VariableValues::VariableValues(const std::vector<ReportVariable>& variables) : values_(variables.size()) {
    std::set<std::string> bound;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const std::string_view name = variables[i].FIELDNAME.clipped();
        // The set holds upper-cased names, so "Total" and "total" count as one.
        if (name.empty() || !bound.insert(rt::upper(name)).second) continue;
        rt::bindVariable(name, rt::VarRef::getter(&readResult, &values_[i]));
    }
}

}  // namespace reportengine
