/*
 * Builds the parameter list: one file, STP, shown through seven tabs that share the key BY_ID and
 * differ in their filter. A change runs through ChangeAndReload, which calls the editor, reloads
 * the globals and then puts back the state the list relies on. registerParameterList makes the
 * list and the editor reachable by name.
 */
#include "core/params/browse_stp.h"

#include "core/data/records/parameters.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "core/params/get_constants.h"
#include "core/params/parameter_editors.h"
#include "platform/text/cp1251.h"

#include <string>

namespace core {

using namespace rt::literals;

namespace {

// The list's update form: the editor, then the globals reloaded. Get:Constants reads STP
// through this thread's buffer and leaves its own response: both are put back.
struct ChangeAndReload {
    void run() {
        updateParameter();
        const rt::Long response = ResponseCode();
        const rt::Long navigation = NavigationCode();
        // Taken after the editor returns, so it holds the record as the user left it.
        const Parameter shown = *STP;
        Get_Constants();
        *STP = shown;
        // The buffer is restored first because this read takes the ID from it. The two codes go
        // back last, after the calls that may set their own.
        STP.get("BY_ID");  // the file's position of the record, for the list
        ResponseCode() = response;
        NavigationCode() = navigation;
    }
};

struct Tab {
    std::string_view text;
    std::string_view filter;
};

}  // namespace

ParameterList::ParameterList() : ListTemplate(core::Proc::Browse_STP, STP, {&STP}) {
    useForm<ChangeAndReload>();
}

void ParameterList::layout(rt::Window& w) {
    w.setCaption("Настройка параметров"_cp);
    listBox(kList, "160L(2)|M~Параметр~@s40@1020L(2)~Значение~@s255@"_cp, 10);
    column(STP->Name);
    // Cut to the 255 characters of the column's @s255 picture.
    column([] { return std::string(STP->Data.view().substr(0, 255)); });
    changeButton(kChange, "&Изменить"_cp).tooltip = "Изменить параметр"_cp;
    selectButton(kSelect, "&Выбрать"_cp);
    sheet(kSheet);
    // Both bounds are exclusive, so an ID of exactly 2000 shows only on the first tab, whose empty
    // filter passes every record.
    static const Tab tabs[] = {
        {"Все параметры"_cp, {}},
        {"Аттрибуты предприятия"_cp, "((STP:ID > 1000) and (STP:ID < 2000))"},
        {"Наименование типов оплат"_cp, "(STP:ID < 256)"},
        {"Дополнительные цены"_cp, "((STP:ID > 2000) and (STP:ID < 3000))"},
        {"Настраиваемые отчеты"_cp, "((STP:ID > 4000) and (STP:ID < 5000))"},
        {"Калькулятор цен"_cp, "((STP:ID > 3000) and (STP:ID < 4000))"},
        {"Рабочие каталоги"_cp, "((STP:ID > 5000) and (STP:ID < 6000))"},
    };
    // Tab controls are numbered in sequence: seven tabs take 5 to 11. Numbers up to 19 are free,
    // then kClose begins at 20.
    int n = kFirstTab;
    for (const Tab& t : tabs) {
        sortTab(n, t.text,
                {.key = "BY_ID",
                 .filter = std::string(t.filter),
                 .locator = Locator::Step,
                 .stops = n == kFirstTab ? Stops::Numeric : Stops::None});
        ++n;
    }
    w.into(0);
    closeButton(kClose, "Закрыть"_cp);
    helpButton(kHelp, "Справка"_cp);
}

std::string ParameterList::popupText(bool anyRows) const {
    // "~" disables an item and "-" draws a separator. Change stays first in both texts, because
    // popupButton maps item 1 to kChange.
    return std::string(anyRows ? "&Изменить|-|~&Выбрать"_cp : "~&Изменить|-|~&Выбрать"_cp);
}

void registerParameterList() {
    setNamedProcedure(Proc::Browse_STP, [] { callProcedure<ParameterList>(0); });
    setNamedProcedure(Proc::Update_STP, [] { updateParameter(); });
}

}  // namespace core
