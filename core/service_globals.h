#pragma once
// Globals that the main window and the later subsystems share: the print-menu template of
// the document lists, the report designer's thread, and the report file being printed,
// designed or chosen. One value each for all threads.

#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"

#include <string_view>

namespace core {

// The fixed tail of the print popup of the document lists (popup-menu syntax); Main stores
// it at start-up. The print popup puts the user's print entries in front of it and turns the
// minus before "Копия" into a plus while the copy mark is on.
extern rt::String<1024> PrintMenuTemplate;
std::string_view printMenuTemplateText();

// Thread number of the open report designer, 0 when none; the designer sets and clears it.
extern rt::Long DesignerThread;

// The report to print, design or choose: file name without folder, and its folder. Blank at
// start; a report manager working as a chooser leaves its choice here.
extern rt::String<80> ReportFileName;
extern rt::String<128> ReportFolder;
// 1: the data source about to start designs its report, 0: prints it; the started data
// source reads and clears it.
extern rt::Long ReportDesignMode;

// 1 while the report-file parameter editor waits for a report manager to choose a file; the
// manager sets 2 when a file was chosen (its name in ReportFileName).
extern rt::Byte ReportSelectMode;

// ExportWord: generated reports are handed to the word processor. Bound to the main menu's
// check entry; kept in the settings file under "Экспорт_MSWORD", key "Состояние" (0 off).
extern rt::Byte ExportWord;
void readExportWord(std::string_view iniFile);
void writeExportWord(std::string_view iniFile);

}  // namespace core
