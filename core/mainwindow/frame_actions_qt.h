#pragma once
// The frame's standard actions on the Qt face's widgets (the program only).

namespace rt {
class QtFace;
}

namespace core {

// Installs the frame-action handler: clipboard on the focused field, tiling, cascading and
// arranging the child windows, and the open child windows listed in the menu "Окно".
void installQtFrameActions(rt::QtFace& face);

}  // namespace core
