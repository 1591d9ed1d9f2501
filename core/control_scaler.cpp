/*
 * Scales a window's controls from one captured layout. Capture stores the designed boxes with
 * strategies chosen by control type; Rescale turns the window's present size into one ratio per
 * axis and works out every new box from the stored one, so sizes may follow each other in any
 * order without drift. Capture has to come first, since Rescale moves only the controls it
 * recorded.
 */
#include "core/control_scaler.h"

#include "platform/numeric/decimal.h"

#include <algorithm>

namespace core {

namespace {

using rt::ControlType;

bool isMenuOrBar(ControlType t) {
    return t == ControlType::Menu || t == ControlType::MenuItem ||
           t == ControlType::Separator || t == ControlType::ToolButton;
}

// 4112 is 4096 + 16, automatic anchoring on both axes. Types that reach the default keep both
// strategies at 0, so their position and size simply scale.
void setStrategies(ControlScaler::ControlEntry& e) {
    switch (e.TYPE) {
        case ControlType::Entry:
        case ControlType::Combo:
        case ControlType::Spin:
            e.RESIZESTRATEGY = 2;
            break;
        case ControlType::Button:
            e.POSITIONALSTRATEGY = 4112;
            e.RESIZESTRATEGY = 3;
            break;
        case ControlType::Check:
        case ControlType::Radio:
            e.RESIZESTRATEGY = 3;
            break;
        default:
            break;
    }
}

// The ratio new / old rounded half up to 4 places.
rt::Decimal ratio(long now, long designed) {
    // A zero captured extent counts as unchanged, which also avoids a division by zero.
    if (designed == 0) return 1;
    return (rt::Decimal(now) / rt::Decimal(designed)).rounded(4);
}

long times(long v, const rt::Decimal& r) { return (rt::Decimal(v) * r).toInt64(); }

// One axis: the new coordinate under strategy s (the low-byte values), given the captured
// coordinate and size, the window's captured and new extent, the ratio and whether the size
// is kept.
long place(int s, long pos, long size, long orig, long now, const rt::Decimal& r, bool keepSize,
           long scaled) {
    // Auto picks the nearer edge: at 150 with size 40 in 200, the far gap 10 is below 150, so 2;
    // equal gaps give 4.
    if (s == 16) s = orig - pos - size < pos ? 2 : 4;
    switch (s) {
        case 1:
            return pos;
        case 2: {
            // The distance runs from the control's near edge, not its far one: 200 - 150 = 50, so
            // an extent of 400 puts a control of kept size at 350.
            const long d = orig - pos;
            return keepSize ? now - d : now - times(d, r);
        }
        case 4:
            return keepSize ? pos : times(pos, r);
        case 8: {
            const long c = pos - orig / 2;
            return keepSize ? now / 2 + c : now / 2 + times(c, r);
        }
        default:
            return scaled;
    }
}

}  // namespace

void ControlScaler::Capture(const rt::Window& window, int /*kind*/) {
    CONTROLQUEUE.clear();
    ORIGWIN = {window.x(), window.y(), window.width(), window.height()};
    // Makes a Rescale at the captured size return at once.
    PREVIOUSWIN = ORIGWIN;
    for (const rt::Control* c : window.controls()) {
        if (c->number <= 0 || isMenuOrBar(c->type)) continue;
        ControlEntry e;
        e.ID = c->number;
        e.TYPE = c->type;
        e.POS = {c->x, c->y, c->width, c->height};
        setStrategies(e);
        CONTROLQUEUE.push_back(e);
    }
    std::sort(CONTROLQUEUE.begin(), CONTROLQUEUE.end(),
              [](const ControlEntry& a, const ControlEntry& b) { return a.ID < b.ID; });
}

void ControlScaler::Rescale(rt::Window& window) {
    const long w = window.width(), h = window.height();
    // Compares with the last size handled, not the captured one, so returning to the designed size
    // still runs the loop.
    if (w == PREVIOUSWIN.WIDTH && h == PREVIOUSWIN.HEIGHT) return;
    PREVIOUSWIN = {window.x(), window.y(), w, h};
    const rt::Decimal rx = ratio(w, ORIGWIN.WIDTH), ry = ratio(h, ORIGWIN.HEIGHT);
    const rt::Decimal one = 1;
    for (const ControlEntry& e : CONTROLQUEUE) {
        const rt::Control* c = window.find(e.ID);
        if (!c) continue;
        const bool keepW = e.RESIZESTRATEGY & 1, keepH = e.RESIZESTRATEGY & 2;
        long x = times(e.POS.XPOS, rx), y = times(e.POS.YPOS, ry);
        long width = keepW ? e.POS.WIDTH : times(e.POS.WIDTH, rx);
        const long height = keepH ? e.POS.HEIGHT : times(e.POS.HEIGHT, ry);
        // With a ratio of 1 the scaled value already equals the captured coordinate.
        if (rx != one)
            x = place(e.POSITIONALSTRATEGY & 0xFF, e.POS.XPOS, e.POS.WIDTH, ORIGWIN.WIDTH, w, rx,
                      keepW, x);
        if (ry != one)
            y = place((e.POSITIONALSTRATEGY >> 8) & 0xFF, e.POS.YPOS, e.POS.HEIGHT, ORIGWIN.HEIGHT, h, ry, keepH, y);
        // A prompt captured one unit wide keeps the width it has now (its natural width).
        if (e.TYPE == ControlType::Prompt && e.POS.WIDTH == 1) width = c->width;
        window.setGeometry(e.ID, static_cast<int>(x), static_cast<int>(y),
                           static_cast<int>(width), static_cast<int>(height));
    }
}

}  // namespace core
