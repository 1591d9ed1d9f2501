#pragma once
// The designer's commands on frames that open a window: the current frame's properties, the
// default frame's, the fonts of the report, a band or a frame, and a frame's fill and border
// colours. Each edits a copy and writes it back when the user confirms; true then.

#include "designer/model/designer.h"

namespace designer {

// Frame / Properties, the frame popup, a double click or Enter on the selected frames.
bool EditFrameProperties(Designer& d);
// Options / Default frame: the frames made afterwards take it; the report is not modified.
// It is kept in the builder's settings at once.
bool EditDefaultFrame(Designer& d);
// File / Font (the report's), the toolbar's font and the popups' fonts (by the selection).
bool ChooseFont(Designer& d, bool fromFileMenu = false);
bool ChooseFillColor(Designer& d);
bool ChooseBorderColor(Designer& d);

}  // namespace designer
