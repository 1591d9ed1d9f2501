#pragma once
// The standard part of the dictionary tree: the operators and functions report expressions
// may use, each row a description and the name or prototype it inserts, in Russian when
// ReportLanguage is "Russian" and in English otherwise. The texts are the builder's own, as
// written ("Less Then" included).

#include <string_view>

#include "reportengine/model/level_queue.h"

namespace reportengine {

// The label of every folder row in the name column.
inline constexpr std::string_view kFolderLabel = "-------------------------------";

// Appends a folder row.
void AddLevelQueueFolder(LevelQueue& queue, std::string_view display, LevelIcon icon, rt::Long level);

// Appends a name row (level 3) for each "description|name" pair of list.
void AddLevelQueueList(LevelQueue& queue, std::string_view list);

// Appends the folders Standard, Operators (Arithmetic, Logical) and Functions (String,
// Mathematical, Trigonometric, Date/Time) with their rows, every folder below the first closed.
void AddStandardDictionary(LevelQueue& queue);

}  // namespace reportengine
