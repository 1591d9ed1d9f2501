#pragma once
// The report dialog "Report properties", modal on the calling program thread, in the language
// of ReportLanguage: the title and the record filter (F2 and the search button look a name
// up in the dictionary), the paper size and the four margins in millimetres or in inches and
// 48ths by the designer's units, and the orientation, whose box swaps width and height.

#include "platform/numeric/types.h"

namespace designer {

class Designer;

// 1 when the orientation, the paper or a margin changed (the page is then laid out again),
// else 0. Whatever Save changed (a title or a filter too) is stored and the designer is
// modified; Cancel or a close store nothing.
rt::Byte EditProperties(Designer& designer, bool metricUnits);

}  // namespace designer
