#pragma once
// The run of a built-in printed document or report: its pages are made into a page list,
// then previewed when PreviewReports is set, narrowed and multiplied in the page choice, and
// printed when the report closes.
//
//   BuiltInRun r(layout);                 // the procedure's layout; fields read its variables
//   ProcessSteps s;                       // or LoopSteps / DocumentSteps
//   s.next = [&] { return readNext(); };
//   s.print = [&] { r.printBand(1); };
//   rt::Long response = processRun(r, s);
//
// Three ways of generation:
// - processRun: window "Генерация отчёта" with a percentage bar and "&Отменить"; up to 25
//   records per timer event; the percentage counts 500 records as 100 and stops there.
//   Cancel still finishes (with page choice) with the pages made so far.
// - loopRun: window "Подготовка отчета" with a bar over the record count; one loop over the
//   records (it lets other threads run and the windows be handled every hundredth of a
//   second, the bar set first); closing bands, the finish, then the window closes. A step
//   that fails ends the run without printing.
// - documentRun: a preparation window with its waiting text; the header bands at once, one
//   line per timer event, then the totals and the finish without page choice. Closing the
//   window is refused while the lines are printed.
// The finish (finishRun): end the page; preview when PreviewReports is set and there are
// pages ("Выход" there prints nothing); page choice when asked for; the flush mark when pages
// are left; close the report, which prints them and deletes every page file; clear the list.
// An empty page list shows neither the preview nor the page choice and prints nothing. With
// no printer (and no file) to print to, the user is told so and offered the printer setup
// until one is chosen or the print given up; a print job that fails is a message.
//
// Responses: 1 completed, 2 cancelled or nothing found.

#include "platform/numeric/types.h"
#include "platform/report/page_list.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_run.h"

#include <functional>
#include <string>

namespace printing {

class BuiltInRun {
public:
    explicit BuiltInRun(rt::ReportLayout layout) : layout_(std::move(layout)) {}
    BuiltInRun(const BuiltInRun&) = delete;
    BuiltInRun& operator=(const BuiltInRun&) = delete;

    // Opens the report with its output into the page list; true when open (also when it was).
    bool open();
    bool isOpen() const { return report_.isOpen(); }
    bool printBand(int number) { return report_.printBand(number); }
    rt::ReportRun& report() { return report_; }
    rt::PageList& pages() { return pages_; }

private:
    rt::ReportLayout layout_;
    rt::PageList pages_;   // before report_: the run refers to it until it closes
    rt::ReportRun report_;
};

enum class Finish { WithPageChoice, WithoutPageChoice };

// True when pages were sent to the printer and the job started.
bool finishRun(BuiltInRun& run, Finish finish);

enum class Read { Record, End, Error };

struct ProcessSteps {
    std::string fileName;                          // named by message 35
    std::function<void(std::string_view)> send;    // a driver string to the driving file
    std::function<bool()> openView;                // filter and open; false: message 36, unfiltered
    std::function<Read()> next;                    // the next record of the view
    std::function<void()> print;                   // compute and print the record's bands
    Finish finish = Finish::WithPageChoice;
};
rt::Long processRun(BuiltInRun& run, const ProcessSteps& steps);

struct LoopSteps {
    long records = 0;                // the bar's range
    std::function<bool()> next;      // false at the end of the file
    std::function<void()> print;     // the record's bands, group breaks and totals
    std::function<void()> closing;   // the closing bands
    // Asked after each record (and after the end): true ends the run at once; its pages are
    // dropped unprinted and the response is 2. The step reports its own reason.
    std::function<bool()> failed;
    // True when a record qualified; without it, when a record was read. False: response 2.
    std::function<bool()> found;
    Finish finish = Finish::WithPageChoice;
};
rt::Long loopRun(BuiltInRun& run, const LoopSteps& steps);

struct DocumentSteps {
    std::string caption;            // "Подготовка накладной", ...
    std::string waitingText;
    std::function<void()> header;   // the header bands
    std::function<bool()> line;     // one line read, completed and printed; false when none is left
    std::function<void()> totals;
    std::string position;           // the settings-file section of the window's position; empty: not kept
};
rt::Long documentRun(BuiltInRun& run, const DocumentSteps& steps);

namespace process_window {
inline constexpr int kBar = 1;
inline constexpr int kPercent = 2;
inline constexpr int kNote = 3;
inline constexpr int kCancel = 4;
}  // namespace process_window

namespace loop_window {
inline constexpr int kBar = 1;
}

namespace document_window {
inline constexpr int kText = 1;
}

}  // namespace printing
