#pragma once
// Aligning and distributing the selected frames. Positions are relative to each frame's own
// band; the reference frame is the first of the selection.

#include <vector>

#include "designer/model/surface_geometry.h"

namespace designer {

enum class AlignOp {
    Left = 1,
    Right,
    Top,
    Bottom,
    SameSize,
    SameWidth,
    SameHeight,
    SpreadH,
    SpreadV,
    JoinH,
    JoinV,
    CenterH,
    CenterV,
};

// False when the frames are left as they were because a join would not fit in the band (the
// designer beeps); true otherwise, also when nothing needed to move.
bool alignFrames(Report& report, const std::vector<FrameRef>& selection, AlignOp op);

}  // namespace designer
