/*
 * Holds the wordings of the report builder's texts in both languages and looks them up by id. The
 * ids serve as indexes into one constant table, whose order is checked when the program is built.
 * Band and total codes go through two small lists to an id and from there to NlsText, so they
 * follow the language as well. ReportLanguage is the only changeable state; it is consulted at
 * each lookup, so a change shows at the next call and no table has to be rebuilt.
 */
#include "reportengine/model/builder_texts.h"

#include <array>

#include "platform/text/cp1251.h"
#include "reportengine/model/text_table.h"

namespace reportengine {

using namespace rt::literals;

// Both language names have exactly seven letters, so either one fills the string completely. A
// shorter value such as "Russ" is not taken for Russian and leaves the texts in English.
rt::String<7> ReportLanguage = "English";

namespace {

using N = Nls;

// Each row gives the id, section, key, English wording and Russian wording. A row must stand at
// the position its id has in Nls: CalcFields is the sixteenth id, with value 15, and so the
// sixteenth row. To add a text, put the id and the row at the same place in both lists. The
// section and key together must be unique, though a key such as "Caption" may return in another
// section. PrintParityRows packs three choices into one text, parted by "|", so both wordings must
// list them in the same order. An ampersand marks the access key of a control, as usual in
// Windows.
constexpr NlsEntry kTexts[] = {
    {N::PageHeader, "BandTypes", "PageHeader", "Page Header", "Шапка страницы"_cp},
    {N::ReportHeader, "BandTypes", "ReportHeader", "Report Header", "Шапка отчета"_cp},
    {N::GroupBreak, "BandTypes", "GroupBreak", "Group Break", "Группа сортировки"_cp},
    {N::GroupHeader, "BandTypes", "GroupHeader", "Group Header", "Шапка группы"_cp},
    {N::Detail, "BandTypes", "Detail", "Detail", "Тело отчета"_cp},
    {N::GroupFooter, "BandTypes", "GroupFooter", "Group Footer", "Итоги группы"_cp},
    {N::ReportFooter, "BandTypes", "ReportFooter", "Report Footer", "Итоги общие"_cp},
    {N::PageFooter, "BandTypes", "PageFooter", "Page Footer", "Итоги страничные"_cp},
    {N::TrailingText, "BandTypes", "TrailingText", "Trailing Text", "Последующий текст"_cp},

    {N::TotalSum, "Dictionary", "TotalSum", "Sum", "Сумма"_cp},
    {N::TotalAvg, "Dictionary", "TotalAvg", "Average", "Среднее"_cp},
    {N::TotalCnt, "Dictionary", "TotalCnt", "Count", "Счетчик"_cp},
    {N::TotalMin, "Dictionary", "TotalMin", "Minimum", "Минимум"_cp},
    {N::TotalMax, "Dictionary", "TotalMax", "Maximum", "Максимум"_cp},
    {N::TotalOth, "Dictionary", "TotalOth", "Evaluate", "Расчет"_cp},

    {N::CalcFields, "LevelQueue", "CalcFields", "Calculated Fields", "Вычисляемые переменные"_cp},

    {N::SaveReportCaption, "DeskTop", "Caption:SaveReportDialog", "Save report", "Сохранить файл отчета"_cp},
    {N::SaveReportAs, "DeskTop", "as...", "as...", "как..."_cp},
    {N::ReportFiles, "DeskTop", "ReportFiles", "Report Files (*.rpt)", "Файлы отчетов (*.rpt)"_cp},
    {N::NameTooLong, "DeskTop", "NameTooLong", "The file name is too long:", "Слишком длинное имя файла:"_cp},
    {N::TooManyBands, "DeskTop", "TooManyBands", "Frames can be saved on the first 255 bands only:",
     "Объекты сохраняются только на первых 255 полосах:"_cp},
    {N::SaveOverPartlyRead, "DeskTop", "SaveOverPartlyRead",
     "The report file was read only in part. Save over it all the same?",
     "Файл отчета прочитан не полностью. Все равно сохранить поверх него?"_cp},
    {N::SaveOverChangedElsewhere, "DeskTop", "SaveOverChangedElsewhere",
     "The report file was saved at another workstation since it was opened here. Save over it?",
     "Файл отчета сохранен на другом рабочем месте после того, как был открыт здесь. Сохранить поверх него?"_cp},

    {N::ProgressStop, "ProgressWindow", "CancelButton", "Stop", "Стоп"_cp},
    {N::SortingData, "ProgressWindow", "SortingData", "Sorting Data", "Сортировка данных"_cp},
    {N::ProcessData, "ProgressWindow", "ProcessData", "Process Data", "Обработка данных"_cp},
    {N::ProgressPage, "ProgressWindow", "Page:", "Page:", "Лист:"_cp},
    {N::ProgressRecords, "ProgressWindow", "Records:", "Records:", "Записей:"_cp},
    {N::ProgressCompleted, "ProgressWindow", "% Completed", "% Completed", "% Готово"_cp},

    {N::EvaluateErrorMessage, "EvaluateError", "Message", "There is an error in expression:", "Ошибка в выражении:"_cp},
    {N::EvaluateErrorCaption, "EvaluateError", "Caption", "Evaluate error", "Ошибка"_cp},

    {N::DeleteFileQuestion, "DeleteFileMessage", "Message", "Are You shure to delete file",
     "Вы действительно хотите удалить файл"_cp},
    {N::DeleteFileCaption, "DeleteFileMessage", "Caption", "Confirm delete", "Вы уверены?"_cp},

    {N::PrintToFileCaption, "PrintToFileDialog", "Caption", "Define output file name", "Укажите выходной файл"_cp},
    {N::PrintToFileAllFiles, "PrintToFileDialog", "AllFiles", "All files", "Все файлы"_cp},

    {N::PrintDialogCaption, "PrintDialog", "Caption", "Print Dialog", "Печать"_cp},
    {N::PrintDocumentPrompt, "PrintDialog", "PDWReportNameString", "Document:", "Документ:"_cp},
    {N::PrintPrinterPrompt, "PrintDialog", "PDWPrinterString", "Printer:", "Принтер:"_cp},
    {N::PrintPrinterButton, "PrintDialog", "PDWPrinterButton", "&Printer", "&Принтер"_cp},
    {N::PrintCopiesPrompt, "PrintDialog", "PDWCopiesPrompt", "&Copies:", "&Копий:"_cp},
    {N::PrintCollateCopies, "PrintDialog", "PDWCollateCopies", "Collate copies", "Копии в подбор"_cp},
    {N::PrintPagesOption, "PrintDialog", "PDWPagesOption", "&Pages", "&Диапазон страниц"_cp},
    {N::PrintAllPages, "PrintDialog", "PDWPagesOption:Radio1", "All", "Все"_cp},
    {N::PrintSomePages, "PrintDialog", "PDWPagesOption:Radio2", "Pages:", "Страницы:"_cp},
    {N::PrintPagesHelp1, "PrintDialog", "PDWHelpString1", "Type page numbers and/or page ranges,",
     "Введите номера и/или диапазоны страниц,"_cp},
    {N::PrintPagesHelp2, "PrintDialog", "PDWHelpString2", "comma delimited. For example, 1,3,5-12",
     "разделенные запятыми. Например, 1,3,5-12"_cp},
    {N::PrintParityPrompt, "PrintDialog", "PDWParityPrompt", "&To print:", "&Напечатать:"_cp},
    {N::PrintParityRows, "PrintDialog", "PDWParityOption", "All selected pages|Odd page numbers|Even page numbers",
     "Все страницы диапазона|Нечетные страницы|Четные страницы"_cp},
    {N::PrintOk, "PrintDialog", "PDWOkButton", "&OK", "&OK"_cp},
    {N::PrintCancel, "PrintDialog", "PDWCancelButton", "&Cancel", "О&тменить"_cp},
    {N::PrintToFile, "PrintDialog", "PDWPrintToFile", "Print to &file", "Печать в &файл"_cp},
    {N::PrintTotalPages, "PrintDialog", "PDWTotalPagesString", "pages", "страниц"_cp},
    {N::PrintFailed, "PrintDialog", "PrintFailed", "The pages could not be printed.", "Не удалось напечатать страницы."_cp},

    {N::WordLoading, "WordPreview", "LoadMessage", "Loading Microsoft Word...", "Загружается Microsoft Word..."_cp},
    {N::WordNoServer, "WordPreview", "DDEclientError", "Can not run Winword as DDE server.",
     "Невозможно запустить Winword в качестве DDE сервера."_cp},
    {N::WordRunError, "WordPreview", "RunError", "Run WINWORD.EXE error", "Ошибка запуска WINWORD.EXE"_cp},
    {N::WordFindCaption, "WordPreview", "FileDialogCaption", "Find WINWORD.EXE manually",
     "Поиск файла WINWORD.EXE вручную"_cp},
    {N::WordProgress, "WordPreview", "ProgressMessage", "Dynamic Data Exchange in progress...",
     "Динамический Обмен Данными..."_cp},
    {N::WordNotWritten, "WordPreview", "NotWritten", "The document could not be written:",
     "Не удалось записать документ:"_cp},
};

// nlsEntry indexes the table without comparing ids, so a row out of place would show the wrong
// text with no error at run time. This stops the build instead. Passing Count_, which stands last
// in Nls and so equals the number of ids, ties the length of the table to the enumeration too.
static_assert(reportengine::textsInIdOrder(kTexts, static_cast<std::size_t>(Nls::Count_)),
              "the texts stand in the order of Nls");

// Stands in the order of the band codes, which start at 1: code 1 is at index 0, and GroupFooter,
// code 6, at index 5. TrailingText has a wording but no place here, so code 9 gets a blank name.
constexpr std::array<Nls, 8> kBandTitles = {N::PageHeader, N::ReportHeader, N::GroupBreak, N::GroupHeader,
                                            N::Detail,     N::GroupFooter,  N::ReportFooter, N::PageFooter};
// In the order of the total codes, again from 1. The last, TotalOth, is the name of
// TotalType::Evaluate.
constexpr std::array<Nls, 6> kTotalNames = {N::TotalSum, N::TotalAvg, N::TotalCnt,
                                            N::TotalMin, N::TotalMax, N::TotalOth};

}  // namespace

// Compares the whole text, case included; any value other than "Russian" gives false.
bool russianTexts() { return ReportLanguage.view() == "Russian"; }

// A view of the constant table itself, in id order, valid for as long as the program runs.
std::span<const NlsEntry> nlsTable() { return kTexts; }

// The id must be that of a real text; Count_ is only the number of them and has no row.
const NlsEntry& nlsEntry(Nls id) { return kTexts[static_cast<std::size_t>(id)]; }

// The view points into the constant table, so it stays valid after ReportLanguage changes, but it
// keeps the old wording. Call again to get the text in the new language.
std::string_view NlsText(Nls id) {
    const NlsEntry& e = nlsEntry(id);
    return wordingOf(e);
}

std::string_view bandTypeName(BandType type) {
    const auto code = static_cast<std::size_t>(type);
    // The test for 1 comes first because code 0 less 1 would wrap round to a huge unsigned index.
    // A negative code turns into a huge one in the cast and fails the upper bound.
    return code >= 1 && code <= kBandTitles.size() ? NlsText(kBandTitles[code - 1]) : std::string_view();
}

std::string_view totalTypeName(TotalType type) {
    const auto code = static_cast<std::size_t>(type);
    // The same bounds as for bands, with six names: TotalType::None gives a blank, Sum gives the
    // first name.
    return code >= 1 && code <= kTotalNames.size() ? NlsText(kTotalNames[code - 1]) : std::string_view();
}

}  // namespace reportengine
