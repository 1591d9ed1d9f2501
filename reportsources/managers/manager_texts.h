#pragma once
// The report managers' texts (column headings, popup items, toolbar tooltips) in English and
// Russian; the builder's language (ReportLanguage) chooses, as for the builder's own texts.

#include <string_view>

namespace reportsources {

enum class ManagerText {
    ReportHeader, FileHeader, DateHeader, TimeHeader, SizeHeader,
    PrintPopup, InsertPopup, ChangePopup, DeletePopup, ExpandPopup, ContractPopup,
    InsertTip, ChangeTip, DeleteTip, SelectTip, BottomTip, TopTip, PageDownTip, PageUpTip, DownTip, UpTip,
    HelpTip,
};

std::string_view managerText(ManagerText t);

}  // namespace reportsources
