#pragma once
// The designer's window over a report document: the menus, the toolbar and the design
// surface, its mouse, keys and commands handed to the editing model (designer/model), the
// surface painted again after each. The property dialogs of frames, bands and the report are
// not built yet: their commands show standard message 6.

#include "reportengine/file/report_document.h"

namespace designer {

inline constexpr int kSurfaceControl = 74;

// The window's caption: "Report Formatter", the report type in quotes, the file's name in
// capitals in brackets, " - " and the report's name.
std::string designerCaption(const reportengine::ReportDocument& doc);

// Runs on the calling program thread until the window closes. The document holds the report
// as last saved; `doc.MODIFIEDFLAG` tells whether changes were left unsaved.
void runDesignerWindow(reportengine::ReportDocument& doc);

}  // namespace designer
