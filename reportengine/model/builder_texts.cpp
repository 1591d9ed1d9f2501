#include "reportengine/model/builder_texts.h"

#include <array>

#include "platform/text/cp1251.h"

namespace reportengine {

using namespace rt::literals;

rt::String<7> ReportLanguage = "English";

namespace {

using N = Nls;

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
};

constexpr bool inIdOrder() {
    if (std::size(kTexts) != static_cast<std::size_t>(Nls::Count_)) return false;
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
    return true;
}
static_assert(inIdOrder(), "the texts stand in the order of Nls");

constexpr std::array<Nls, 8> kBandTitles = {N::PageHeader, N::ReportHeader, N::GroupBreak, N::GroupHeader,
                                            N::Detail,     N::GroupFooter,  N::ReportFooter, N::PageFooter};
constexpr std::array<Nls, 6> kTotalNames = {N::TotalSum, N::TotalAvg, N::TotalCnt,
                                            N::TotalMin, N::TotalMax, N::TotalOth};

}  // namespace

bool russianTexts() { return ReportLanguage.view() == "Russian"; }

std::span<const NlsEntry> nlsTable() { return kTexts; }

const NlsEntry& nlsEntry(Nls id) { return kTexts[static_cast<std::size_t>(id)]; }

std::string_view NlsText(Nls id) {
    const NlsEntry& e = nlsEntry(id);
    return russianTexts() ? e.russian : e.english;
}

std::string_view bandTypeName(BandType type) {
    const auto code = static_cast<std::size_t>(type);
    return code >= 1 && code <= kBandTitles.size() ? NlsText(kBandTitles[code - 1]) : std::string_view();
}

std::string_view totalTypeName(TotalType type) {
    const auto code = static_cast<std::size_t>(type);
    return code >= 1 && code <= kTotalNames.size() ? NlsText(kTotalNames[code - 1]) : std::string_view();
}

}  // namespace reportengine
