/*
 * Chooses where a new band goes in the report's band vector, and adjusts parent numbers and break
 * levels when a band is added or taken out. A PARENTID is a position plus 1, so a shift in the
 * vector makes stored parents stale; insertBand and removeBand correct them first and then call
 * renumberBands, which reads them. A group type goes through insertTarget before insertBand;
 * deletable and hasGroupChildren are asked before removeBand, which checks nothing itself.
 */
#include "designer/model/band_order.h"

#include <algorithm>

namespace designer {

using reportengine::ReportBand;
using reportengine::bandId;

namespace {

bool has(const Report& r, BandType t) {
    return std::any_of(r.bands.begin(), r.bands.end(), [&](const ReportBand& b) { return b.BANDTYPE == t; });
}

bool isDetail(const Report& r, std::size_t i) { return i < r.bands.size() && r.bands[i].BANDTYPE == BandType::Detail; }

// The result is an index in the vector as it stands before the insertion. A Group Break takes its
// target's own index, which pushes the target back and makes the new group the outer one.
std::size_t insertPosition(const Report& r, BandType type, std::size_t target) {
    const std::size_t n = r.bands.size();
    switch (type) {
    case BandType::PageHeader: return 0;
    case BandType::ReportHeader: return has(r, BandType::PageHeader) ? 1 : 0;
    case BandType::GroupBreak: return target;
    case BandType::GroupHeader: return target + 1;
    case BandType::Detail: {
        for (std::size_t i = n; i-- > 0;)
            if (r.bands[i].BANDTYPE == BandType::Detail) return i + 1;
        return (has(r, BandType::PageHeader) ? 1 : 0) + (has(r, BandType::ReportHeader) ? 1 : 0);
    }
    case BandType::GroupFooter: {
        // Steps back from the end over the page and report footers, then over the footer of each
        // group before the target, as inner footers come first. With Page Header, Break, Break,
        // Detail, the first break's Footer, Page Footer and target 2, p goes 6, 5, 4: behind the
        // Detail, before the outer footer.
        std::size_t p = n;
        if (has(r, BandType::PageFooter)) --p;
        if (has(r, BandType::ReportFooter)) --p;
        for (std::size_t i = 0; i < target; ++i)
            if (r.bands[i].BANDTYPE == BandType::GroupBreak && reportengine::hasChildFooter(r, i)) --p;
        return p;
    }
    case BandType::ReportFooter: return has(r, BandType::PageFooter) ? n - 1 : n;
    default: return n;
    }
}

}  // namespace

std::array<bool, 8> newBandEnable(const Report& r) {
    // The starting values are those of an empty layout: a break needs a Detail band, and a header
    // or footer needs a break that lacks one.
    std::array<bool, 8> on{true, true, false, false, true, false, true, true};
    auto at = [&](BandType t) -> bool& { return on[static_cast<std::size_t>(t) - 1]; };
    for (std::size_t i = 0; i < r.bands.size(); ++i) {
        switch (const BandType t = r.bands[i].BANDTYPE) {
        case BandType::PageHeader: case BandType::ReportHeader: case BandType::ReportFooter:
        case BandType::PageFooter: at(t) = false; break;
        case BandType::Detail: at(BandType::GroupBreak) = true; break;
        case BandType::GroupBreak:
            if (!reportengine::hasChildHeader(r, i)) at(BandType::GroupHeader) = true;
            if (!reportengine::hasChildFooter(r, i)) at(BandType::GroupFooter) = true;
            break;
        default: break;
        }
    }
    return on;
}

bool needsTarget(BandType t) {
    return t == BandType::GroupBreak || t == BandType::GroupHeader || t == BandType::GroupFooter;
}

std::optional<std::size_t> insertTarget(const Report& r, BandType type, std::size_t band) {
    if (band >= r.bands.size()) return std::nullopt;
    const BandType at = r.bands[band].BANDTYPE;
    switch (type) {
    case BandType::GroupBreak:
        if (at == BandType::GroupBreak) return band;
        // Goes back to the start of an unbroken Detail run, so that the new break stands before
        // all of it: with Details at 3, 4 and 5, pointing at 5 gives 3.
        if (at == BandType::Detail) {
            while (band > 0 && isDetail(r, band - 1)) --band;
            return band;
        }
        return std::nullopt;
    case BandType::GroupHeader:
        if (at == BandType::GroupBreak && !reportengine::hasChildHeader(r, band)) return band;
        return std::nullopt;
    case BandType::GroupFooter:
        if (at == BandType::GroupBreak && !reportengine::hasChildFooter(r, band)) return band;
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::size_t insertBand(Report& r, BandType type, std::optional<std::size_t> target) {
    // The 0 is a filler for types without a target. A group type must bring the index insertTarget
    // gave, since it is used here unchecked.
    const std::size_t t = target.value_or(0);
    rt::Long parent = 0;
    const std::size_t p = insertPosition(r, type, t);
    if (type == BandType::GroupBreak) {
        parent = r.bands[t].PARENTID;
    } else if (type == BandType::GroupHeader || type == BandType::GroupFooter) {
        parent = bandId(t);
    }

    ReportBand b;
    b.BANDTYPE = type;
    b.XPOSITION = 0;
    b.WIDTH = r.PAPERWIDTH - r.LEFTINDENT - r.RIGHTINDENT;
    b.HEIGHT = type == BandType::GroupBreak ? 0 : kNewBandHeight;
    b.PARENTID = parent;
    if (type == BandType::GroupHeader) b.WITHNEXT = 1;
    if (type == BandType::GroupFooter || type == BandType::ReportFooter) b.WITHPRIOR = 1;
    r.bands.insert(r.bands.begin() + static_cast<std::ptrdiff_t>(p), std::move(b));

    // the numbers at and after the new band grew by one
    const rt::Long newId = bandId(p);
    // A parent of 0 stays 0, as newId is at least 1. If a break goes in at index 1 before another
    // break, that one's header changes its parent from 2 to 3.
    for (std::size_t i = 0; i < r.bands.size(); ++i)
        if (i != p && r.bands[i].PARENTID >= newId) ++r.bands[i].PARENTID;
    // the new group's target, now after it, belongs to it; on a Detail band the whole run
    if (type == BandType::GroupBreak) {
        if (r.bands[p + 1].BANDTYPE == BandType::Detail) {
            for (std::size_t i = p + 1; isDetail(r, i); ++i) r.bands[i].PARENTID = newId;
        } else {
            r.bands[p + 1].PARENTID = newId;
        }
    }
    renumberBands(r);
    return p;
}

bool hasGroupChildren(const Report& r, std::size_t band) {
    return r.bands[band].BANDTYPE == BandType::GroupBreak &&
           (reportengine::hasChildHeader(r, band) || reportengine::hasChildFooter(r, band));
}

bool deletable(const Report& r, std::size_t band) {
    if (band >= r.bands.size()) return false;
    if (!isDetail(r, band)) return true;
    return (band > 0 && isDetail(r, band - 1)) || isDetail(r, band + 1);
}

void removeBand(Report& r, std::size_t band) {
    const rt::Long id = bandId(band);
    // A copy, because the parent is still needed while the bands are changed.
    const ReportBand gone = r.bands[band];
    if (gone.BANDTYPE == BandType::GroupBreak) {
        // Must run before the erase, while id still names the deleted break; afterwards that
        // number belongs to the band behind it.
        for (ReportBand& b : r.bands)
            if ((b.BANDTYPE == BandType::GroupBreak || b.BANDTYPE == BandType::Detail) && b.PARENTID == id)
                b.PARENTID = gone.PARENTID;
    }
    r.bands.erase(r.bands.begin() + static_cast<std::ptrdiff_t>(band));
    // With breaks numbered 2 and 3 and a Detail under 3, deleting 2 turns the Detail's parent into
    // 2.
    for (ReportBand& b : r.bands)
        if (b.PARENTID > id) --b.PARENTID;
        else if (b.PARENTID == id) b.PARENTID = 0;
    renumberBands(r);
}

// Headers and footers copy the level of their break, so the break must stand before them and the
// parents must be right already. A parent outside the vector leaves the level as it was.
void renumberBands(Report& r) {
    rt::Long g = 0, d = 0;
    for (ReportBand& b : r.bands) {
        switch (b.BANDTYPE) {
        case BandType::GroupBreak: b.BREAKLEVEL = static_cast<rt::Byte>(++g); break;
        case BandType::GroupHeader:
        case BandType::GroupFooter:
            if (b.PARENTID >= 1 && static_cast<std::size_t>(b.PARENTID) <= r.bands.size())
                b.BREAKLEVEL = r.bands[static_cast<std::size_t>(b.PARENTID) - 1].BREAKLEVEL;
            break;
        case BandType::Detail:
            // The first Detail takes the next level and later ones share it: Break, Break, Detail,
            // Detail gives 1, 2, 3, 3.
            if (d == 0) d = ++g;
            b.BREAKLEVEL = static_cast<rt::Byte>(d);
            break;
        default: break;
        }
    }
}

}  // namespace designer
