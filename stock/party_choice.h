#pragma once
// The drop list of parties that the document lists filter by: every client of ACLI by name.

#include "platform/numeric/types.h"
#include "platform/window/window.h"

#include <string>
#include <vector>

namespace stock {

struct Party {
    rt::Long id;
    std::string name;
};

// Reads every party into `parties` and the drop list, the one with id `chosen` (not 0)
// selected; false after a failed read, with standard message 35 shown.
bool fillParties(rt::Window& w, int dropList, std::vector<Party>& parties, rt::Long chosen);

}  // namespace stock
