/*
 * Shows the report's title, filter, page size, margins and orientation on two tabs and writes them
 * back when Save is pressed. ReportDialog binds its controls to a PageForm, which does the work on
 * the values, and its run loop sends each event to accepted, search or save. Refused entries are
 * remembered and block Save until they are mended. The designer's report is replaced only if the
 * form finds a change, and the caller gets 1 when the page must be laid out again and otherwise 0.
 */
#include "designer/dialogs/report_properties.h"

#include <set>
#include <string>

#include "designer/dialogs/report_properties_rules.h"
#include "designer/dialogs/text_length.h"
#include "designer/dictionary/name_search.h"
#include "designer/model/designer.h"
#include "designer/model/designer_texts.h"
#include "platform/window/window.h"

namespace designer {

namespace {

using namespace report_dialog;

std::string t(DText id) { return std::string(designerText(id)); }

class ReportDialog {
public:
    // The window's controls are bound to fields of form_ and to this object, so the form is made
    // before build() runs, and the dialog must stay in one place while its window exists.
    ReportDialog(Designer& designer, bool metric)
        : designer_(designer), form_(designer.report(), metric), w_(rt::WindowKind::Dialog, t(DText::RpwCaption)) {
        build();
        w_.alert(0, (rt::Key::F1 + 1));
        w_.setResizable(false);
    }

    // The loop ends when accept() gives no more events, which is after w_.close() or the user
    // closing the window. Only save() sets result_, so any other way out returns 0.
    rt::Byte run() {
        w_.open();
        w_.display();
        w_.select(kTitle);
        while (auto e = w_.accept()) {
            switch (e->event) {
            case rt::Ev::AlertKey:
                if (e->key == (rt::Key::F1 + 1)) search();
                break;
            case rt::Ev::Rejected:
                // The refused control is noted as well as selected, because the user can still
                // move on to Save with the bad text in place.
                refused_.insert(e->control);
                rt::beep();
                w_.select(e->control);
                break;
            case rt::Ev::Accepted: accepted(e->control); break;
            default: break;
            }
        }
        return result_;
    }

private:
    void build() {
        w_.sheet(kSheet);
        w_.into(kSheet);
        w_.tab(kTab1, t(DText::RpwTab1));
        w_.into(kTab1);
        w_.group(kTitleGroup, t(DText::RpwReportNameGroupBox));
        w_.into(kTitleGroup);
        w_.entry(kTitle, rt::bind(form_.title));
        w_.into(kTab1);
        w_.group(kFilterGroup, t(DText::RpwFilterGroupBox));
        w_.into(kFilterGroup);
        w_.textBox(kFilter, rt::bind(form_.filter), 6);
        w_.sameRow();
        w_.button(kFilterSearch, {}, "SEARCH.ICO").tooltip = t(DText::RpwNameSearch);
        w_.into(kSheet);
        w_.tab(kTab2, t(DText::RpwTab2));
        w_.into(kTab2);
        const DText prompts[] = {DText::RpwWidthPrompt,  DText::RpwHeightPrompt, DText::RpwMarginLeft,
                                 DText::RpwMarginRight, DText::RpwMarginTop,    DText::RpwMarginBottom};
        // Indexes 0 and 1 are width and height, and 2 to 5 the margins left, right, top and
        // bottom. Each group is made just before its first entry, and prompts must keep the order
        // of kSizePrompts and form_.sizes.
        for (std::size_t i = 0; i < kSizePrompts.size(); ++i) {
            if (i == 0) w_.group(kSizeGroup, t(DText::RpwPageSizeGroupBox));
            if (i == 2) w_.group(kMarginsGroup, t(DText::RpwPageMarginsGroupBox));
            w_.into(i < 2 ? kSizeGroup : kMarginsGroup);
            w_.prompt(kSizePrompts[i], t(prompts[i]));
            // Both entries are made for each size and the one in the other unit is hidden, so the
            // control ids are the same whichever unit is in use.
            w_.entry(metricEntry(i), sizeBinding(i), kMetricPicture).hidden = !form_.metric();
            w_.sameRow();
            w_.entry(inchEntry(i), sizeBinding(i), kInchPicture).hidden = form_.metric();
            w_.into(kTab2);
        }
        w_.group(kOrientationGroup, t(DText::RpwOrientationGroupBox));
        w_.into(kOrientationGroup);
        w_.check(kLandscape, t(DText::RpwLandscape), rt::bind(form_.landscape));
        // Going back to the window itself puts the buttons below the sheet, where they can be
        // reached from either tab.
        w_.into(0);
        w_.button(kSave, t(DText::RpwOkButton), "F_OK.ICO").isDefault = true;
        w_.button(kCancel, t(DText::RpwCancelButton), "F_CANCEL.ICO");
    }

