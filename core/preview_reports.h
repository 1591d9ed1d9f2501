#pragma once
// PreviewReports: show the preview before a report is printed. One value for all threads; the
// main menu's check item edits it, and it is kept in the settings file under section
// "Предпросмотр_отчетов", key "Состояние" (a number, 0 off).

#include "platform/numeric/types.h"

#include <string_view>

namespace core {

extern rt::Long PreviewReports;

// Reads the value from the settings file (missing: 0).
void readPreviewReports(std::string_view iniFile);
void writePreviewReports(std::string_view iniFile);

}  // namespace core
