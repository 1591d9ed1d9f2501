#pragma once
// The rules of the frame properties window without the window: which controls the frame's
// state allows, the vertical alignment's choices with or without word wrap, the fill flag,
// and what Save writes back. Also the frame and report fonts as the runtime's font dialog
// edits them, and which font the designer's font command edits.

#include <string>
#include <string_view>

#include "designer/model/designer.h"
#include "platform/window/dialogs.h"

namespace designer {

// The choices without the fourth: up to the third "|", that "|" left out ("Top|Middle|Bottom").
std::string withoutFourthChoice(std::string_view choices);

// The window's state over the working copy of a frame. The alignments are the choices of the
// two drop lists (1-based); they go into the frame on Save.
class FramePropertiesForm {
public:
    explicit FramePropertiesForm(ReportFrame& frame);

    ReportFrame& frame() { return f_; }
    const ReportFrame& frame() const { return f_; }

    bool fill() const { return fill_; }
    int alignH() const { return alignH_; }
    int alignV() const { return alignV_; }

    // The picture prompt, entry and wizard button, and the word-wrap check box: not for images.
    bool pictureEnabled() const { return f_.IMAGEFRAME == 0; }
    bool splitEnabled() const { return f_.IMAGEFRAME == 0; }
    bool fillColourEnabled() const { return fill_; }
    // The vertical list offers its fourth choice (spread) only with word wrap.
    bool spreadOffered() const { return f_.SPLITENABLE != 0; }

    // The image check box changed IMAGEFRAME: word wrap follows it.
    void imageChanged();
    // The word-wrap check box changed SPLITENABLE: without it spread becomes middle.
    void splitChanged() { refresh(); }
    // The fill check box: off takes the fill away; on waits for a colour to be chosen.
    void setFill(bool on);
    void chooseAlignH(int choice);
    void chooseAlignV(int choice);

    // Save: the alignments chosen, an image frame's picture cleared.
    void save();

private:
    void refresh();
    ReportFrame& f_;
    bool fill_;
    int alignH_, alignV_;
};

// A report font as the font dialog shows it, and the dialog's choice as a report font: the
// name cut to its 32 characters, the size kept within what the field holds (1..255).
rt::FontChoice fontChoiceOf(const ReportFont& font);
ReportFont reportFontOf(const rt::FontChoice& choice);

// Whose font the font command edits: the report's from File / Font or with nothing selected,
// else the selected band's or the current frame's.
enum class FontOwner { Report, Band, Frame };
FontOwner fontOwner(Selected selected, bool fromFileMenu);

}  // namespace designer
