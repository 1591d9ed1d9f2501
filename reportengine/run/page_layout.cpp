/*
 * Places a report's bands on pages and decides when a page is complete. PrintBand asks the flow
 * for a place, ends the page first if the band or its keep-together chain needs that, commits the
 * place and then draws. The writer's page is opened by the first thing drawn, while EndPage adds
 * the page header and footer last. The caller shares RunState with this code: EndOfData and
 * PendingBreakLevel must be up to date before a band is printed, because they decide which footers
 * can follow it.
 */
#include "reportengine/run/page_layout.h"

#include <cmath>

#include "platform/report/page_patch.h"
#include "platform/text/cp1251.h"
#include "reportengine/layout/frame_layout.h"

namespace reportengine {

using namespace rt::literals;

namespace {

bool oneOf(BandType t, std::initializer_list<BandType> types) {
    for (BandType u : types)
        if (t == u) return true;
    return false;
}

}  // namespace

PageLayout::PageLayout(const Report& report, UnitFactors units, bool russian, RunFonts& fonts,
                       RunExpressions& expressions, RunTotals& totals, RunState& state,
                       rt::PageWriter& out, std::string searchPath, long maxPages)
    : report_(report),
      units_(units),
      russian_(russian),
      fonts_(fonts),
      expressions_(expressions),
      totals_(totals),
      state_(state),
      out_(out),
      maxPages_(maxPages) {
    const double x = units.x, y = units.y;
    // Design units become report units through the factor, then millimetres through perMm().
    paper_.width = x * report.PAPERWIDTH / fonts.perMm();
    paper_.height = y * report.PAPERHEIGHT / fonts.perMm();
    paper_.orientation =
        report.LANDSCAPEFLAG ? rt::Orientation::Landscape : rt::Orientation::Portrait;
    printableWidth_ = x * (report.PAPERWIDTH - report.LEFTINDENT - report.RIGHTINDENT);
    printableHeight_ = y * (report.PAPERHEIGHT - report.TOPINDENT - report.BOTTOMINDENT) - 2;
    bodyLeft_ = x * report.LEFTINDENT;
    bodyTop_ = y * report.TOPINDENT;
    items_.reserve(report.bands.size());
    for (std::size_t i = 0; i < report.bands.size(); ++i) {
        const ReportBand& band = report.bands[i];
        if (band.BANDTYPE == BandType::PageHeader) {
            pageHeader_ = i;
            bodyTop_ = y * (report.TOPINDENT + band.HEIGHT);
            // Header and footer each cost their height plus 2. At 20 report units per design unit,
            // a 100 high page gives 1998; a header and a footer of 10 leave 1998 - 202 - 202 =
            // 1594, room for seven bands of 201.
            printableHeight_ -= y * band.HEIGHT + 2;
        } else if (band.BANDTYPE == BandType::PageFooter) {
            pageFooter_ = i;
            printableHeight_ -= y * band.HEIGHT + 2;
        }
        // items_, conditions_ and trailing_ get one entry per band, so a band index is valid in
        // all three. A group break's expression is its group key and not a print condition, hence
        // the null entry, which condition() takes as true.
        items_.emplace_back(band, report.FONT, russian, units, fonts, expressions, searchPath);
        conditions_.push_back(band.BANDTYPE == BandType::GroupBreak
                                  ? nullptr
                                  : expressions.prepare(band.BANDEXPRESSION.view()));
        trailing_.push_back(expressions.prepare(band.TRAILINGTEXT.view()));
        if (band.WITHNEXT || band.WITHPRIOR) keeps_ = true;
    }
    // Set after the loop, because a page header or footer found on the way lowers the printable
    // height.
    flow_.setArea({printableWidth_, printableHeight_});
}

bool PageLayout::condition(std::size_t index) {
    const RunExpression* e = conditions_[index];
    if (!e) return true;
    const std::optional<rt::Value> v = expressions_.value(*e);
    return v && v->number().truth();
}

rt::BandFlow::Band PageLayout::geometry(std::size_t index) const {
    const ReportBand& band = report_.bands[index];
    return {double(units_.DesignToReportX(band.XPOSITION)),
            double(units_.DesignToReportX(band.WIDTH)),
            units_.DesignToReportY(band.HEIGHT) + items_[index].extraHeight() + 1};
}

// Totals are stepped before EndPage, which prints the header and footer and then resets them. A
// forced end makes EndPage pin the footer.
void PageLayout::pageEndFirst(bool forced) {
    totals_.EvaluateTotals(-1);
    if (forced) state_.ForcedPageBreak = true;
    EndPage();
}

void PageLayout::PrintBand(std::size_t index) {
    const ReportBand& band = report_.bands[index];
    if (!condition(index)) return;
    const rt::BandFlow::Band g = geometry(index);
    if (band.PAGEBEFORE) pageEndFirst(false);
    rt::BandFlow::Place p = flow_.next(g);
    if (p.newPage) {
        // next() only proposes a place and put() commits it, so the band is asked about again on
        // the fresh page. That second answer is used as it comes, so a band taller than the page
        // does not end page after page.
        pageEndFirst(false);
        p = flow_.next(g);
    }
    // A band already at the top would gain nothing from a new page, and keeps_ spares reports
    // without keep flags the trial.
    if (oneOf(band.BANDTYPE, {BandType::GroupHeader, BandType::Detail, BandType::GroupFooter}) &&
        index + 1 < report_.bands.size() && p.top != 0 && keeps_ && chainOverflows(index, g, p)) {
        pageEndFirst(true);
        p = flow_.next(g);
    }
    flow_.put(g, p);
    addItems(index, bodyLeft_ + p.left, bodyTop_ + p.top);
    trailingText(index);
    if (band.PAGEAFTER) pageEndFirst(true);
}

// Follows the bands linked to this one and returns true at the first that would need a new page. A
// link is WITHNEXT on the earlier band or WITHPRIOR on the later one; the first gap ends the
// chain.
bool PageLayout::chainOverflows(std::size_t index, const rt::BandFlow::Band& band,
                                const rt::BandFlow::Place& place) const {
    const BandType own = report_.bands[index].BANDTYPE;
    std::optional<rt::BandFlow> trial;  // made when a chain goes on
    bool chain = report_.bands[index].WITHNEXT != 0;
    for (std::size_t j = index + 1; j < report_.bands.size(); ++j) {
        const ReportBand& next = report_.bands[j];
        switch (next.BANDTYPE) {
            case BandType::GroupBreak:
                continue;
            case BandType::GroupFooter:
                // These footers will not print next: a header still has its records to come, a
                // detail without a pending break is followed by another detail, and a lower level
                // belongs to a group that stays open. With break level 2 pending, a level 1 footer
                // ends the chain.
                if (own == BandType::GroupHeader ||
                    (own == BandType::Detail && state_.PendingBreakLevel == 0 &&
                     !state_.EndOfData) ||
                    next.BREAKLEVEL < state_.PendingBreakLevel)
                    return false;
                break;
            case BandType::ReportFooter:
                if (!state_.EndOfData || own == BandType::GroupHeader) return false;
                break;
            case BandType::PageFooter:
                return false;
            default:
                break;
        }
        if (!chain && !next.WITHPRIOR) return false;
        if (!trial) {
            trial.emplace(flow_);
            trial->put(band, place);
        }
        const rt::BandFlow::Band g = geometry(j);
        const rt::BandFlow::Place q = trial->next(g);
        if (q.newPage) return true;
        trial->put(g, q);
        chain = next.WITHNEXT != 0;
    }
    return false;
}

void PageLayout::ensurePage() {
    if (out_.pageOpen()) return;
    // Tested before the page is opened: with a limit of 3, the run stops when the fourth page is
    // about to begin.
    if (state_.PAGECOUNTER > maxPages_)
        throw RunStopped{std::string("Отчет длиннее "_cp) + std::to_string(maxPages_) +
                             std::string(" страниц и остановлен."_cp),
                         std::string("Отчет"_cp)};
    out_.beginPage(paper_).items.reserve(lastItems_);
}

void PageLayout::addItems(std::size_t index, double x, double y) {
    ensurePage();
    items_[index].addItems(out_, x, y, placeholder_);
}

void PageLayout::trailingText(std::size_t index) {
    const ReportBand& band = report_.bands[index];
    const RunExpression* e = trailing_[index];
    if (!e) return;
    const std::string text = expressions_.quietText(*e, 512);
    if (text.empty()) return;
    const rt::ReportFont font = drawnFont(EffectiveFont({}, band.FONT, report_.FONT, russian_));
    const rt::TextMeasure& m = fonts_.measure(font);
    const double h = std::trunc(m.lineHeight() * 1.2);
    // Each line claims the full printable width, so it gets a row of its own even under a narrow
    // band; the text itself wraps at the band's width.
    const rt::BandFlow::Band g{0, printableWidth_, h};
    for (const std::string& line : m.lines(text, units_.DesignToReportX(band.WIDTH))) {
        rt::BandFlow::Place q = flow_.next(g);
        if (q.newPage) {
            pageEndFirst(false);
            q = flow_.next(g);
        }
        flow_.put(g, q);
        ensurePage();
        // A blank line keeps its row but adds no text item.
        if (line.empty()) continue;
        rt::PageText t;
        t.font = out_.fontIndex(font);
        t.x = t.boxLeft = fonts_.dots(bodyLeft_ + units_.DesignToReportX(band.XPOSITION));
        t.baseline = fonts_.dots(bodyTop_ + q.top + m.ascent());
        t.text = line;
        if (t.text.find(rt::kPageCountPlaceholder) != std::string::npos) placeholder_ = true;
        out_.add(std::move(t));
    }
}

void PageLayout::EndPage() {
    // Anything placed has also opened the writer's page, so the header and footer below can draw
    // without ensurePage().
    if (!flow_.placed()) return;
    const double bottom = flow_.bottom();
    flow_.endPage();
    if (pageHeader_ && condition(*pageHeader_))
        items_[*pageHeader_].addItems(out_, units_.DesignToReportX(report_.LEFTINDENT),
                                      units_.DesignToReportY(report_.TOPINDENT), placeholder_);
    if (pageFooter_ && condition(*pageFooter_)) {
        const ReportBand& band = report_.bands[*pageFooter_];
        // Nothing here clears footerPinned_, so once one page has pinned its footer, the following
        // pages do so too.
        if (state_.EndOfData || state_.ForcedPageBreak) footerPinned_ = true;
        double x = bodyLeft_ + units_.DesignToReportX(band.XPOSITION), y = bodyTop_ + bottom;
        if (footerPinned_) {
            x = units_.DesignToReportX(report_.LEFTINDENT + band.XPOSITION);
            y = units_.DesignToReportY(report_.PAPERHEIGHT - report_.BOTTOMINDENT - band.HEIGHT);
        }
        items_[*pageFooter_].addItems(out_, x, y, placeholder_);
    }
    state_.ForcedPageBreak = false;
    if (placeholder_) placeholderPages_.push_back(out_.pagesMade());
    placeholder_ = false;
    lastItems_ = out_.page().items.size();
    if (!out_.endPage())
        throw RunStopped{std::string("Страница отчета не записана, отчет остановлен."_cp),
                         std::string("Отчет"_cp)};
    totals_.ResetTotals(-1);
    ++state_.PAGECOUNTER;
}

}  // namespace reportengine
