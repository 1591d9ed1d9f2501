/*
 * Computes every box from the report's current fields, with nothing cached, so a changed height or
 * indent counts from the next call. startPosition() stacks the bands, separatorBox() and
 * rectangleBox() place that offset on the surface, and frameBox() adds the frame's position in its
 * band.
 */
#include "designer/model/surface_geometry.h"

namespace designer {

using reportengine::BandType;

rt::Long surfaceWidth(const Report& r) { return r.PAPERWIDTH + 20; }
rt::Long surfaceHeight(const Report& r) { return r.PAPERHEIGHT * 2 + 8; }

Box workArea(const Report& r) {
    return {r.LEFTINDENT + kRuler, kRuler, r.PAPERWIDTH - r.LEFTINDENT - r.RIGHTINDENT,
            r.PAPERHEIGHT * 2 - r.TOPINDENT - r.BOTTOMINDENT + 8};
}

rt::Long rectangleHeight(const ReportBand& b) { return b.BANDTYPE == BandType::GroupBreak ? 0 : b.HEIGHT; }

// After a band of height 40 and a Group Break, the third band starts at 40 + 8 + 0 + 8 = 56. An
// index past the end gives the whole stack's height.
rt::Long startPosition(const Report& r, std::size_t band) {
    rt::Long start = 0;
    for (std::size_t i = 0; i < band && i < r.bands.size(); ++i) start += rectangleHeight(r.bands[i]) + kTitleBar;
    return start;
}

Box separatorBox(const Report& r, std::size_t band) {
    const Box work = workArea(r);
    return {kRuler, startPosition(r, band) + kRuler, work.x + work.w - kRuler, kTitleBar};
}

Box rectangleBox(const Report& r, std::size_t band) {
    const Box work = workArea(r);
    // The index is not checked here; callers must pass an existing band.
    const ReportBand& b = r.bands[band];
    return {work.x + b.XPOSITION, work.y + startPosition(r, band) + kTitleBar, b.WIDTH, rectangleHeight(b)};
}

Box frameBox(const Report& r, FrameRef f) {
    const Box rect = rectangleBox(r, f.band);
    const ReportFrame& fr = frameAt(r, f);
    return {rect.x + fr.XPOSITION, rect.y + fr.YPOSITION, fr.WIDTH, fr.HEIGHT};
}

bool bandHit(const Report& r, std::size_t band, rt::Long x, rt::Long y) {
    return separatorBox(r, band).contains(x, y) || rectangleBox(r, band).contains(x, y);
}

const ReportFrame& frameAt(const Report& r, FrameRef f) { return r.bands[f.band].frames[f.frame]; }
ReportFrame& frameAt(Report& r, FrameRef f) { return r.bands[f.band].frames[f.frame]; }

bool validRef(const Report& r, FrameRef f) {
    // The band test must come first, since the second test indexes bands.
    return f.band < r.bands.size() && f.frame < r.bands[f.band].frames.size();
}

}  // namespace designer
