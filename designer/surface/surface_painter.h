#pragma once
// The design surface as a display list in design units, one unit a window unit: the rulers
// and grey strips, each band's title bar, side rulers and rectangle, the frames with their
// fill, borders and text, the blue marks of the selected frames with the red grips of the
// current box, the ruler marks at its edges and the outlines of the boxes being dragged.
//
// A frame's text is laid out by the frame text layout the printed page uses, with the measure
// of its font, and clipped to its box. The measure's units are turned into design units by
// `unitsPerMeasure` (the report fonts measure in dots of 1/1200 inch).

#include <functional>

#include "designer/model/designer.h"
#include "platform/report/page_file.h"
#include "platform/report/text_measure.h"
#include "reportengine/layout/frame_layout.h"

namespace designer {

using MeasureFor = std::function<const rt::TextMeasure&(const rt::ReportFont&)>;

struct SurfaceText {
    MeasureFor measure;
    double unitsPerMeasure = 1;
};

// Design units to the inch: 50.8 for units of 0.5 mm, 48 for 1/48 inch.
double designUnitsPerInch(rt::Byte metricUnits);

// The report fonts' own metrics.
SurfaceText fontMetricsText(rt::Byte metricUnits);

// A font of the report model (blank or 0 inherits) as the printed page draws it: each
// property the frame's, else its band's, else the report's, else Arial 10.
rt::ReportFont drawnFont(const reportengine::ReportFont& frame, const reportengine::ReportFont& band,
                         const reportengine::ReportFont& report);

// The band's title: its type, level, trailing text and expression.
std::string bandTitle(const reportengine::ReportBand& band);

// The text a frame shows: its contents, or with showMask the sample of its picture in place
// of an expression (at most 255 characters).
std::string shownText(const reportengine::ReportFrame& frame, bool showMask);
bool showsSample(const reportengine::ReportFrame& frame, bool showMask);

// A frame's shown text laid out by the frame text layout as the print engine lays it out at
// 100 %: line positions from the frame's top-left corner, line height and ascent in design
// units. The measure measures in units of designUnitsPerMeasure design units.
struct DesignText {
    reportengine::FrameText laid;
    double ascent = 0;
};
DesignText layOutFrameText(const reportengine::ReportFrame& frame, bool showMask, const rt::TextMeasure& measure,
                           double designUnitsPerMeasure);

rt::PageData paintSurface(const Designer& d, rt::Byte metricUnits, const SurfaceText& text, bool showMask = false);

}  // namespace designer
