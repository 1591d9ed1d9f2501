#pragma once
// The report-file routines' messages and dialog as the runtime's boxes on the calling program
// thread: the standard message boxes of the numbers (core/standard_message.h), but without
// ending the program after messages 1, 3, 4, 5 or a No to message 2; the report ends instead.

#include "reportengine/file/file_messages.h"
#include "reportengine/file/report_document.h"

namespace reportengine {

FileMessages boxedFileMessages();
// The runtime's save-file dialog, starting from the file name or else the folder.
ChooseSaveName boxedSaveDialog();

}  // namespace reportengine
