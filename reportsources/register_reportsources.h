#pragma once

namespace reportsources {

// The data sources by their procedure names.
void registerReportSources();

}  // namespace reportsources
