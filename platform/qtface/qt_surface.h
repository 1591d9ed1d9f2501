#pragma once
// The drawing surface on the Qt face: a scroll area whose viewport the page renderer paints
// with the surface's display list (one window unit a pixel; fonts at 96 units to the inch),
// with scroll bars when the content is larger than the control, and whose mouse presses,
// moves, releases and double clicks go to the model at points of the content.

#include "platform/qtface/qt_native.h"

namespace rt {

void makeSurface(QtFace::Native& n, const Window& w, const Control& c, QtItem& item);
void applySurface(QtFace::Native& n, const Control& c, QtItem& item, unsigned what);

}  // namespace rt
