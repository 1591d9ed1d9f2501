#pragma once
// What a run is given besides its report and data source, and what it gives back.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/numeric/types.h"
#include "platform/report/page_list.h"
#include "platform/report/text_measure.h"
#include "reportengine/model/unit_scaling.h"
#include "reportengine/run/run_expressions.h"

namespace rt {
class PrintSink;
}

namespace reportengine {

struct RunOptions {
    // Report units per design unit; none: the current printer's scale (LoadPrinterScale).
    std::optional<UnitFactors> units;
    // The report's folder, for image files.
    std::string searchPath;
    // run: the progress window and its time slices; false: straight through.
    bool window = true;
    // A slice handles at least 25 records, and more while it has run shorter than this.
    std::chrono::milliseconds slice{40};
    // Where pages print (nullptr: the default sink).
    rt::PrintSink* sink = nullptr;
    // Tests: one measure, in report units, for every font.
    const rt::TextMeasure* measure = nullptr;
    // A page beyond is refused, not wrapped (the page files' numbers).
    long maxPages = 99'999;
    // An expression that cannot be evaluated; true stops the run. Default: the box with
    // Abort and Ignore.
    ExpressionFailed expressionFailed = askOnExpressionError;
    // A message that ends the run (a total that overflows, a page beyond the last number, a
    // page file not written, a page-count patch that failed). Default: a message box.
    std::function<void(std::string_view text, std::string_view caption)> tell;
    // A completed run without preview hands its pages here (the print dialog's choices
    // applied); none: every page prints through the sink when the run closes its report.
    std::function<void(const rt::PageList& pages)> print;
};

struct RunResult {
    rt::Long RESPONSE = 2;  // 1 completed, 2 cancelled, stopped or empty
    rt::ULong RECORDCOUNTER = 0;
    int pages = 0;  // made by a completed run
};

}  // namespace reportengine
