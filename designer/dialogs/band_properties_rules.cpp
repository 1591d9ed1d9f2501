/*
 * Holds the decisions of the band dialogs apart from any window. valuesOf() and storeInto() carry
 * the six edited values between a band and a working copy; Controls tracks which controls are on,
 * first by band type and then by the page rules that exclude each other. lengthFits() and
 * lengthWarning() deal with the field shared by the condition and the trailing text.
 */
#include "designer/dialogs/band_properties_rules.h"

#include <utility>

#include "platform/text/clip.h"

namespace designer::band_dialog {

// The texts come with the blanks that pad the band's fixed-length fields, so clip them before
// measuring.
Values valuesOf(const ReportBand& band) {
    return {std::string(band.BANDEXPRESSION.view()), band.PAGEBEFORE, band.PAGEAFTER, band.WITHPRIOR,
            band.WITHNEXT, std::string(band.TRAILINGTEXT.view())};
}

void storeInto(ReportBand& band, const Values& v) {
    band.BANDEXPRESSION = v.expression;
    band.PAGEBEFORE = v.pageBefore, band.PAGEAFTER = v.pageAfter;
    band.WITHPRIOR = v.withPrior, band.WITHNEXT = v.withNext;
    band.TRAILINGTEXT = v.trailing;
}

Controls Controls::opened(BandType type, Values& v) {
    Controls c;
    c.on_.fill(true);
    c.on_[kSamePage] = false;
    // Values the type does not allow are cleared before the exclusions run; otherwise a forbidden
    // page before would still wipe with prior.
    switch (type) {
    case BandType::PageHeader:
    case BandType::PageFooter:
        v.pageBefore = v.pageAfter = 0;
        for (int n = kPageOverflow; n <= kTrailingSearch; ++n) c.on_[n] = false;
        break;
    case BandType::ReportHeader:
        v.pageBefore = 0;
        c.on_[kPageBefore] = false;
        break;
    case BandType::GroupHeader:
    case BandType::Detail:
    case BandType::GroupFooter:
        c.on_[kSamePage] = true;
        break;
    case BandType::ReportFooter:
        // with next is off as well: nothing follows the report's footer
        v.pageAfter = v.withNext = 0;
        c.on_[kPageAfter] = false;
        c.on_[kSamePage] = true;
        c.on_[kWithNext] = false;
        break;
    default:
        break;
    }
    const std::pair<int, rt::Byte*> checks[] = {
        {kPageBefore, &v.pageBefore}, {kPageAfter, &v.pageAfter}, {kWithPrior, &v.withPrior}, {kWithNext, &v.withNext}};
    // The value is read through its pointer at each step, so the page breaks, which come first,
    // win. With page before and with prior both 1, the first step clears with prior and its own
    // step is then skipped.
    for (const auto& [check, value] : checks)
        if (*value) c.toggled(check, v);
    return c;
}

void Controls::toggled(int check, Values& v) {
    const auto exclude = [&](rt::Byte set, rt::Byte& other, int otherControl) {
        if (set) other = 0;
        // Switching on again does not consult the band type. The type's rule holds because the box
        // that could free a barred one is off as well: in a report footer, page after could be
        // freed only by with next.
        on_[otherControl] = !set;
    };
    switch (check) {
    case kPageBefore: exclude(v.pageBefore, v.withPrior, kWithPrior); break;
    case kPageAfter: exclude(v.pageAfter, v.withNext, kWithNext); break;
    case kWithPrior: exclude(v.withPrior, v.pageBefore, kPageBefore); break;
    case kWithNext: exclude(v.withNext, v.pageAfter, kPageAfter); break;
    default: break;
    }
}

bool Controls::enabled(int control) const {
    if (control < 0 || control > kCancel || !on_[control]) return false;
    // The box's own flag is not changed by its group, so both must be on.
    if (control == kPageBefore || control == kPageAfter) return on_[kPageOverflow];
    if (control == kWithPrior || control == kWithNext) return on_[kSamePage];
    return true;
}

bool lengthFits(std::string_view expression, std::string_view trailing) {
    const std::size_t t = rt::clip(trailing).size();
    // A condition of 240 and a trailing text of 14 give 240 + 14 + 1 = 255 and fit; one more
    // character does not.
    return t == 0 || rt::clip(expression).size() + t + 1 <= kExpressionSize;
}

std::string lengthWarning(std::string_view expression, std::string_view trailing) {
    return "The total length of two expressions exceed the limit of 255 bytes: \"" +
           std::string(rt::clip(expression)) + "\" and \"" + std::string(rt::clip(trailing)) + "\".";
}

}  // namespace designer::band_dialog
