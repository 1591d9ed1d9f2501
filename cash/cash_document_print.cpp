/*
 * Offers a popup of print choices for the cash operation in KAS and carries out the one picked.
 * The sign of the amount and Nal select a fixed Document, which supplies the menu texts, the ID of
 * the default form and the built-in procedure. The called procedures get no arguments: they work
 * from AKAS or from the report globals, so these are filled before each start.
 */
#include "cash/cash_document_print.h"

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

#include <string>

namespace cash {

using namespace rt::literals;
using core::AKAS;
using core::KAS;
using core::STP;

namespace {

struct Document {
    std::string_view name;      // the first item's text before "(по умолчанию)"
    std::string_view builtIn;   // the second item
    rt::Long defaultForm;       // STP:ID of the default report form
    const char* procedure;      // the built-in form
};

// Null means the operation has no document. Many -250 with Nal 1 gives payOrder and 250 with Nal 0
// gives inOrder, while Many 0 or Nal 2 gives null. The entries are static, so the pointer stays
// valid after the return.
const Document* documentOf(const core::CashOperation& op) {
    static const Document payOrder{"Платежное поручение"_cp, "Платежное поручение(встроенный отчет)"_cp, 4006,
                                   core::Proc::Print_Kas_PayOrder};
    static const Document payDemand{"Платежное требование-поручение"_cp,
                                    "Платежное требование-поручение(встроенный отчет)"_cp, 4007,
                                    core::Proc::Print_Kas_PayDemand};
    static const Document outOrder{"Расходный кассовый ордер"_cp, "Расходный кассовый ордер(встроенный отчет)"_cp, 4005,
                                   core::Proc::Print_Kas_OutOrder};
    static const Document inOrder{"Приходный кассовый ордер"_cp, "Приходный кассовый ордер"_cp, 4004,
                                  core::Proc::Print_Kas_InOrder};
    const rt::Decimal many = op.Many;
    if (many == rt::Decimal(0) || op.Nal > 1) return nullptr;
    const bool income = many > rt::Decimal(0);
    if (op.Nal == 1) return income ? &payDemand : &payOrder;
    return income ? &inOrder : &outOrder;
}

void printDefault(const Document& d) {
    STP.clear();
    STP->ID = d.defaultForm;
    // A form that can't be read and one with blank Data are treated alike: the report manager
    // opens instead.
    if (STP.get("BY_ID") != 0 || rt::isBlank(STP->Data.view())) {
        core::callNamed(core::Proc::TVK_Manager_Kas);
        return;
    }
    // These globals are the only input of the print procedure, so they must be set before
    // startNamed.
    core::ReportFileName = rt::clip(STP->Data.view());
    core::ReportFolder = rt::clip(core::ReportsDir.view());
    core::ReportDesignMode = 0;
    core::startNamed(core::Proc::TVK_PrintKas);
}

}  // namespace

void PrintCashDocument() {
    *AKAS = *KAS;
    const Document* d = documentOf(*KAS);
    if (!d) {
        rt::beep();
        return;
    }
    std::string menu(d->name);
    menu += "(по умолчанию)|"_cp;
    menu += d->builtIn;
    menu += "|Прочие настраиваемые отчеты|Экспорт данных во внешние приложения"_cp;
    // The bars split the text into four items and the cases are their positions, so text and cases
    // must change together.
    switch (rt::popup(menu)) {
    case 1: printDefault(*d); break;
    case 2:
        *AKAS = *KAS;
        core::callNamed(d->procedure);
        break;
    case 3: core::callNamed(core::Proc::TVK_Manager_Kas); break;
    case 4: rt::message("Under construction!"); break;
    default: rt::beep(); break;
    }
}

}  // namespace cash
