/*
 * Moves or resizes the selected frames of a report in place. Operations that need only the
 * reference frame are done frame by frame, while spreading, joining and centring first sort the
 * selection along one axis and then work on the whole row. The axis is passed as a set of member
 * pointers, so the same code serves x and y.
 */
#include "designer/model/frame_align.h"

#include <algorithm>

namespace designer {

namespace {

// One axis of a frame: its position and size along x or y.
struct Axis {
    rt::Long ReportFrame::*pos;
    rt::Long ReportFrame::*size;
    rt::Long ReportBand::*bandSize;
};
constexpr Axis kX{&ReportFrame::XPOSITION, &ReportFrame::WIDTH, &ReportBand::WIDTH};
constexpr Axis kY{&ReportFrame::YPOSITION, &ReportFrame::HEIGHT, &ReportBand::HEIGHT};

// Sorts a copy, so the caller's selection keeps its reference frame in front. Frames at equal
// positions stay in the order of selection.
std::vector<FrameRef> inOrder(const Report& r, std::vector<FrameRef> sel, const Axis& a) {
    std::stable_sort(sel.begin(), sel.end(),
                     [&](FrameRef p, FrameRef q) { return frameAt(r, p).*a.pos < frameAt(r, q).*a.pos; });
    return sel;
}

rt::Long sizes(const Report& r, const std::vector<FrameRef>& sel, const Axis& a) {
    rt::Long sum = 0;
    for (FrameRef f : sel) sum += frameAt(r, f).*a.size;
    return sum;
}

// The two outer frames stay and the inner ones get equal gaps. Fewer than two frames would make
// the divisor zero. The gap is truncated, and it is negative when the frames overlap.
void spread(Report& r, const std::vector<FrameRef>& selection, const Axis& a) {
    if (selection.size() < 2) return;
    const auto sel = inOrder(r, selection, a);
    const ReportFrame& first = frameAt(r, sel.front());
    const ReportFrame& last = frameAt(r, sel.back());
    const rt::Long gap = (last.*a.pos + last.*a.size - first.*a.pos - sizes(r, sel, a)) /
                         static_cast<rt::Long>(sel.size() - 1);
    for (std::size_t i = 1; i + 1 < sel.size(); ++i) {
        const ReportFrame& prev = frameAt(r, sel[i - 1]);
        frameAt(r, sel[i]).*a.pos = prev.*a.pos + prev.*a.size + gap;
    }
}

bool join(Report& r, const std::vector<FrameRef>& selection, const Axis& a) {
    const auto sel = inOrder(r, selection, a);
    const ReportFrame& first = frameAt(r, sel.front());
    // Checked before anything moves, so a refusal leaves every frame in place. The first frame in
    // position order is the anchor, and its band sets the limit.
    if (first.*a.pos + sizes(r, sel, a) > r.bands[sel.front().band].*a.bandSize) return false;
    for (std::size_t i = 1; i < sel.size(); ++i) {
        const ReportFrame& prev = frameAt(r, sel[i - 1]);
        frameAt(r, sel[i]).*a.pos = prev.*a.pos + prev.*a.size;
    }
    return true;
}

void centre(Report& r, const std::vector<FrameRef>& selection, const Axis& a) {
    const auto sel = inOrder(r, selection, a);
    const ReportFrame& first = frameAt(r, sel.front());
    const ReportFrame& last = frameAt(r, sel.back());
    const rt::Long whole = r.bands[selection.front().band].*a.bandSize;
    // One shift for all frames keeps their distances. With a band of 350 and frames spanning 10 to
    // 120, the new start is 120 and the shift 110.
    const rt::Long shift = (whole + first.*a.pos - (last.*a.pos + last.*a.size)) / 2 - first.*a.pos;
    for (FrameRef f : sel) frameAt(r, f).*a.pos += shift;
}

}  // namespace

bool alignFrames(Report& r, const std::vector<FrameRef>& selection, AlignOp op) {
    // The helpers below call front() on the selection, so an empty one must end here.
    if (selection.empty()) return true;
    const ReportFrame ref = frameAt(r, selection.front());
    for (FrameRef f : selection) {
        ReportFrame& fr = frameAt(r, f);
        switch (op) {
        case AlignOp::Left: fr.XPOSITION = ref.XPOSITION; break;
        case AlignOp::Right: fr.XPOSITION = ref.XPOSITION + ref.WIDTH - fr.WIDTH; break;
        case AlignOp::Top: fr.YPOSITION = ref.YPOSITION; break;
        case AlignOp::Bottom: fr.YPOSITION = ref.YPOSITION + ref.HEIGHT - fr.HEIGHT; break;
        case AlignOp::SameSize: fr.WIDTH = ref.WIDTH, fr.HEIGHT = ref.HEIGHT; break;
        case AlignOp::SameWidth: fr.WIDTH = ref.WIDTH; break;
        case AlignOp::SameHeight: fr.HEIGHT = ref.HEIGHT; break;
        default: break;
        }
    }
    // Each switch passes over the other's operations through its default, so an operation acts in
    // only one of them.
    switch (op) {
    case AlignOp::SpreadH: spread(r, selection, kX); break;
    case AlignOp::SpreadV: spread(r, selection, kY); break;
    case AlignOp::JoinH: return join(r, selection, kX);
    case AlignOp::JoinV: return join(r, selection, kY);
    case AlignOp::CenterH: centre(r, selection, kX); break;
    case AlignOp::CenterV: centre(r, selection, kY); break;
    default: break;
    }
    return true;
}

}  // namespace designer
