#pragma once
// The band dialogs, modal on the calling program thread, in the language of ReportLanguage:
// "Sort Expression" for a Group Break band, "Band properties" for the others (the print
// condition, page breaks before and after, keeping the band with the one before or after it,
// and the text field printed after it). F2 and the search buttons look a name up in the
// dictionary for the condition or the trailing text. Save evaluates both (an error asks
// whether to stop there) and keeps them within the report file's one field.

#include "platform/numeric/types.h"
#include "reportengine/model/report_model.h"

namespace designer {

class Designer;

// Edits the band: 1 after Save (the band holds the new values and the designer is
// modified), 0 after Cancel or a close (the band unchanged).
rt::Long EditProperties(reportengine::ReportBand& band, Designer& designer);

// The band command: the dialog of the selected band, its save handed to the designer (the
// band's title and, for a Group Break, its totals folder follow). True after Save.
bool EditBandProperties(Designer& designer);

}  // namespace designer
