#pragma once
// Messages of the built-in reports.

#include <string_view>

namespace printing::reports {

// A sum of the goods item (or a total with it) does not fit its field: the report ends.
void tooLarge(std::string_view goodsName);

}  // namespace printing::reports
