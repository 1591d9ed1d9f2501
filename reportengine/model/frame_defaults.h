#pragma once
// The designer's default frame, kept between its runs in the builder's settings file,
// section "TVKdefaults", one key a setting (numbers as decimal text). A missing key gives the
// frame's default (25 x 5 mm, or 1 x 3/16 inch, unfilled, four borders, left and top aligned);
// a key that holds no number reads as 0. Position and size keep the units now in force.

#include "platform/numeric/types.h"
#include "reportengine/model/report_model.h"

namespace reportengine {

inline constexpr std::string_view kDefaultsSection = "TVKdefaults";

// Writes the 24 keys from the frame; false when the file cannot be written.
bool SaveDefaults(const ReportFrame& frame);
// Reads the 24 keys into the frame (its position stays); missing keys are not written.
void LoadDefaults(ReportFrame& frame, rt::Byte metricUnits);

}  // namespace reportengine
