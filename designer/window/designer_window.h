#pragma once
// The designer's window over a report document: the menus, the toolbar and the design
// surface, its mouse, keys and commands handed to the editing model (designer/model), the
// surface painted again after each. Help is the program's (the frame's help actions). The
// property dialogs of frames, bands and the report and the font and colour choices are not
// built yet: their commands show standard message 6.

#include "reportengine/file/report_document.h"

namespace designer {

inline constexpr int kSurfaceControl = 74;

// The window's caption: "Report Formatter", the report type in quotes, the file's name in
// capitals in brackets, " - " and the report's name.
std::string designerCaption(const reportengine::ReportDocument& doc);

// The program thread of the running designer, 0 when none; one designer runs in the program.
int designerThread();

// Runs on the calling program thread until the window closes; false (with a beep) when a
// designer runs already. Around the window it sets the program's DesignerThread, moves the
// host's windows aside under an overlay and puts them back after (host_windows.h), shows the
// report in the frame's title meanwhile and saves the default frame at the end. The document holds the report as last saved; `doc.MODIFIEDFLAG`
// tells whether changes were left unsaved.
bool runDesignerWindow(reportengine::ReportDocument& doc);

}  // namespace designer
