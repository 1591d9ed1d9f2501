/*
 * Runs the modal dialog that edits a report band, in a short form for a Group Break and a full one
 * for other bands. The band's values are copied into v_, the window's controls are bound to that
 * copy, and the accept loop sends each event to a check, a search, a save or a close. The band
 * itself is written only when save() passes all its checks, so any other way out leaves it as it
 * was. EditBandProperties() adds a further copy of the band, which the designer takes over after a
 * successful save.
 */
#include "designer/dialogs/band_properties.h"

#include <string>

#include "designer/dialogs/band_properties_rules.h"
#include "designer/dialogs/text_length.h"
#include "designer/dictionary/name_search.h"
#include "designer/model/designer.h"
#include "designer/model/designer_texts.h"
#include "platform/text/clip.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "reportengine/expressions/evaluate_expression.h"

namespace designer {

namespace {

using namespace band_dialog;

std::string t(DText id) { return std::string(designerText(id)); }

class BandDialog {
public:
    // The order of the members matters: v_ is filled first, Controls::opened() may then clear page
    // rules in it that the band type does not allow, and groupBreak_ must be set before w_ picks
    // its caption.
    BandDialog(ReportBand& band, Designer& designer)
        : band_(band), designer_(designer), v_(valuesOf(band)), groupBreak_(band.BANDTYPE == BandType::GroupBreak),
          controls_(Controls::opened(band.BANDTYPE, v_)),
          w_(rt::WindowKind::Dialog, t(groupBreak_ ? DText::BpwCaption : DText::GpwCaption)) {
        groupBreak_ ? buildBreak() : buildBand();
        // The key after F1, that is F2, is reported as an AlertKey event, which run() turns into a
        // name search.
        w_.alert(0, (rt::Key::F1 + 1));
        w_.setResizable(false);
    }

    rt::Long run() {
        w_.open();
        w_.display();
        // The Group Break window has no controls 4 to 12, so the loop is skipped for it.
        for (int c = kPageOverflow; !groupBreak_ && c <= kTrailingSearch; ++c) w_.setEnabled(c, controls_.enabled(c));
        w_.select(kExpression);
        while (auto e = w_.accept()) {
            if (e->event == rt::Ev::AlertKey && e->key == (rt::Key::F1 + 1)) {
                // F2 does nothing unless one of the two text fields has the focus, as only they
                // can take a name.
                if (w_.focused() == kExpression || w_.focused() == kTrailing) search(w_.focused());
            } else if (e->event == rt::Ev::Accepted) {
                accepted(e->control);
            }
        }
        return result_;
    }

private:
    // Leaves out the prompts, page rules and trailing text; code shared by both forms must test
    // groupBreak_ before touching those controls.
    void buildBreak() {
        w_.textBox(kExpression, rt::bind(v_.expression), 4);
        w_.sameRow();
        w_.button(kExpressionSearch, {}, "SEARCH.ICO").tooltip = t(DText::BpwNameSearchTip);
        w_.newRow();
        w_.button(kSave, t(DText::BpwOkButton), "F_OK.ICO").isDefault = true;
        w_.button(kCancel, t(DText::BpwCancelButton), "F_CANCEL.ICO");
    }

    // into() puts the check boxes inside their group, and into(0) leaves it again before the next
    // control is added.
    void buildBand() {
        const std::string tip = t(DText::GpwNameSearchTip);
        w_.prompt(kExpressionPrompt, t(DText::GpwExpressionPrompt));
        w_.newRow();
        w_.textBox(kExpression, rt::bind(v_.expression), 4);
        w_.sameRow();
        w_.button(kExpressionSearch, {}, "SEARCH.ICO").tooltip = tip;
        w_.group(kPageOverflow, t(DText::GpwPageOverflow));
        w_.into(kPageOverflow);
        w_.check(kPageBefore, t(DText::GpwPageBefore), rt::bind(v_.pageBefore));
        w_.check(kPageAfter, t(DText::GpwPageAfter), rt::bind(v_.pageAfter));
        w_.into(0);
        w_.sameRow();
        w_.group(kSamePage, t(DText::GpwAtTheSamePage));
        w_.into(kSamePage);
        w_.check(kWithPrior, t(DText::GpwWithPrior), rt::bind(v_.withPrior));
        w_.check(kWithNext, t(DText::GpwWithNext), rt::bind(v_.withNext));
        w_.into(0);
        w_.prompt(kTrailingPrompt, t(DText::GpwTrailingText));
        w_.entry(kTrailing, rt::bind(v_.trailing));
        w_.sameRow();
        w_.button(kTrailingSearch, {}, "SEARCH.ICO").tooltip = tip;
        w_.newRow();
        w_.button(kSave, t(DText::GpwOkButton), "F_OK.ICO").isDefault = true;
        w_.button(kCancel, t(DText::GpwCancelButton), "F_CANCEL.ICO");
    }

