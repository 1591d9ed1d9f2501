#pragma once
// ControlScaler keeps the controls of a resizable window in proportion to its size: Capture
// records the designed geometry of the window and its controls once; Rescale moves and sizes
// every control by the ratio of the window's size to the captured one, always from the
// captured layout, so repeated resizing does not accumulate rounding.
//
// The geometry is the window model's (rt::Window positions and sizes, read and set in the
// same units). Controls laid out in rows get their geometry from the face once the window
// stands on screen (the layout it opened with); the Qt face then gives each control the size
// the scaler sets as far as the control's row allows, the rows deciding the positions.

#include "platform/window/window.h"

#include <vector>

namespace core {

class ControlScaler {
public:
    struct Box {
        long XPOS = 0, YPOS = 0, WIDTH = 0, HEIGHT = 0;
    };
    struct ControlEntry {
        int ID = 0;
        rt::ControlType TYPE = rt::ControlType::Prompt;
        short POSITIONALSTRATEGY = 0;  // low byte: 1 keep x, 2 right, 4 left, 8 centre, 16 auto;
                                       // high byte: 256 keep y, 512 bottom, 1024 top, 2048
                                       // centre, 4096 auto; 0 scale only
        short RESIZESTRATEGY = 0;      // bit 1 keep the width, bit 2 keep the height
        Box POS;
    };

    // Kind 2 (the only one the program uses): strategies by control type.
    void Capture(const rt::Window& window, int kind = 2);
    void Rescale(rt::Window& window);
    void Release() { CONTROLQUEUE.clear(); }

    const std::vector<ControlEntry>& entries() const { return CONTROLQUEUE; }

private:
    Box ORIGWIN, PREVIOUSWIN;
    std::vector<ControlEntry> CONTROLQUEUE;
};

}  // namespace core
