#pragma once

namespace printing::reports {

// Puts the built-in reports into the procedure table under their menu names.
void registerReports();

}  // namespace printing::reports