    // Here and in sizeOf() every control other than kExpression counts as the trailing text, so
    // pass only the two text fields.
    std::string& textOf(int control) { return control == kExpression ? v_.expression : v_.trailing; }
    std::size_t sizeOf(int control) const { return control == kExpression ? kExpressionSize : kTrailingSize; }

    void accepted(int c) {
        switch (c) {
        case kExpression:
        case kTrailing: refuseTooLong(w_, c, textOf(c), sizeOf(c)); break;
        case kPageBefore:
        case kPageAfter:
        case kWithPrior:
        case kWithNext:
            controls_.toggled(c, v_);
            // All four are refreshed, because toggled() may have cleared and locked a box other
            // than the one clicked. Ticking page before, for instance, unticks with prior, and the
            // screen must show it.
            for (int n : {kPageBefore, kPageAfter, kWithPrior, kWithNext}) {
                w_.setEnabled(n, controls_.enabled(n));
                w_.display(n);
            }
            break;
        case kExpressionSearch: search(kExpression); break;
        case kTrailingSearch: search(kTrailing); break;
        case kSave: save(); break;
        case kCancel: w_.close(); break;
        default: break;
        }
    }

    void search(int control) {
        // F2 can arrive while the field is still being edited, so it is updated before its text is
        // handed to the search.
        w_.update(control);
        NameSearchTarget target;
        target.window = &w_;
        target.control = control;
        target.capacity = sizeOf(control);
        NameSearch(designer_, textOf(control), target);
    }

    // An expression is tried before it is kept; false when the user chose to stop there.
    static bool tried(std::string_view expression) {
        // A blank expression is allowed and is not evaluated.
        if (rt::isBlank(expression)) return true;
        reportengine::EvaluateExpression(expression);
        // EvaluateStop is read after the evaluation; the value 1 abandons the save and leaves the
        // dialog open.
        return reportengine::EvaluateStop != 1;
    }

    // Checks run from cheap to costly: the length of each field, the evaluation of each
    // expression, then the combined length. Each failure returns with the dialog open and the band
    // untouched.
    void save() {
        for (int c : {kExpression, kTrailing}) {
            if (groupBreak_ && c == kTrailing) continue;
            // Save can be reached with a field not yet accepted, so both fields are updated and
            // measured again here.
            w_.update(c);
            if (refuseTooLong(w_, c, textOf(c), sizeOf(c))) return;
        }
        if (!tried(v_.expression)) return;
        // This holds for a Group Break too: a trailing text already stored in its band is
        // evaluated and counted although the window does not show it. That is why the focus below
        // goes to the expression, the only text field there.
        if (!rt::isBlank(v_.trailing)) {
            if (!tried(v_.trailing)) return;
            if (!lengthFits(v_.expression, v_.trailing)) {
                rt::message(lengthWarning(v_.expression, v_.trailing), "Warning", rt::Icon::Stop);
                w_.select(groupBreak_ ? kExpression : kTrailing);
                return;
            }
        }
        storeInto(band_, v_);
        designer_.setModified();
        // The result stays 0 on every other path, so Cancel and closing the window look the same
        // to the caller.
        result_ = 1;
        w_.close();
    }

    ReportBand& band_;
    Designer& designer_;
    Values v_;
    bool groupBreak_;
    Controls controls_;
    rt::Window w_;
    rt::Long result_ = 0;
};

}  // namespace

rt::Long EditProperties(ReportBand& band, Designer& designer) { return BandDialog(band, designer).run(); }

bool EditBandProperties(Designer& designer) {
    const auto i = designer.currentBand();
    // The index is checked against the bands as well, so a selection without a matching band ends
    // here.
    if (designer.selectedType() != Selected::Band || !i || *i >= designer.report().bands.size()) return false;
    // The dialog writes into this copy; the report's own band changes through setBandProperties()
    // alone.
    ReportBand band = designer.report().bands[*i];
    if (EditProperties(band, designer) != 1) return false;
    designer.setBandProperties(*i, band);
    return true;
}

}  // namespace designer
