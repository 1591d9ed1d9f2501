#pragma once
// A report as lines of UTF-8 text, one for the properties, each band, frame and variable:
// what golden files and test failures show.

#include <string>

#include "reportengine/model/report_model.h"

namespace reportengine {

std::string dumpReport(const Report& report);

}  // namespace reportengine
