/*
 * Settles which report kinds a manager offers and which tree row becomes current, without touching
 * a window. The functions work on rows the caller owns: restoreSelection may open a folder in
 * them, while rowAfterDesign only reads them. Rows count from 0 here, except the saved number,
 * which counts from 1.
 */
#include "reportsources/managers/manager_rules.h"

#include <algorithm>
#include <stdexcept>

#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"

namespace reportsources {

using namespace rt::literals;
using reportengine::ReportTreeRow;

const std::vector<ManagerKind>& allReportKinds() {
    static const std::vector<ManagerKind> kinds = {
        {core::Proc::TVK_PrintNakl, "Накладные, счет-фактуры и список сертификатов к накладной"_cp},
        {core::Proc::TVK_PriceList, "Отчеты по справочнику товаров"_cp},
        {core::Proc::TVK_PrintKas, "Кассовые документы"_cp},
        {core::Proc::TVK_CheckND, "Отчеты по перемещениям товаров"_cp},
        {core::Proc::TVK_Cli, "Отчеты по справочнику клиентов"_cp},
        {core::Proc::TVK_Cli_Make, "Карточка клиента"_cp},
        {core::Proc::TVK_STV_Make, "Карточка товара"_cp},
        {core::Proc::TVK_Kassa, "Отчет по кассовым операциям"_cp},
        {core::Proc::TVK_Nakl, "Отчет по накладным"_cp},
    };
    return kinds;
}

ManagerKind reportKind(std::string_view type) {
    for (const ManagerKind& k : allReportKinds())
        if (k.type == type) return k;
    // An unknown kind has no empty result: the caller gets an exception.
    throw std::logic_error("no report kind " + std::string(type));
}

std::vector<reportengine::ReportTypeEntry> typeEntries(const std::vector<ManagerKind>& kinds) {
    std::vector<reportengine::ReportTypeEntry> entries;
    for (const ManagerKind& k : kinds) {
        reportengine::ReportTypeEntry e;
        e.REPORTTYPE = k.type;
        e.TYPEDESCRIPTION = k.description;
        e.STATUS = 1;
        entries.push_back(e);
    }
    return entries;
}

std::optional<std::size_t> restoreSelection(std::vector<ReportTreeRow>& rows, long selectedReport) {
    // The sign is tested first, since a negative number cast to size_t would turn huge.
    if (selectedReport < 1 || static_cast<std::size_t>(selectedReport) > rows.size()) return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(selectedReport) - 1;
    // The nearest folder above the report is taken as its own. Testing i-- > 0 ends the search
    // after row 0 without wrapping. Saved 6 in a six-row tree is row 5, and the search starts at
    // row 4.
    if (rows[row].ICON == reportengine::kReportIcon)
        for (std::size_t i = row; i-- > 0;)
            if (rows[i].ICON == reportengine::kFolderIcon) {
                rows[i].LEVEL = 1;
                break;
            }
    return row;
}

std::size_t rowAfterDesign(const std::vector<ReportTreeRow>& rows, std::size_t rowsBefore, std::size_t rowBefore) {
    if (rows.size() != rowsBefore) {
        std::optional<std::size_t> newest;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ReportTreeRow& r = rows[i];
            if (r.FILEDATE == 0) continue;
            // Strict comparisons keep the earlier of two equal rows.
            if (!newest || r.FILEDATE > rows[*newest].FILEDATE ||
                (r.FILEDATE == rows[*newest].FILEDATE && r.FILETIME > rows[*newest].FILETIME))
                newest = i;
        }
        if (newest) return *newest;
    }
    // The old row may lie past the end: row 9 of six rows gives 5. An empty tree gives 0, as its
    // unsigned size less 1 would wrap.
    return std::min(rowBefore, rows.empty() ? 0 : rows.size() - 1);
}

}  // namespace reportsources
