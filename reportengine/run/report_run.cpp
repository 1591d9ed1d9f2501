/*
 * Runs a report to its result, either straight through or behind a progress window. Both ways
 * share one engine and call it in the same order: start, slices of steps until one returns false,
 * then finish. With the window, the opening event starts the engine and timer events drive the
 * slices, so a press of Stop is handled between two slices.
 */
#include "reportengine/run/report_run.h"

#include <chrono>
#include <cstdio>

#include "platform/store/read_scope.h"
#include "platform/thread/time_slice.h"
#include "platform/text/cp1251.h"
#include "platform/window/window.h"
#include "reportengine/model/builder_texts.h"
#include "reportengine/run/print_engine.h"

namespace reportengine {

using namespace rt::literals;

namespace {

constexpr int kTimerHundredths = 1;

// The percentage is padded to three places to keep the line steady: 1 gives "  1" and 43 gives "
// 43".
std::string progressText(const PrintEngine& e) {
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d", e.percent());
    std::string s(NlsText(Nls::ProgressPage));
    s.append(" ").append(std::to_string(e.PAGECOUNTER())).append("  ");
    s.append(NlsText(Nls::ProgressRecords))
        .append(" ")
        .append(std::to_string(e.RECORDCOUNTER()))
        .append("  ");
    return s.append(percent).append(NlsText(Nls::ProgressCompleted));
}

// One time slice of the run: at least kRecordsPerSlice records, then more while it has run
// shorter than `slice`, each file read under one shared lock (ended before the slice's
// writes and waits, and with the slice). False once the run has ended.
bool stepSlice(PrintEngine& engine, std::chrono::milliseconds slice) {
    // Lives as long as this call, so the lock is not held while the window waits for events.
    rt::store::ReadScope reads;
    rt::TimeSlice within(slice, kRecordsPerSlice);
    for (;;) {
        // The step comes before the time check, so even a slice of no length makes progress.
        if (!engine.step()) return false;
        if (within.over()) return true;
    }
}

}  // namespace

RunResult run(const Report& report, ReportDataSource& source, RunOptions options) {
    using namespace progress_window;
    // Both options are read here because the engine takes options by move below.
    const bool window = options.window;
    const auto slice = options.slice;
    PrintEngine engine(report, source, std::move(options));
    if (!window) {
        if (engine.start())
            while (stepSlice(engine, slice)) {
            }
        return engine.finish();
    }
    rt::Window w(rt::WindowKind::Child, "Прогресс..."_cp);
    w.prompt(kName, report.REPORTNAME.clipped());
    w.progress(kBar, 0, 100);
    w.prompt(kText, "");
    w.button(kStop, NlsText(Nls::ProgressStop));
    w.setResizable(false);
    w.open();
    w.setCaption(NlsText(Nls::SortingData));
    // No percentage equals -1, so the first call of show paints. Later calls return early while
    // the percentage is unchanged, and the page and record counts then wait too.
    int shown = -1;
    const auto show = [&] {
        if (engine.percent() == shown) return;
        shown = engine.percent();
        w.setProgress(kBar, shown);
        w.setText(kText, progressText(engine));
    };
    while (auto ev = w.accept()) {
        switch (ev->event) {
            case rt::Ev::OpenWindow:
                // Nothing to print or stopped: the window closes, the event loop runs out and
                // finish below still cleans up.
                if (!engine.start()) {
                    w.close();
                    break;
                }
                w.setCaption(NlsText(Nls::ProcessData));
                show();
                w.setTimer(kTimerHundredths);
                break;
            case rt::Ev::Timer:
                // A timer event that arrives after the end must not start another slice.
                if (engine.ended()) break;
                if (!stepSlice(engine, slice)) {
                    w.setTimer(0);
                    w.close();
                }
                show();
                break;
            case rt::Ev::Accepted:
                if (ev->control == kStop) {
                    // The engine is only marked here; the pages are dropped by finish after the
                    // loop.
                    engine.cancel();
                    w.setTimer(0);
                    w.close();
                }
                break;
            default:
                break;
        }
    }
    return engine.finish();
}

}  // namespace reportengine
