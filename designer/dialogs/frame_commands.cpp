/*
 * Runs the designer commands that open a modal window over a frame or a font. Each first checks
 * that there is something to edit, gives the window a copy or the effective value, and changes the
 * designer only after a confirmed choice. The return value tells the caller whether anything was
 * written. Frame changes go back through setFrame, while the default frame is also saved to the
 * settings.
 */
#include "designer/dialogs/frame_commands.h"

#include "designer/dialogs/frame_properties.h"
#include "designer/dialogs/frame_properties_rules.h"
#include "designer/model/designer_texts.h"
#include "platform/window/dialogs.h"
#include "reportengine/layout/frame_layout.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/model/frame_defaults.h"

namespace designer {

namespace re = reportengine;

bool EditFrameProperties(Designer& d) {
    const auto current = d.currentFrame();
    if (!current) return false;
    ReportFrame copy = frameAt(d.report(), *current);
    bool modified = d.modified();
    // The controls write straight into the copy, so after a cancel it may already hold edits;
    // dropping it here is what undoes them.
    if (EditProperties(copy, d, modified) != 1) return false;
    d.setFrame(*current, copy);
    return true;
}

bool EditDefaultFrame(Designer& d) {
    ReportFrame copy = d.defaultFrame();
    // The window needs a flag to set on Save, but the default frame is no part of the report, so
    // the flag is dropped.
    bool thrownAway = false;
    if (EditProperties(copy, d, thrownAway) != 1) return false;
    d.defaultFrame() = copy;
    re::SaveDefaults(copy);
    return true;
}

bool ChooseFont(Designer& d, bool fromFileMenu) {
    const Report& r = d.report();
    const bool russian = re::russianTexts();
    // An empty font stands in for the levels that do not apply: frame and band for the report's
    // font, only the frame for a band's.
    const ReportFont none;
    switch (fontOwner(d.selectedType(), fromFileMenu)) {
    case FontOwner::Report: {
        const auto chosen = rt::fontDialog(designerText(DText::FontReport),
                                           fontChoiceOf(re::EffectiveFont(none, none, r.FONT, russian)));
        if (!chosen) return false;
        d.setReportFont(reportFontOf(*chosen));
        return true;
    }
    case FontOwner::Band: {
        const auto band = d.currentBand();
        if (!band) return false;
        const auto chosen = rt::fontDialog(designerText(DText::FontBand),
                                           fontChoiceOf(re::EffectiveFont(none, r.bands[*band].FONT, r.FONT, russian)));
        if (!chosen) return false;
        d.setBandFont(*band, reportFontOf(*chosen));
        return true;
    }
    case FontOwner::Frame: {
        const auto current = d.currentFrame();
        if (!current) return false;
        ReportFrame f = frameAt(r, *current);
        const auto chosen = rt::fontDialog(
            designerText(DText::FontFrame),
            fontChoiceOf(re::EffectiveFont(f.FONT, r.bands[current->band].FONT, r.FONT, russian)));
        if (!chosen) return false;
        // The whole choice goes into the frame's own font: name, size, colour and style together.
        f.FONT = reportFontOf(*chosen);
        d.setFrame(*current, f);
        return true;
    }
    }
    return false;
}

namespace {

// The member pointer selects which colour field is read and written, so fill and border share one
// path. False means no current frame or a cancelled dialog, and the frame is then untouched.
bool chooseColour(Designer& d, DText title, rt::Long ReportFrame::*colour) {
    const auto current = d.currentFrame();
    if (!current) return false;
    ReportFrame f = frameAt(d.report(), *current);
    const auto chosen = rt::colourDialog(designerText(title), f.*colour);
    if (!chosen) return false;
    f.*colour = *chosen;
    d.setFrame(*current, f);
    return true;
}

}  // namespace

bool ChooseFillColor(Designer& d) { return chooseColour(d, DText::ColorFill, &ReportFrame::FILLCOLOR); }

bool ChooseBorderColor(Designer& d) { return chooseColour(d, DText::ColorBorder, &ReportFrame::BORDERCOLOR); }

}  // namespace designer
