/*
 * Turns a mouse press, its moves and the release into selecting, moving or sizing frames and
 * bands. press picks a grip or selects what lies under the mouse and arms the drag; the first
 * dragTo to another point starts it through beginDrag, and later moves update the boxes in
 * frameDrags_ or bandDrag_. The report keeps its old values until release, which writes the boxes
 * back if the mouse is over a drop target. dragMode_ is 0 until the mouse has moved, and
 * afterwards holds the grip or kWholeBox.
 */
#include <algorithm>

#include "designer/model/designer.h"

namespace designer {

void Designer::press(rt::Long x, rt::Long y, Click click) {
    // Cleared first, so that each early return below leaves nothing to drag.
    armed_ = false;
    if (inTargetMode()) return;
    const bool plainLeft = !click.right && !click.ctrl;
    armedGrip_ = 0;
    // a grip of the current box lies above every frame
    if (auto box = gripsBox(); box && plainLeft) armedGrip_ = gripAt(*box, x, y);
    if (armedGrip_ == 0) {
        selectAt(x, y, click);
        if (click.right) return;
        armedGrip_ = kWholeBox;
        if (selected_ == Selected::Frames) {
            const bool onSelected = std::any_of(selection_.begin(), selection_.end(),
                                                [&](FrameRef f) { return frameBox(report_, f).contains(x, y); });
            // A Ctrl click beside the frames keeps them selected, so being selected does not prove
            // that the mouse is on one.
            if (!onSelected) return;
        } else if (selected_ == Selected::Band && band_) {
            // A click on the title bar selects the band too, but just its rectangle can be
            // dragged.
            if (!rectangleBox(report_, *band_).contains(x, y)) return;
        } else {
            return;
        }
    }
    // a Group Break band offers no area to drag or size
    if (selected_ == Selected::Band && (!band_ || report_.bands[*band_].BANDTYPE == BandType::GroupBreak)) return;
    armed_ = true;
    downX_ = lastX_ = x, downY_ = lastY_ = y;
}

// Needs an armed press: selection_ must not be empty when frames are selected, and band_ must be
// set otherwise.
void Designer::beginDrag() {
    dragMode_ = armedGrip_;
    frameDrags_.clear();
    bandDrag_.reset();
    if (selected_ == Selected::Frames) {
        // The front of the selection is the current frame. A grip sizes that one alone; a move
        // takes all selected frames along.
        std::vector<FrameRef> moving{selection_.front()};
        if (dragMode_ == kWholeBox && selection_.size() >= 2) moving = selection_;
        for (FrameRef f : moving) {
            const Box b = frameBox(report_, f);
            frameDrags_.push_back({f, BoxDrag(b, downX_, downY_, dragMode_), b});
        }
        return;
    }
    const std::size_t i = *band_;
    const Box rect = rectangleBox(report_, i);
    const Box work = workArea(report_);
    BandDrag d;
    d.band = i;
    d.drag = BoxDrag(rect, downX_, downY_, dragMode_);
    d.now = rect;
    // The area given for a move is exactly as tall as the band, which leaves no room up or down.
    if (dragMode_ == kWholeBox) {
        // a band moves sideways only
        d.area = {{work.x, rect.y, work.w, rect.h}, work, true};
    } else {
        d.area = {{}, work, true};
        // Sizing stops where a frame would be cut off. With a width of 300 and frames at 10 and
        // 15, the left edge gets a minimum width of 290, the larger of 290 and 285.
        for (const ReportFrame& f : report_.bands[i].frames) {
            if (movesLeft(dragMode_)) d.minW = std::max(d.minW, rect.w - f.XPOSITION);
            if (movesRight(dragMode_)) d.minW = std::max(d.minW, f.XPOSITION + f.WIDTH);
            if (movesTop(dragMode_)) d.minH = std::max(d.minH, rect.h - f.YPOSITION);
            if (movesBottom(dragMode_)) d.minH = std::max(d.minH, f.YPOSITION + f.HEIGHT);
        }
    }
    bandDrag_ = d;
}

void Designer::dragTo(rt::Long x, rt::Long y, bool leftDown) {
    if (!armed_ || !leftDown) return;
    if (dragMode_ == 0) {
        // A click that does not move never becomes a drag, so it cannot change the report.
        if (x == downX_ && y == downY_) return;
        beginDrag();
    } else if (x == lastX_ && y == lastY_) {
        return;
    }
    lastX_ = x, lastY_ = y;
    // Each frame is held inside its own band, even when frames of several bands move together.
    for (FrameDrag& d : frameDrags_)
        d.now = d.drag.follow(x, y, {{}, rectangleBox(report_, d.frame.band), true}, kMinFrameSize, kMinFrameSize);
    if (bandDrag_) bandDrag_->now = bandDrag_->drag.follow(x, y, bandDrag_->area, bandDrag_->minW, bandDrag_->minH);
}

std::vector<Box> Designer::dragBoxes() const {
    std::vector<Box> out;
    for (const FrameDrag& d : frameDrags_) out.push_back(d.now);
    if (bandDrag_) out.push_back(bandDrag_->now);
    return out;
}

// Every band rectangle and frame takes a drop, the boxes being dragged where they now stand
// among them (a band's edge dragged over the title bar below it).
bool Designer::dropTargetAt(rt::Long x, rt::Long y) const {
    for (const Box& b : dragBoxes())
        if (b.contains(x, y)) return true;
    for (std::size_t i = 0; i < report_.bands.size(); ++i) {
        const Box rect = rectangleBox(report_, i);
        // A band without an area has an empty rectangle and takes no drop.
        if (!rect.empty() && rect.contains(x, y)) return true;
    }
    for (FrameRef f : allFrames()) {
        // A dragged frame counts where it now stands, checked above, not at the old place still in
        // the report.
        const bool dragged = std::any_of(frameDrags_.begin(), frameDrags_.end(),
                                         [&](const FrameDrag& d) { return d.frame == f; });
        if (!dragged && frameBox(report_, f).contains(x, y)) return true;
    }
    return false;
}

void Designer::release(rt::Long x, rt::Long y) {
    const bool wasArmed = armed_;
    armed_ = false;
    if (!wasArmed || dragMode_ == 0) {
        dragMode_ = 0;
        return;
    }
    // Asked before the report changes and while the dragged boxes still exist, since both decide
    // the answer.
    const bool dropped = dropTargetAt(x, y);
    if (!frameDrags_.empty()) endFrameDrag(dropped);
    if (bandDrag_) endBandDrag(dropped);
    frameDrags_.clear();
    bandDrag_.reset();
    // Reset last, because endBandDrag still reads the mode to tell a move from a sizing.
    dragMode_ = 0;
}

void Designer::endFrameDrag(bool dropped) {
    if (!dropped) return;
    for (const FrameDrag& d : frameDrags_) {
        const Box rect = rectangleBox(report_, d.frame.band);
        ReportFrame& f = frameAt(report_, d.frame);
        // Boxes are in page units, frame positions relative to the band: a box at x 330 in a band
        // at 50 is stored as 280.
        f.XPOSITION = d.now.x - rect.x, f.YPOSITION = d.now.y - rect.y;
        f.WIDTH = d.now.w, f.HEIGHT = d.now.h;
    }
    const FrameDrag& current = frameDrags_.front();
    if (current.now != current.drag.start()) modified_ = true;
}

void Designer::endBandDrag(bool dropped) {
    const BandDrag& d = *bandDrag_;
    // A band put back where it started leaves the report unmodified.
    if (!dropped || d.now == d.drag.start()) return;
    ReportBand& b = report_.bands[d.band];
    const Box work = workArea(report_);
    const Box& was = d.drag.start();
    b.XPOSITION = d.now.x - work.x;
    // In a plain move the frames go along through their relative positions. In a sizing the left
    // edge may shift: from 50 to 60, a frame at 10 is stored at 0.
    if (dragMode_ != kWholeBox) {
        b.WIDTH = d.now.w, b.HEIGHT = d.now.h;
        // the frames keep their place on the page
        for (ReportFrame& f : b.frames) f.XPOSITION += was.x - d.now.x, f.YPOSITION += was.y - d.now.y;
    }
    modified_ = true;
}

}  // namespace designer
