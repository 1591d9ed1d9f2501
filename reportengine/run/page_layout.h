#pragma once
// Where a run's bands go and when its pages end, on the shared band flow (band_flow.h), in
// report units from the top-left corner of the page body.
//
// - PrintBand: a band whose print condition gives 0 (or cannot be evaluated) takes no room.
//   Page-before ends the page first; a band that does not fit goes to the next page; narrow
//   bands share a row. A Group Header, Detail or Group Footer that does not stand at the top
//   of its page tries its keep-together chain (WITHNEXT and the next bands' WITHPRIOR) on a
//   copy of the flow; when the chain does not fit, the page ends and the band opens the next
//   one. Its "=" frames take their values, then the trailing text follows, one row a line,
//   breaking the page between lines when needed; page-after ends the page.
// - EndPage: nothing when nothing stands on the page (no empty page). The page header prints
//   at the top of the page and the page footer below the last row, or pinned to the bottom
//   of the page once a page ended early (keep-together, page-after) or the data ended; both
//   are filled as the page ends, so they show its own page number and page totals. The
//   variables of the page end are stepped before, the calculated fields cleared after.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/band_flow.h"
#include "platform/report/page_writer.h"
#include "platform/report/paper.h"
#include "reportengine/model/report_model.h"
#include "reportengine/model/unit_scaling.h"
#include "reportengine/run/band_items.h"
#include "reportengine/run/run_expressions.h"
#include "reportengine/run/run_fonts.h"
#include "reportengine/run/run_totals.h"

namespace reportengine {

// The state the record steps and the page layout share.
struct RunState {
    rt::Long PAGECOUNTER = 1;
    rt::Long PendingBreakLevel = 0;
    bool EndOfData = false;
    bool ForcedPageBreak = false;
};

class PageLayout {
public:
    PageLayout(const Report& report, UnitFactors units, bool russian, RunFonts& fonts,
               RunExpressions& expressions, RunTotals& totals, RunState& state, rt::PageWriter& out,
               std::string searchPath, long maxPages);

    void PrintBand(std::size_t index);
    void EndPage();

    // The pages (0-based, in the order made) whose texts hold the page-count placeholder.
    const std::vector<int>& pagesWithPlaceholder() const { return placeholderPages_; }

private:
    bool condition(std::size_t index);
    rt::BandFlow::Band geometry(std::size_t index) const;
    bool chainOverflows(std::size_t index, const rt::BandFlow::Band& band,
                        const rt::BandFlow::Place& place) const;
    void pageEndFirst(bool forced);
    void ensurePage();
    void addItems(std::size_t index, double x, double y);
    void trailingText(std::size_t index);

    const Report& report_;
    UnitFactors units_;
    bool russian_;
    RunFonts& fonts_;
    RunExpressions& expressions_;
    RunTotals& totals_;
    RunState& state_;
    rt::PageWriter& out_;
    std::vector<BandItems> items_;
    std::vector<const RunExpression*> conditions_, trailing_;  // per band
    rt::BandFlow flow_;
    rt::Paper paper_;
    double printableWidth_ = 0;
    double printableHeight_ = 0;
    double bodyLeft_ = 0;
    double bodyTop_ = 0;
    std::optional<std::size_t> pageHeader_, pageFooter_;
    long maxPages_;
    bool footerPinned_ = false;
    bool keeps_ = false;         // some band keeps with the next or the prior one
    bool placeholder_ = false;   // on the page open
    std::size_t lastItems_ = 0;  // on the last page ended: a report's pages are alike
    std::vector<int> placeholderPages_;
};

}  // namespace reportengine
