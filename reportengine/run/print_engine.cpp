/*
 * Drives one report from its first record to its finished pages, with the working state kept in
 * Impl behind thin forwarding methods. Construction sorts the bands by type and prepares the break
 * expressions; start reads the first record and builds the layout, step prints one record while
 * looking at the next, and finish delivers or drops the pages. The built-in names are bound to
 * Impl's own fields, so expressions read the live counters. A RunStopped raised inside start or
 * step turns into a false return with RESPONSE 2, while other exceptions pass to the caller.
 */
#include "reportengine/run/print_engine.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/eval/bind_scope.h"
#include "platform/report/page_patch.h"
#include "platform/report/page_writer.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "reportengine/model/builder_settings.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/model/variable_values.h"
#include "reportengine/run/page_layout.h"
#include "reportengine/run/run_fonts.h"
#include "reportengine/run/run_totals.h"
#include "reportengine/source/record_steps.h"

namespace reportengine {

using namespace rt::literals;

namespace {

// The last Detail band decides, and a report without one gives 0. Group footers start one level
// below this value, so with 0 or 1 no group footer prints.
rt::Long detailLevelOf(const Report& report) {
    rt::Long level = 0;
    for (const ReportBand& b : report.bands)
        if (b.BANDTYPE == BandType::Detail) level = b.BREAKLEVEL;
    return level;
}

// Each expression is added with a comma in front and the leading comma is cut at the end: G and N
// give ",G,N", then "G,N". Blank expressions are skipped, and without a usable one the order is
// empty.
std::string orderOf(const Report& report) {
    std::string order;
    for (const ReportBand& b : report.bands)
        if (b.BANDTYPE == BandType::GroupBreak && !b.BANDEXPRESSION.clipped().empty())
            order.append(",").append(b.BANDEXPRESSION.clipped());
    return order.empty() ? order : order.substr(1);
}

void tellBox(std::string_view text, std::string_view caption) {
    rt::message(text, caption, rt::Icon::Exclamation);
}

}  // namespace

// Member order matters. Fields are initialised top to bottom, so the report, the title and the
// counters exist before bound binds them, and the names are bound before values and expressions
// are made. Destruction runs the other way, so values goes before the scope around it.
struct PrintEngine::Impl {
    Impl(const Report& r, ReportDataSource& s, RunOptions o)
        : report(r),
          source(s),
          options(std::move(o)),
          values(r.variables),
          expressions(options.expressionFailed),
          detailLevel(detailLevelOf(r)),
          totals(r.variables, values, expressions, detailLevel),
          steps(s, r.REPORTTYPE.clipped()),
          fonts(options.measure, reportUnitsPerMm(MetricUnits)) {
        // stop and finish call tell without testing it, so an unset callback is replaced here.
        if (!options.tell) options.tell = tellBox;
        // Keeps band indexes rather than bands, in report order; a type number past the nine lists
        // is left out.
        for (std::size_t i = 0; i < report.bands.size(); ++i)
            if (const auto t = static_cast<std::size_t>(report.bands[i].BANDTYPE);
                t < ofType.size())
                ofType[t].push_back(i);
        // Walked backwards so that DetectGroupBreak meets the earliest band last. A band whose
        // expression gives null from prepare takes no part in break detection.
        for (std::size_t i = report.bands.size(); i-- > 0;)
            if (report.bands[i].BANDTYPE == BandType::GroupBreak)
                if (const RunExpression* e =
                        expressions.prepare(report.bands[i].BANDEXPRESSION.view()))
                    breaks.push_back({i, e});
    }

    // A run left by an exception (a data source that abandons it) still closes its data; its
    // pages go unprinted with the page writer.
    ~Impl() {
        // An exception leaving a destructor would end the program, so a failing close is
        // swallowed.
        try {
            closeData();
        } catch (...) {
        }
    }

    int bindBuiltIns();
    bool start();
    bool step();
    void stop(const RunStopped& s);
    void closeData();
    rt::Long DetectGroupBreak();
    void printBands(BandType type, rt::Long minLevel = 0);
    void PrintGroupFooters(rt::Long downTo);
    RunResult finish();

