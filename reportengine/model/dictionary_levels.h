#pragma once
// A variable's RESETON and its place in the designer's dictionary. Below the "Calculated
// Fields" row the dictionary holds folder rows (the totals folders) and variable rows; a
// variable's RESETON is the number of folder rows below it, minus 1: -1 (a calculated field)
// under the last folder, the number of folders minus 1 right under the "Calculated Fields" row.

#include <cstddef>
#include <vector>

#include "platform/numeric/types.h"

namespace reportengine {

// rowIsFolder: the rows below "Calculated Fields", top to bottom. The RESETON of every
// variable row, top to bottom.
std::vector<rt::Long> resetLevels(const std::vector<bool>& rowIsFolder);

// Under how many of `folders` folder rows a variable of RESETON `reset` stands (0: right
// under "Calculated Fields"). A RESETON the folders cannot show (beyond them, or below -1)
// puts the variable under the nearest end, so the dictionary keeps every variable.
std::size_t foldersAbove(rt::Long reset, std::size_t folders);

}  // namespace reportengine
