#pragma once
// A report with the file it was read from or is saved to, as the designer holds it, and its
// Save and Save As.
//
// SaveAs asks for a file name in a dialog that starts in the report folder SEARCHPATH (made
// when missing; "Invalid path " and the folder when it cannot be) with the current file name;
// the process's current directory is never changed. The name gets the extension "rpt"; a
// name longer than FILENAME can hold is refused with a message and nothing is written. The
// tables are created when missing and emptied inside the write's transaction, so a failed
// write leaves the file as it was. Only a completed write takes the new name: a cancelled or
// failed Save As keeps FILENAME.
//
// Save writes over FILENAME, or runs SaveAs when it is blank. Over a file that was read only
// in part it asks first, since the file may hold more than the report shows; so it does when
// the file no longer holds what was read or last saved here (another station saved the report
// meanwhile), and then writes only when the user says so.

#include <functional>
#include <optional>
#include <string>

#include "platform/text/fixed_string.h"
#include "reportengine/file/file_messages.h"
#include "reportengine/file/report_file.h"
#include "reportengine/model/report_model.h"

namespace reportengine {

struct ReportDocument {
    Report report;
    rt::String<144> FILENAME;    // the report folder, "\", the file name
    rt::CString<128> SEARCHPATH;  // the report folder
    bool partlyRead = false;      // the file could not be read whole
    bool MODIFIEDFLAG = false;
    std::optional<std::string> stamp;  // the file's rows as read or last written here
};

struct SaveDialog {
    std::string title;      // cp1251
    std::string fileTypes;  // "description|*.rpt"
    std::string folder;     // program form; empty: the current directory
    std::string fileName;   // the name the dialog starts with
};
// The chosen name in the program's form; nullopt when cancelled.
using ChooseSaveName = std::function<std::optional<std::string>(const SaveDialog&)>;

// The dialog of SaveAs for the document (title, file types, folder, name).
SaveDialog saveDialogFor(const ReportDocument& doc);

// True when the report was saved.
bool SaveAs(ReportDocument& doc, const ChooseSaveName& choose, const FileMessages& messages);
bool Save(ReportDocument& doc, const ChooseSaveName& choose, const FileMessages& messages);

// Reads the file into a document (FILENAME and SEARCHPATH given, the rest from the file).
ReadStatus readDocument(ReportDocument& doc, const FileMessages& messages, rt::Byte metricUnits);

}  // namespace reportengine