    const Report& report;
    ReportDataSource& source;
    RunOptions options;
    rt::BindScope scope;  // the built-in names
    rt::String<64> REPORTNAME;
    rt::ULong RECORDCOUNTER = 0;
    rt::String<4> TOTALOFPAGES = rt::kPageCountPlaceholder;
    RunState state;
    int bound = bindBuiltIns();  // before any expression is compiled
    VariableValues values;       // a scope of its own, inside the one above
    RunExpressions expressions;
    rt::Long detailLevel;
    RunTotals totals;
    RecordSteps steps;
    rt::PageList pages;
    rt::PageWriter out;
    RunFonts fonts;
    // Empty until start has the units and an open page writer; finish touches it only when started
    // is set.
    std::optional<PageLayout> layout;
    struct Break {
        std::size_t band;
        const RunExpression* expression;
    };
    std::vector<Break> breaks;  // the Group Break bands with an expression, last first
    std::array<std::vector<std::size_t>, 9> ofType;  // the bands of each type, in order
    std::vector<std::string> breakValues;            // without their trailing blanks
    std::vector<std::string> breakRaw;               // as read
    std::string breakText;                           // a break value being made
    // Stays 2 until step reaches the end of the data and sets 1, so a run left early counts as not
    // completed.
    rt::Long RESPONSE = 2;
    bool started = false, firstStep = true, ended = false, dataOpen = false;
};

// The names refer to the members by address, so a changed counter shows in expressions without
// binding again. The return value only lets the call serve as the initialiser of bound.
int PrintEngine::Impl::bindBuiltIns() {
    REPORTNAME = report.REPORTNAME;
    const auto bindAll = [&](std::string_view title, std::string_view records,
                             std::string_view page, std::string_view total) {
        rt::bindVariable(title, rt::VarRef(&REPORTNAME));
        rt::bindVariable(records, rt::VarRef(&RECORDCOUNTER));
        rt::bindVariable(page, rt::VarRef(&state.PAGECOUNTER));
        rt::bindVariable(total, rt::VarRef(&TOTALOFPAGES));
    };
    bindAll("Report_Title", "Record_Counter", "Page_Counter", "Total_Of_Pages");
    if (russianTexts())
        bindAll("Наименование_отчета"_cp, "Счетчик_Записей"_cp, "Счетчик_Страниц"_cp,
                "Всего_Страниц"_cp);
    return 0;
}

// An empty text ends the run without a message. RESPONSE 2 makes finish drop the pages.
void PrintEngine::Impl::stop(const RunStopped& s) {
    if (!s.text.empty()) options.tell(s.text, s.caption);
    RESPONSE = 2;
    ended = true;
    closeData();
}

void PrintEngine::Impl::closeData() {
    if (!dataOpen) return;
    // Cleared before the close, so a close that throws is not tried a second time by the
    // destructor.
    dataOpen = false;
    steps.close();
}

// Returns the level of the earliest Group Break band whose clipped value changed, or 0 for no
// break. The loop goes on after a change, both to store the new values and to let an earlier band
// overwrite the level: if bands of level 1 and 2 both change, 2 is set first and then 1. Going
// from "A" to "A  " updates the raw text but gives no break.
rt::Long PrintEngine::Impl::DetectGroupBreak() {
    rt::Long level = 0;
    for (const Break& b : breaks) {
        std::string_view v = expressions.textView(*b.expression, 255, breakText);
        std::string& raw = breakRaw[b.band];
        if (v == raw) continue;  // the same text: the same value
        raw.assign(v);
        v = rt::clip(v);
        if (std::string& kept = breakValues[b.band]; v != kept) {
            kept.assign(v);
            level = report.bands[b.band].BREAKLEVEL;
        }
    }
    return level;
}

bool PrintEngine::Impl::start() {
    if (started || ended) return false;
    breakValues.assign(report.bands.size(), std::string());
    breakRaw.assign(report.bands.size(), std::string());
    totals.clearAll();
    try {
        totals.EvaluateTotals(detailLevel + 1);
        // Set before the data is opened, so that an opening that throws is still followed by a
        // close.
        dataOpen = true;
        // With no record the data stays marked open for finish to close, and RESPONSE is still 2.
        if (!steps.first(orderOf(report), report.FILTER.clipped())) {
            ended = true;
            return false;
        }
        RECORDCOUNTER = steps.RECORDCOUNTER();
        state.PAGECOUNTER = 1;
        // Caught at the end of this method, so the message and the closing go through stop like
        // other stops.
        if (!out.open(pages))
            throw RunStopped{std::string("Нет места для страниц отчета, отчет остановлен."_cp),
                             std::string("Отчет"_cp)};
        out.setTitle(std::string(REPORTNAME.clipped()));
        out.setPrintSink(options.sink);
        const UnitFactors units =
            options.units ? *options.units : LoadPrinterScale(report.LANDSCAPEFLAG != 0);
        layout.emplace(report, units, russianTexts(), fonts, expressions, totals, state, out,
                       options.searchPath, options.maxPages);
        // This call matters for the break values it stores from the first record. The level itself
        // is replaced in the first step, which takes 1 as its header level.
        state.PendingBreakLevel = DetectGroupBreak();
        started = true;
        return true;
    } catch (const RunStopped& s) {
        stop(s);
        return false;
    }
}

// Bands below minLevel are passed over: after a break at level 2, the level 2 and 3 headers print
// and the level 1 header does not.
void PrintEngine::Impl::printBands(BandType type, rt::Long minLevel) {
    for (const std::size_t i : ofType[static_cast<std::size_t>(type)])
        if (report.bands[i].BREAKLEVEL >= minLevel) layout->PrintBand(i);
}

// Goes from the innermost group outwards: with detail level 3 and downTo 1 it handles 2, then 1.
// At each level the search from the end prints one footer band, the last in the report, and the
// level's calculated fields are evaluated even if no footer was found.
void PrintEngine::Impl::PrintGroupFooters(rt::Long downTo) {
    for (rt::Long level = detailLevel - 1; level >= downTo && level >= 1; --level) {
        for (std::size_t i = report.bands.size(); i-- > 0;) {
            const ReportBand& b = report.bands[i];
            if (b.BANDTYPE == BandType::GroupFooter && b.BREAKLEVEL == level) {
                layout->PrintBand(i);
                break;
            }
        }
        totals.EvaluateCalculatedFields(level);
    }
}

bool PrintEngine::Impl::step() {
    if (!started || ended) return false;
    try {
        // Taken before the read ahead overwrites PendingBreakLevel: the break found in the
        // previous step decides which headers open this record. The first step uses 1 to open the
        // groups from the outermost.
        const rt::Long headerLevel = firstStep ? 1 : state.PendingBreakLevel;
        // From here RECORDCOUNTER is one ahead of the record being printed, except on the last
        // record, where nothing more is read.
        if (steps.fetch()) {
            RECORDCOUNTER = steps.RECORDCOUNTER();
            state.PendingBreakLevel = DetectGroupBreak();
        } else {
            state.EndOfData = true;
            state.PendingBreakLevel = 1;
        }
        // Must stand between break detection, which looks at the record read ahead, and the bands
        // below, which print the record before it.
        steps.settle();
        if (firstStep) {
            printBands(BandType::ReportHeader);
            firstStep = false;
        }
        totals.EvaluateTotals(detailLevel);
        if (headerLevel != 0) printBands(BandType::GroupHeader, headerLevel);
        printBands(BandType::Detail);
        totals.EvaluateCalculatedFields(detailLevel);
        // Closing order: totals before the footers that show them, then the group footers, then
        // the totals for the report footer. RESPONSE becomes 1 only after the last page and the
        // data are closed, so a stop on the way still leaves 2.
        if (state.EndOfData) {
            totals.EvaluateTotals(0);
            PrintGroupFooters(1);
            totals.EvaluateTotals(-1);
            printBands(BandType::ReportFooter);
            layout->EndPage();
            closeData();
            RESPONSE = 1;
            ended = true;
            return false;
        }
        // The totals are reset after the footers, which would otherwise print cleared values.
        if (const rt::Long level = state.PendingBreakLevel; level != 0) {
            totals.EvaluateTotals(level);
            PrintGroupFooters(level);
            totals.ResetTotals(level);
        }
        return true;
    } catch (const RunStopped& s) {
        stop(s);
        return false;
    }
}

RunResult PrintEngine::Impl::finish() {
    closeData();
    ended = true;
    RunResult r;
    r.RECORDCOUNTER = RECORDCOUNTER;
    r.RESPONSE = RESPONSE;
    // Stopped, cancelled and empty runs skip this block and go straight to deleting their pages.
    if (started && RESPONSE == 1 && RECORDCOUNTER != 0) {
        const int count = static_cast<int>(pages.size());
        // Only the pages the layout noted as holding the placeholder are rewritten. One that fails
        // is reported and the others are still patched and delivered.
        for (const int k : layout->pagesWithPlaceholder())
            if (const std::string& page = pages[static_cast<std::size_t>(k)];
                !rt::patchPageCount(page, count))
                options.tell("File can not be opened: \"" + page + "\"", "File Error");
        r.pages = count;
        if (source.PRINTPREVIEWFLAG == 1)
            source.printPreview(pages, report.LANDSCAPEFLAG != 0);
        else if (options.print)
            options.print(pages);
        else
            out.setFlush();
    }
    // Closing and clearing come last because preview and printing still need the page files.
    out.close();
    pages.clear();
    return r;
}

PrintEngine::PrintEngine(const Report& report, ReportDataSource& source, RunOptions options)
    : impl_(std::make_unique<Impl>(report, source, std::move(options))) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PrintEngine::~PrintEngine() = default;

bool PrintEngine::start() {
    return impl_->start();
}
bool PrintEngine::step() {
    return impl_->step();
}
// Only marks the run; the data stays open until finish. It also turns a completed run into a
// discarded one if called before finish.
void PrintEngine::cancel() {
    impl_->RESPONSE = 2;
    impl_->ended = true;
}
RunResult PrintEngine::finish() {
    return impl_->finish();
}
bool PrintEngine::ended() const {
    return impl_->ended;
}
// The list is emptied by finish, so copy a path that is needed afterwards.
const rt::PageList& PrintEngine::pages() const {
    return impl_->pages;
}
rt::ULong PrintEngine::RECORDCOUNTER() const {
    return impl_->RECORDCOUNTER;
}
rt::Long PrintEngine::PAGECOUNTER() const {
    return impl_->state.PAGECOUNTER;
}
int PrintEngine::percent() const {
    return impl_->steps.percent();
}

}  // namespace reportengine
