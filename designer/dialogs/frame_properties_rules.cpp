/*
 * Holds the decisions behind the frame window and the font command, free of any window calls. The
 * form reads a frame once at construction, adjusts its state as check boxes and lists change, and
 * writes the alignments back in save. The free functions convert fonts for the dialog and pick the
 * font's owner.
 */
#include "designer/dialogs/frame_properties_rules.h"

#include <algorithm>

namespace designer {

std::string withoutFourthChoice(std::string_view choices) {
    std::size_t at = 0;
    for (int bars = 0; bars < 3; ++bars) {
        at = choices.find('|', at);
        if (at == std::string_view::npos) return std::string(choices);
        // Steps past the bar just found, so the next search does not find it again; at ends one
        // beyond the third.
        ++at;
    }
    return std::string(choices.substr(0, at - 1));
}

namespace {

// Anything outside 1..4 opens as the first choice: both 0 and 9 give 1.
int choiceOf(rt::Byte value) { return value >= 1 && value <= 4 ? value : 1; }

}  // namespace

FramePropertiesForm::FramePropertiesForm(ReportFrame& frame)
    : f_(frame), fill_(frame.FILLCOLOR != -1), alignH_(choiceOf(frame.ALIGNMENTH)), alignV_(choiceOf(frame.ALIGNMENTV)) {
    refresh();
}

void FramePropertiesForm::refresh() {
    if (!spreadOffered() && alignV_ == 4) alignV_ = 2;
}

void FramePropertiesForm::imageChanged() {
    // Word wrap must be set before refresh, which reads it to decide whether spread may stay.
    f_.SPLITENABLE = f_.IMAGEFRAME;
    refresh();
}

void FramePropertiesForm::setFill(bool on) {
    fill_ = on;
    if (!on) f_.FILLCOLOR = -1;
}

void FramePropertiesForm::chooseAlignH(int choice) {
    if (choice >= 1 && choice <= 4) alignH_ = choice;
}

void FramePropertiesForm::chooseAlignV(int choice) {
    if (choice >= 1 && choice <= (spreadOffered() ? 4 : 3)) alignV_ = choice;
}

void FramePropertiesForm::save() {
    if (f_.IMAGEFRAME != 0) f_.PICTURE = "";
    f_.ALIGNMENTH = static_cast<rt::Byte>(alignH_);
    f_.ALIGNMENTV = static_cast<rt::Byte>(alignV_);
}

rt::FontChoice fontChoiceOf(const ReportFont& font) {
    return {font.NAME.clip(), font.SIZE, font.COLOR, font.STYLE};
}

ReportFont reportFontOf(const rt::FontChoice& choice) {
    ReportFont f;
    f.NAME = choice.name;
    // Clamped before the cast, since 256 would otherwise wrap to 0 in a byte.
    f.SIZE = static_cast<rt::Byte>(std::clamp(choice.size, 1, 255));
    f.COLOR = choice.colour;
    f.STYLE = choice.style;
    return f;
}

FontOwner fontOwner(Selected selected, bool fromFileMenu) {
    if (fromFileMenu) return FontOwner::Report;
    switch (selected) {
    case Selected::Frames: return FontOwner::Frame;
    case Selected::Band: return FontOwner::Band;
    case Selected::Nothing: break;
    }
    return FontOwner::Report;
}

}  // namespace designer
