#pragma once
// What a data source shows and whom it hands a report: its boxes, the engine's run, the
// designer and the preview. The program uses boxedFace(); tests give their own.

#include <functional>
#include <string_view>

#include "platform/report/page_list.h"
#include "reportengine/file/file_messages.h"
#include "reportengine/file/report_document.h"
#include "reportengine/source/report_data_source.h"

namespace reportsources {

struct SourceFace {
    // A standard message about the text (a file name, the report kind); its answer. No
    // message ends the program: the report ends instead.
    std::function<long(long number, std::string_view text)> standard;
    // A box with the stop icon and OK.
    std::function<void(std::string_view text, std::string_view caption)> stop;
    // The stop icon, Yes and Cancel, Cancel the default: true for Yes.
    std::function<bool(std::string_view text, std::string_view caption)> yesCancel;
    // A box without caption and icon.
    std::function<void(std::string_view text)> notice;
    std::function<void()> beep;
    // The engine's run over the source (its RESPONSE: 1 completed, 2 cancelled or stopped),
    // the designer with the source's dictionary string (1 saved or printed, else 2) and the
    // preview of a run's pages.
    std::function<long(reportengine::ReportDataSource&, const reportengine::ReportDocument&)> run;
    std::function<long(reportengine::ReportDocument&, std::string_view dictionary)> design;
    std::function<void(reportengine::ReportDataSource&, const rt::PageList&, bool landscape, bool exportWord)>
        preview;
};

SourceFace boxedFace();

// The report-file routines' messages over the face.
reportengine::FileMessages fileMessages(const SourceFace& face);

}  // namespace reportsources
