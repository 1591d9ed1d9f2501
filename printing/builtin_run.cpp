#include "printing/builtin_run.h"

#include "core/names/messages.h"
#include "core/standard_message.h"
#include "platform/store/read_scope.h"
#include "platform/text/cp1251.h"
#include "platform/report/print_sink.h"
#include "platform/thread/scheduler.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "printing/page_choice.h"
#include "printing/preview.h"
#include "core/framework/window_position.h"
#include "core/preview_reports.h"
#include "core/start_settings.h"

#include <algorithm>
#include <chrono>

namespace printing {

using namespace rt::literals;

namespace {

constexpr int kTimerHundredths = 1;
constexpr int kRecordsPerTimer = 25;
constexpr long kEstimatedRecords = 500;
// A loop run lets the others run and the windows be handled at least this often.
constexpr auto kLoopYield = std::chrono::milliseconds(10);
// The bar of a loop run is set every so many records (and at every yield): a thousandth of its
// range, the least step a bar shows.
constexpr long kBarSteps = 1000;

}  // namespace

bool BuiltInRun::open() {
    if (report_.isOpen()) return true;
    return report_.open(layout_, pages_);
}

namespace {

// A job with nowhere to go: the user is told so and may choose a printer (or a file); false
// when the job is given up.
bool printerChosen(const rt::PrintSink& sink) {
    while (!sink.ready(rt::printerOptions())) {
        const int answer = rt::message("Принтер не установлен. Выберите принтер или печать в файл."_cp, "Печать"_cp,
                                       rt::Icon::Exclamation, rt::Button::Ok | rt::Button::Cancel);
        if (answer != rt::Button::Ok || !rt::printerSetup()) return false;
    }
    return true;
}

}  // namespace

bool finishRun(BuiltInRun& run, Finish finish) {
    rt::ReportRun& report = run.report();
    rt::PageList& pages = run.pages();
    report.endPage();
    bool print = !pages.empty();
    if (print && core::PreviewReports != 0) print = View_Report(pages) == 1;
    if (print && finish == Finish::WithPageChoice) SELECTPAGE(pages, 1, 0);
    print = print && !pages.empty() && printerChosen(report.printSink());
    if (print) report.setFlush();
    const bool ok = report.close();
    pages.clear();
    if (print && !ok)
        rt::message("Не удалось напечатать отчет: принтер или файл недоступен."_cp, "Печать"_cp, rt::Icon::Stop);
    return print && ok;
}

rt::Long processRun(BuiltInRun& run, const ProcessSteps& steps) {
    using namespace process_window;
    rt::Long response = 2;
    long read = 0;
    int shown = 0;
    bool generating = false;

    rt::Window w(rt::WindowKind::Child, "Обработка..."_cp);
    w.progress(kBar, 0, 100);
    w.prompt(kPercent, "0% выполнено"_cp);
    w.prompt(kNote, "");
    w.button(kCancel, "&Отменить"_cp);
    w.setResizable(false);
    w.open();
    w.setCaption("Генерация отчёта"_cp);
    if (steps.send) steps.send("QUICKSCAN=on");

    // False at the end of the view or after a read error (reported).
    auto readRecord = [&]() -> bool {
        const Read r = steps.next();
        if (r == Read::Error) core::StandardMessage(core::Msg::ReadFailed, steps.fileName);
        if (r != Read::Record) return false;
        ++read;
        if (shown < 100) {
            const int percent = static_cast<int>(std::min<long>(100, read * 100 / kEstimatedRecords));
            if (percent != shown) {
                shown = percent;
                w.setProgress(kBar, percent);
                w.setText(kPercent, std::to_string(percent).append("% выполнено"_cp));
            }
        }
        return true;
    };

    // The records of a time slice are read under one shared lock a file (the wait between two
    // lets it go).
    rt::store::ReadScope reads;
    while (auto ev = w.accept()) {
        switch (ev->event) {
        case rt::Ev::OpenWindow:
            if (steps.openView && !steps.openView()) core::StandardMessage(core::Msg::ListOpenFailed);
            if (!readRecord()) {
                w.close();
                break;
            }
            generating = run.open();
            if (!generating) {
                w.close();
                break;
            }
            w.setTimer(kTimerHundredths);
            break;
        case rt::Ev::Timer:
            if (!generating) break;
            for (int i = 0; i < kRecordsPerTimer; ++i) {
                steps.print();
                if (!readRecord()) {
                    generating = false;
                    response = 1;
                    w.setTimer(0);
                    w.close();
                    break;
                }
            }
            break;
        case rt::Ev::Accepted:
            if (ev->control == kCancel) {
                generating = false;
                response = 2;
                w.setTimer(0);
                w.close();
            }
            break;
        default:
            break;
        }
    }
    if (steps.send) steps.send("QUICKSCAN=off");
    if (run.isOpen()) finishRun(run, steps.finish);
    return response;
}

rt::Long loopRun(BuiltInRun& run, const LoopSteps& steps) {
    rt::Window w(rt::WindowKind::Child, "Подготовка отчета"_cp);
    w.progress(loop_window::kBar, 0, static_cast<int>(std::max<long>(steps.records, 0)));
    w.setResizable(false);
    w.open();
    if (!run.open()) return 2;
    const auto failed = [&] { return steps.failed && steps.failed(); };
    // The bar stands at the records read so far plus one whenever it can be seen.
    const long barStep = std::max<long>(1, steps.records / kBarSteps);
    long read = 0;
    auto nextYield = std::chrono::steady_clock::now() + kLoopYield;
    for (rt::store::ReadScope reads;;) {  // one shared lock a file between two yields
        if (read % barStep == 0) w.setProgress(loop_window::kBar, static_cast<int>(read + 1));
        if (!steps.next()) break;
        ++read;
        if (steps.print) steps.print();
        if (failed()) break;
        if (std::chrono::steady_clock::now() >= nextYield) {
            w.setProgress(loop_window::kBar, static_cast<int>(read + 1));
            rt::yield();
            nextYield = std::chrono::steady_clock::now() + kLoopYield;
        }
    }
    w.setProgress(loop_window::kBar, static_cast<int>(read + 1));
    if (failed()) {
        run.report().close();
        run.pages().clear();
        w.close();
        return 2;
    }
    if (steps.closing) steps.closing();
    finishRun(run, steps.finish);
    w.close();
    const bool found = steps.found ? steps.found() : read > 0;
    return found ? 1 : 2;
}

rt::Long documentRun(BuiltInRun& run, const DocumentSteps& steps) {
    rt::Long response = 2;
    bool printing = false;
    rt::Window w(rt::WindowKind::Child, steps.caption);
    w.prompt(document_window::kText, steps.waitingText);
    w.setResizable(false);
    w.open();
    if (!steps.position.empty()) core::RestoreWindowPosition(w, core::kIniFile, steps.position);
    const auto close = [&] {
        if (!steps.position.empty()) core::SaveWindowPosition(w, core::kIniFile, steps.position);
        w.close();
    };
    // A line's reads share one shared lock a file (the wait between two events lets it go).
    rt::store::ReadScope reads;
    while (auto ev = w.accept()) {
        switch (ev->event) {
        case rt::Ev::OpenWindow:
            printing = run.open();
            if (!printing) {
                close();
                break;
            }
            if (steps.header) steps.header();
            w.setTimer(kTimerHundredths);
            break;
        case rt::Ev::Timer:
            if (!printing) break;
            if (!steps.line()) {
                if (steps.totals) steps.totals();
                printing = false;
                response = 1;
                w.setTimer(0);
                close();
            }
            break;
        case rt::Ev::CloseRequest:
            if (printing) w.refuse();
            break;
        default:
            break;
        }
    }
    if (run.isOpen()) finishRun(run, Finish::WithoutPageChoice);
    return response;
}

}  // namespace printing
