#pragma once
// The report builder's texts in English and Russian, one table; ReportLanguage picks the
// wording when a text is shown. Each text is named by its section and key.
//
//     NlsText(Nls::CalcFields)   // "Calculated Fields" or "Вычисляемые переменные"

#include <span>
#include <string_view>

#include "platform/text/fixed_string.h"
#include "reportengine/model/report_model.h"

namespace reportengine {

// "English" when the program starts; the report managers and data sources set "Russian".
// Shared by every program thread.
extern rt::String<7> ReportLanguage;

bool russianTexts();  // ReportLanguage is "Russian"

enum class Nls {
    // BandTypes
    PageHeader,
    ReportHeader,
    GroupBreak,
    GroupHeader,
    Detail,
    GroupFooter,
    ReportFooter,
    PageFooter,
    TrailingText,
    // Dictionary
    TotalSum,
    TotalAvg,
    TotalCnt,
    TotalMin,
    TotalMax,
    TotalOth,
    // LevelQueue
    CalcFields,
    // DeskTop
    SaveReportCaption,
    SaveReportAs,
    ReportFiles,
    NameTooLong,
    TooManyBands,
    SaveOverPartlyRead,
    SaveOverChangedElsewhere,
    // ProgressWindow
    ProgressStop,
    SortingData,
    ProcessData,
    ProgressPage,
    ProgressRecords,
    ProgressCompleted,
    // EvaluateError
    EvaluateErrorMessage,
    EvaluateErrorCaption,
    // DeleteFileMessage
    DeleteFileQuestion,
    DeleteFileCaption,
    // PrintToFileDialog
    PrintToFileCaption,
    PrintToFileAllFiles,
    // PrintDialog
    PrintDialogCaption,
    PrintDocumentPrompt,
    PrintPrinterPrompt,
    PrintPrinterButton,
    PrintCopiesPrompt,
    PrintCollateCopies,
    PrintPagesOption,
    PrintAllPages,
    PrintSomePages,
    PrintPagesHelp1,
    PrintPagesHelp2,
    PrintParityPrompt,
    PrintParityRows,
    PrintOk,
    PrintCancel,
    PrintToFile,
    PrintTotalPages,
    PrintFailed,
    // WordPreview
    WordLoading,
    WordNoServer,
    WordRunError,
    WordFindCaption,
    WordProgress,
    WordNotWritten,
    Count_
};

struct NlsEntry {
    Nls id;
    std::string_view section;
    std::string_view key;
    std::string_view english;
    std::string_view russian;  // cp1251
};

std::span<const NlsEntry> nlsTable();
const NlsEntry& nlsEntry(Nls id);

// The wording in the language of ReportLanguage, as written (trailing blanks included).
std::string_view NlsText(Nls id);

// The band titles and total names of the designer and dictionary.
std::string_view bandTypeName(BandType type);  // blank for an unknown code
std::string_view totalTypeName(TotalType type);

}  // namespace reportengine
