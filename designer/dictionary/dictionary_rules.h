#pragma once
// The dictionary window's rules without a window: the insertion of a chosen name into the
// caller's text at its cursor, the cursor message, the buttons a row enables, the
// evaluate-on choices of the total editor with their EVALUATEON numbers, and the rule a
// variable's name must keep.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "designer/model/totals_tree.h"
#include "platform/numeric/types.h"
#include "platform/window/control.h"
#include "reportengine/model/level_queue.h"

namespace designer {

struct NameInsertion {
    std::string text;
    int cursor = 1;  // the text cursor after the name, before character `cursor` (1-based)
};

// The name put into target at the cursor: the selected characters replaced, a blank added
// before it unless it follows a blank or starts the text, and after it unless a blank follows;
// a blank target becomes "=name " with the equal-sign check, else the name. Cut to capacity.
NameInsertion insertName(std::string_view target, std::size_t capacity, rt::TextSelection at, std::string_view name,
                         bool equalCheck);

// A frame's non-blank contents with the cursor at their start: a name there would not follow
// the "=" that makes them an expression.
bool cursorMisplaced(std::string_view target, rt::TextSelection at, bool equalCheck);
// The message that says so; tooltip: the entry's, blank for none.
std::string cursorMessage(std::string_view tooltip, rt::TextSelection at);

// Where the rows of the calculated fields and totals stand in the whole tree: F the
// "Calculated Fields" heading, G the "Gather Totals" heading (the tree's size when absent).
struct OwnArea {
    std::size_t calcFields = 0, gatherTotals = 0;
    bool calculated(std::size_t row) const { return row >= calcFields && row < gatherTotals; }
    bool editable(std::size_t row) const { return row >= calcFields && row != gatherTotals; }
};

struct DictionaryButtons {
    bool insert = false, change = false, remove = false, cut = false, copy = false, paste = false;
    friend bool operator==(const DictionaryButtons&, const DictionaryButtons&) = default;
};

// A nested window only chooses a name: its tree is a copy that is thrown away.
DictionaryButtons dictionaryButtons(std::size_t row, const OwnArea& area, bool ownsVariable, bool nested,
                                    bool clipboardFilled);

// The total editor's evaluate-on choices in their order; beforeEndOfReport is n, the number of
// choices before "At The End Of The Report". A choice c (1-based) gives EVALUATEON n + 1 - c:
// with k groups, start of the report k + 2 (calculated fields only), each record k + 1, the
// groups' ends k down to 1 in tree order, end of the report 0, end of every page -1.
struct EvaluateOnChoices {
    std::vector<std::string> texts;
    int beforeEndOfReport = 0;
    rt::Long evaluateOn(int choice) const { return beforeEndOfReport + 1 - choice; }
    // The choice that shows EVALUATEON, 0 when none does.
    int choiceOf(rt::Long evaluateOn) const;
};
EvaluateOnChoices evaluateOnChoices(const TotalsTree& tree, bool calculated);

enum class NameCheck { Good, NotALetter, InUse };
// A variable's name begins with a letter (Latin or Cyrillic) and, its blanks made "_", names
// no other variable of the dictionary (every name row that is not a function; `self`: the row
// of the variable being changed). Bound names compare without regard to case.
NameCheck checkName(std::string_view name, const reportengine::LevelQueue& dictionary,
                    std::optional<std::size_t> self);

}  // namespace designer
