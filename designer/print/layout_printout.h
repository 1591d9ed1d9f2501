#pragma once
// File / Print of the designer: the layout itself as a printed report, each band one detail
// band in the order of the layout, its frames as they stand (fill, borders, and their text in
// the lines the design surface shows, laid out by the frame text layout), the Page Footer at
// the bottom of the page. Design units become millimetres: 0.5 mm a unit, or 1/48 inch.

#include "platform/report/report_layout.h"
#include "reportengine/model/report_model.h"

namespace designer {

double unitsToMm(rt::Byte metricUnits, double units);

// Detail band i + 1 is band i of the report; the Page Footer is the layout's page footer.
// showMask: picture samples in place of expressions, as the surface shows them.
rt::ReportLayout layoutPrintout(const reportengine::Report& report, rt::Byte metricUnits, bool showMask = false);

// Prints the layout through the built-in run (preview, page choice, printer). The response:
// 1 printed or previewed, 2 nothing printed.
rt::Long printLayout(const reportengine::Report& report, rt::Byte metricUnits, bool showMask = false);

}  // namespace designer
