#pragma once
// The designer's window over a report document: the menus, the toolbar and the design
// surface, its mouse, keys and commands handed to the editing model (designer/model), the
// surface painted again after each; the properties of frames, bands and the report, the
// default frame, fonts and colours open their windows (designer/dialogs), the dictionary its
// own (designer/dictionary), the property box stands beside it (designer/propertybox). Help is
// the program's (the frame's help actions).

#include "reportengine/file/report_document.h"

namespace designer {

inline constexpr int kSurfaceControl = 74;

// The window's caption: "Report Formatter", the report type in quotes, the file's name in
// capitals in brackets, " - " and the report's name.
std::string designerCaption(const reportengine::ReportDocument& doc);
// The same for the report as it is being edited in the document's file.
std::string designerCaption(const reportengine::Report& report, std::string_view fileName);

// The program thread of the running designer, 0 when none; one designer runs in the program.
int designerThread();

// Runs on the calling program thread until the window closes; false (with a beep) when a
// designer runs already. Around the window it sets the program's DesignerThread, moves the
// host's windows aside under an overlay and puts them back after (host_windows.h), shows the
// report in the frame's title meanwhile and saves the default frame at the end. The document
// holds the report as last saved; `doc.MODIFIEDFLAG` tells whether changes were left unsaved.
// The dictionary tree begins with the rows of the data source's dictionary string.
bool runDesignerWindow(reportengine::ReportDocument& doc, std::string_view dictionary = {});

}  // namespace designer
