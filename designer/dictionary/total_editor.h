#pragma once
// The editor of a calculated field or total ("Свойства"), opened from the dictionary window:
// the name, the expression (with the dictionary on F2 or its search button), the picture
// (with the picture wizard), the total type and when it is evaluated.

#include <cstddef>
#include <optional>

#include "designer/dictionary/dictionary_rules.h"
#include "reportengine/model/level_queue.h"
#include "reportengine/model/report_model.h"

namespace designer {

struct TotalEditorSetup {
    bool insert = true;       // a new variable, else a change of `variable`
    bool calculated = false;  // a calculated field: type Evaluate, the start of the report offered
    EvaluateOnChoices choices;
    reportengine::LevelQueue dictionary;  // the whole tree: names in use, the nested dictionary
    std::optional<std::size_t> self;      // the changed variable's row in it
    reportengine::ReportVariable variable;
};

// The variable as saved (name made a bound name, TOTALTYPE and EVALUATEON from the choices,
// RESETON as given), or none when cancelled. A name that does not begin with a letter is
// refused with a beep, a name the dictionary has already with a message.
std::optional<reportengine::ReportVariable> UpdateTotal(const TotalEditorSetup& setup);

}  // namespace designer