    // Both entries of a size show one value; a value whose design units the report cannot
    // hold is refused where it is typed.
    rt::Binding sizeBinding(std::size_t i) {
        // The functions keep this and the index, not a copy of the value, so a size changed by the
        // form shows at the next display. The last one is the check made before the value is
        // stored.
        return rt::Binding::number([this, i] { return rt::Decimal::fromDouble(form_.sizes[i]); },
                                   [this, i](const rt::Decimal& d) { form_.sizes[i] = d.toDouble(); },
                                   [this](const rt::Decimal& d) { return form_.fits(d.toDouble()); });
    }

    int shownEntry(std::size_t i) const { return form_.metric() ? metricEntry(i) : inchEntry(i); }

    void accepted(int c) {
        // An accepted value clears an earlier refusal of the same control, and this comes first so
        // that Save finds it mended.
        refused_.erase(c);
        // The result is not used here: the user is told at once, and save() makes the same check
        // again before anything is written.
        if (c == kTitle) refuseTooLong(w_, c, form_.title, kTitleSize);
        if (c == kFilter) refuseTooLong(w_, c, form_.filter, kFilterSize);
        if (c == metricEntry(kWidth) || c == inchEntry(kWidth)) form_.widthAccepted();
        if (c == metricEntry(kHeight) || c == inchEntry(kHeight)) form_.heightAccepted();
        switch (c) {
        case kLandscape:
            form_.landscapeAccepted();
            // Orientation can swap the width and height in the form, so both entries are drawn
            // again. That also overwrites any refused text, and the refusal must go with it or
            // Save would stop at a field that now looks right.
            for (std::size_t i : {kWidth, kHeight}) {
                w_.display(shownEntry(i));  // a refused text there gives way to the value shown
                refused_.erase(shownEntry(i));
            }
            break;
        case kFilterSearch: search(); break;
        case kSave: save(); break;
        case kCancel: w_.close(); break;
        default: break;
        }
    }

    void search() {
        // The filter box may hold text that has not been accepted yet when the key or the button
        // starts the search, so it is fetched into the form first.
        w_.update(kFilter);
        NameSearchTarget target;
        target.window = &w_;
        target.control = kFilter;
        target.capacity = kFilterSize;
        NameSearch(designer_, form_.filter, target);
    }

    void save() {
        if (!refused_.empty()) {
            // a value refused where it was typed is typed again first
            rt::beep();
            // The set is ordered by control number, so the refused control with the lowest number
            // is the one selected.
            w_.select(*refused_.begin());
            return;
        }
        // Text still being typed is fetched before the lengths are checked. The test below stops
        // at the first text that is too long, so one message is shown at a time.
        w_.update(kTitle);
        w_.update(kFilter);
        if (refuseTooLong(w_, kTitle, form_.title, kTitleSize) || refuseTooLong(w_, kFilter, form_.filter, kFilterSize))
            return;
        // The form writes into a copy, so the designer's report stays untouched until
        // setReportProperties, and is not touched at all when nothing differs.
        Report edited = designer_.report();
        const PageForm::Saved saved = form_.save(edited);
        if (saved.modified) designer_.setReportProperties(edited);
        result_ = saved.relayout ? 1 : 0;
        w_.close();
    }

    // The order of these fields matters: form_ is built before w_ and destroyed after it, so the
    // window's bindings have a form to refer to for as long as the window exists.
    Designer& designer_;
    PageForm form_;
    rt::Window w_;
    std::set<int> refused_;
    rt::Byte result_ = 0;
};

}  // namespace

rt::Byte EditProperties(Designer& designer, bool metricUnits) { return ReportDialog(designer, metricUnits).run(); }

}  // namespace designer
