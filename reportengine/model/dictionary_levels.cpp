/*
 * Converts between a variable's place among the folder rows and its RESETON.
 */
#include "reportengine/model/dictionary_levels.h"

#include <algorithm>

namespace reportengine {

std::vector<rt::Long> resetLevels(const std::vector<bool>& rowIsFolder) {
    rt::Long level = static_cast<rt::Long>(std::count(rowIsFolder.begin(), rowIsFolder.end(), true)) - 1;
    std::vector<rt::Long> out;
    // For folder, variable, folder, variable the level starts at 1 and the variables get 0 and -1.
    for (bool folder : rowIsFolder) {
        if (folder) --level;
        else out.push_back(level);
    }
    return out;
}

std::size_t foldersAbove(rt::Long reset, std::size_t folders) {
    // With two folders, -1 gives 2 and 1 gives 0; 5 gives -4, raised to 0.
    const long above = static_cast<long>(folders) - 1 - reset;
    return static_cast<std::size_t>(std::clamp(above, 0L, static_cast<long>(folders)));
}

}  // namespace reportengine
