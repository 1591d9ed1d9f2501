#pragma once
// The designer's whole dictionary tree, top to bottom: the data source's rows from its
// dictionary string, the built-in variables and the standard operators and functions (the
// head, which stays while the designer runs), then the report's own part from the totals tree:
// "User Variables", the calculated fields, "Gather Totals" with its group folders, "Grand
// Totals" and "Page Totals", each heading with its variables. A variable's RESETON counts
// the headings from the end of the tree, so the own part stands last.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "designer/model/totals_tree.h"
#include "reportengine/model/level_queue.h"

namespace designer {

using reportengine::LevelQueue;
using reportengine::LevelQueueRow;

// The text with every blank within it made "_" (trailing blanks dropped).
std::string nameToBindId(std::string_view text);

// The rows of a data source's dictionary string, its header keywords in the builder's language.
LevelQueue loadDictionary(std::string_view levelString);
// The data source's rows, the built-in variables and the standard lists.
LevelQueue dictionaryHead(std::string_view levelString);

// What a variable's row shows: its total type's name and "(expression)".
std::string variableDisplay(const reportengine::ReportVariable& v);

// The row of the tree that shows a row of the report's own part.
LevelQueueRow ownRow(const TreeRow& row);

// The head and the own part; the own part's row i stands at head.size() + i.
LevelQueue wholeDictionary(const LevelQueue& head, const TotalsTree& tree);

// The rows a tree list shows: every row whose folders above it are open (a negative LEVEL
// closes the rows deeper than it that follow).
std::vector<std::size_t> shownRows(const LevelQueue& rows);

}  // namespace designer
