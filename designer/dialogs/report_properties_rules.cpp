/*
 * Turns a report into display values when the form is built, keeps them in step as entries are
 * accepted, and writes them back in design units on save. A caller puts the typed value into the
 * public field first, then calls the matching accepted method: the size ones update w0_ and h0_,
 * and the orientation one refills both sizes from those two.
 */
#include "designer/dialogs/report_properties_rules.h"

#include <cmath>
#include <limits>

#include "platform/text/clip.h"

namespace designer {

// Takes off 52 for each whole hundred, as an inch is 48 units: 902 gives 902 - 52 x 9 = 434.
rt::Long InchDisplayToUnits(rt::Long v) { return v - 52 * (v / 100); }

rt::Long UnitsToInchDisplay(rt::Long u) { return u + 52 * (u / 48); }

namespace report_dialog {

namespace {

rt::Long whole(rt::Real v) { return static_cast<rt::Long>(std::trunc(v)); }

std::array<rt::Long*, 6> fields(Report& r) {
    return {&r.PAPERWIDTH, &r.PAPERHEIGHT, &r.LEFTINDENT, &r.RIGHTINDENT, &r.TOPINDENT, &r.BOTTOMINDENT};
}

}  // namespace

PageForm::PageForm(const Report& r, bool metric)
    : title(r.REPORTNAME.clip()), filter(r.FILTER.clip()), landscape(r.LANDSCAPEFLAG), metric_(metric),
      landscapeAtOpen_(r.LANDSCAPEFLAG) {
    // fields() hands out writable pointers, so the const report is copied first.
    Report copy = r;
    const auto f = fields(copy);
    for (std::size_t i = 0; i < f.size(); ++i)
        sizes[i] = metric ? *f[i] / 2.0 : static_cast<rt::Real>(UnitsToInchDisplay(*f[i]));
    w0_ = whole(sizes[kWidth]), h0_ = whole(sizes[kHeight]);
}

bool PageForm::fits(rt::Real value) const {
    constexpr double most = std::numeric_limits<rt::Long>::max();
    // Written as a negation so that NaN is refused too.
    if (!(value >= 0) || value > most) return false;
    return !metric_ || std::trunc(value * 2) <= most;  // an inch display is never below its units
}

// A size typed while the page is turned is the other side of the page as opened.
void PageForm::widthAccepted() { (turned() ? h0_ : w0_) = whole(sizes[kWidth]); }

void PageForm::heightAccepted() { (turned() ? w0_ : h0_) = whole(sizes[kHeight]); }

void PageForm::landscapeAccepted() {
    sizes[kWidth] = turned() ? h0_ : w0_;
    sizes[kHeight] = turned() ? w0_ : h0_;
}

rt::Long PageForm::units(rt::Real value) const {
    return metric_ ? static_cast<rt::Long>(std::trunc(value * 2)) : InchDisplayToUnits(whole(value));
}

PageForm::Saved PageForm::save(Report& r) const {
    Saved s;
    if (rt::clip(title) != r.REPORTNAME.clipped() || rt::clip(filter) != r.FILTER.clipped()) {
        r.REPORTNAME = title;
        r.FILTER = filter;
        s.modified = true;
    }
    const auto f = fields(r);
    bool same = landscape == r.LANDSCAPEFLAG;
    // An inch size is compared in units, so 850 typed over 902 is no change: both are 434.
    for (std::size_t i = 0; i < f.size() && same; ++i)
        same = metric_ ? sizes[i] * 2 == *f[i] : units(sizes[i]) == *f[i];
    if (same) return s;
    r.LANDSCAPEFLAG = landscape;
    for (std::size_t i = 0; i < f.size(); ++i) *f[i] = units(sizes[i]);
    s.modified = s.relayout = true;
    return s;
}

}  // namespace report_dialog
}  // namespace designer
