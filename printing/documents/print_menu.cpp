/*
 * Builds a popup from three stored user items and a fixed template, turns the chosen number into a
 * PrintAction and carries it out. Choosing is kept apart from doing: actionOfItem and actionOfType
 * are pure mappings, while run makes the calls and shows the messages. printMenu joins them and
 * guards the HN buffer, which the called procedures share.
 */
#include "printing/documents/print_menu.h"

#include "core/data/file_use.h"
#include "core/data/records.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_globals.h"
#include "core/service_globals.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/dialogs.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "printing/documents/copy_mark.h"

namespace printing {

using namespace rt::literals;
using core::AHN;
using core::HN;
using core::STP;
namespace Proc = core::Proc;
using Kind = PrintAction::Kind;

// Types 1 to 4 have two procedures each and useNal picks the second; the other types ignore it. A
// number outside 1 to 10, including the 0 of a missing parameter, ends as NotSet.
PrintAction actionOfType(int type, bool useNal) {
    const auto form = [useNal](std::string_view plain, std::string_view tax) {
        return PrintAction{Kind::Procedure, useNal ? tax : plain};
    };
    switch (type) {
    case 1: return form(Proc::Print_Nakl, Proc::Print_Nakl_);
    case 2: return form(Proc::Print_Nakl_Small, Proc::Print_Nakl_Small_);
    case 3: return form(Proc::Print_Check, Proc::Print_Check_);
    case 4: return form(Proc::Print_Check_Small, Proc::Print_Check_Small_);
    case 5: return {Kind::Procedure, Proc::Print_Sert};
    case 6: return {Kind::DefaultReport, {}, 4001};
    case 7: return {Kind::DefaultReport, {}, 4002};
    case 8: return {Kind::DefaultReport, {}, 4003};
    case 9: return {Kind::Procedure, Proc::TVK_Manager_Nakl};
    case 10: return {Kind::NotReady};
    default: return {Kind::NotSet};
    }
}

// The built-in items start after the three user ones, so item 9 is type 6, the report of parameter
// 4001. Type 10 can be reached through a user item alone. Item 0, a dismissed popup, gives
// Kind::None.
PrintAction actionOfItem(int item, const std::array<int, 3>& userTypes, bool useNal) {
    if (item >= 1 && item <= 3) return actionOfType(userTypes[static_cast<std::size_t>(item - 1)], useNal);
    if (item >= 4 && item <= 12) return actionOfType(item - 3, useNal);
    if (item == 13) return {Kind::CopyMark};
    return {};
}

// A missing item still takes its place with a message text; otherwise the template's first item
// would no longer be number 4 and actionOfItem would pick the wrong form.
std::string printMenuText(const std::array<std::optional<std::string>, 3>& userItems, std::string_view menuTemplate) {
    std::string text;
    for (const auto& item : userItems) {
        text += item ? std::string(rt::clip(*item)) : std::string("Не установлено значение для вызова процедуры отчета"_cp);
        text += '|';
    }
    text += rt::clip(menuTemplate);
    return text;
}

namespace {

// The report name, folder and mode are passed in globals, so they are set before the call. A
// missing record or a blank file name opens the report manager instead.
void printDefaultReport(long parameter) {
    STP.clear();
    STP->ID = parameter;
    if (STP.get("BY_ID") == 0 && !rt::isBlank(STP->Data.view())) {
        core::ReportFileName = rt::clip(STP->Data.view());
        core::ReportFolder = rt::clip(core::ReportsDir.view());
        core::ReportDesignMode = 0;
        core::callNamed(Proc::TVK_PrintNakl);
        return;
    }
    core::callNamed(Proc::TVK_Manager_Nakl);
}

void run(const PrintAction& a) {
    switch (a.kind) {
    case Kind::None: break;
    case Kind::Procedure: core::callNamed(a.procedure); break;
    case Kind::DefaultReport: printDefaultReport(a.parameter); break;
    case Kind::NotReady: rt::message("Do not ready!"); break;
    case Kind::NotSet: rt::message("Не установлен вызов процедуры для этого пункта меню"_cp, "Ошибка"_cp); break;
    case Kind::CopyMark: toggleCopyMark(); break;
    }
}

}  // namespace

void printMenu() {
    if (HN->ID == 0) {
        rt::beep();
        return;
    }
    core::FileUse files{HN, AHN, STP};
    *AHN = *HN;
    std::array<std::optional<std::string>, 3> items;
    std::array<int, 3> types{};
    for (std::size_t k = 0; k < 3; ++k) {
        STP.clear();
        // k runs from 0 to 2 and gives 4901 to 4903. A failed read leaves the text unset and the
        // type 0.
        STP->ID = static_cast<rt::Long>(4901 + k);
        if (STP.get("BY_ID") == 0) {
            items[k] = STP->Data.clip();
            types[k] = static_cast<rt::Byte>(STP->No);
        }
    }
    const int item = rt::popup(printMenuText(items, core::PrintMenuTemplate.view()));
    run(actionOfItem(item, types, HN->UseNal == 1));
    *HN = *AHN;
    // The restored copy supplies the ID for this read, which brings in whatever was saved to the
    // waybill in the meantime.
    HN.get("BY_ID");
}

}  // namespace printing
