#pragma once
// Where a report stands on the design surface, in design units: the window's extent, the
// working area inside the margins, the bands stacked in order (an 8-unit title bar each, then
// the rectangle that holds the band's frames) and the frames on their bands' rectangles.

#include <cstddef>

#include "designer/model/selection_box.h"
#include "reportengine/model/report_model.h"

namespace designer {

using reportengine::Report;
using reportengine::ReportBand;
using reportengine::ReportFont;
using reportengine::ReportFrame;

inline constexpr rt::Long kTitleBar = 8;
inline constexpr rt::Long kRuler = 10;

struct FrameRef {
    std::size_t band = 0;
    std::size_t frame = 0;
    friend bool operator==(const FrameRef&, const FrameRef&) = default;
    friend auto operator<=>(const FrameRef&, const FrameRef&) = default;
};

rt::Long surfaceWidth(const Report& r);   // paper + both strips
rt::Long surfaceHeight(const Report& r);  // twice the paper, for long bands
Box workArea(const Report& r);

// A Group Break band has no area for frames.
rt::Long rectangleHeight(const ReportBand& b);
rt::Long startPosition(const Report& r, std::size_t band);
Box separatorBox(const Report& r, std::size_t band);
Box rectangleBox(const Report& r, std::size_t band);
Box frameBox(const Report& r, FrameRef f);
bool bandHit(const Report& r, std::size_t band, rt::Long x, rt::Long y);

const ReportFrame& frameAt(const Report& r, FrameRef f);
ReportFrame& frameAt(Report& r, FrameRef f);
bool validRef(const Report& r, FrameRef f);

}  // namespace designer
