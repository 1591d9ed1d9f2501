#pragma once
// What a run is given besides its report and data source, and what it gives back.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/numeric/types.h"
#include "platform/report/text_measure.h"
#include "reportengine/model/unit_scaling.h"
#include "reportengine/run/run_expressions.h"

namespace rt {
class PrintSink;
}

namespace reportengine {

struct RunOptions {
    UnitFactors units;       // report units per design unit (LoadPrinterScale)
    std::string searchPath;  // the report's folder, for image files
    bool window = true;      // run: the progress window and its time slices
    // A slice handles at least 25 records, and more while it has run shorter than this.
    std::chrono::milliseconds slice{40};
    rt::PrintSink* sink = nullptr;  // where pages print (nullptr: the default sink)
    const rt::TextMeasure* measure =
        nullptr;             // tests: one measure, in report units, for every font
    long maxPages = 99'999;  // a page beyond is refused (the page files' numbers)
    // An expression that cannot be evaluated; true stops the run. Default: the box with
    // Abort and Ignore.
    ExpressionFailed expressionFailed = askOnExpressionError;
    // A message that ends the run (a total that overflows, a page beyond the last number, a
    // page file not written, a page-count patch that failed). Default: a message box.
    std::function<void(std::string_view text, std::string_view caption)> tell;
};

struct RunResult {
    rt::Long RESPONSE = 2;  // 1 completed, 2 cancelled, stopped or empty
    rt::ULong RECORDCOUNTER = 0;
    int pages = 0;  // made by a completed run
};

}  // namespace reportengine
