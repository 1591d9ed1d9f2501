#include "reportengine/model/variable_values.h"

#include <set>
#include <string>

#include "platform/text/charcase.h"

namespace reportengine {

VariableValues::VariableValues(const std::vector<ReportVariable>& variables) : values_(variables.size()) {
    std::set<std::string> bound;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const std::string_view name = variables[i].FIELDNAME.clipped();
        if (name.empty() || !bound.insert(rt::upper(name)).second) continue;
        rt::bindVariable(name, rt::VarRef(&values_[i].RESULT));
    }
}

}  // namespace reportengine
