/*
 * Edits the caller's criteria in place: the controls are bound to the reference itself, so a
 * change there needs no copying back. The constructor seeds the criteria, layout() binds them,
 * start() checks them and writes the document type's text, and onReturn() saves the choices for
 * the next opening.
 */
#include "reportsources/sources/kassa_select_window.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "platform/datetime/date.h"
#include "platform/text/cp1251.h"

namespace reportsources {

using namespace rt::literals;

KassaSelectWindow::KassaSelectWindow(KassaCriteria& criteria, std::string& typeDoc)
    : Procedure(core::Proc::TVK_Kassa_Select, {&core::CLI, &core::KAS}), criteria_(criteria), typeDoc_(typeDoc) {
    // Whatever choices and period the caller passed in are overwritten here, before layout() binds
    // the fields.
    criteria_.choices = lastKassaChoices;
    criteria_.startDate = criteria_.endDate = rt::today();
}

void KassaSelectWindow::layout(rt::Window& w) {
    w.setCaption("Кассовые операции"_cp);
    w.setIcon("CLIP01.ICO");
    w.prompt(kStartLabel, "Начальная дата"_cp);
    w.entry(kStart, rt::bind(criteria_.startDate), "@d6");
    w.prompt(kEndLabel, "Конечная дата"_cp);
    w.entry(kEnd, rt::bind(criteria_.endDate), "@d6");
    w.group(kMoney, {});
    w.into(kMoney);
    w.check(kCash, "Наличные"_cp, rt::bind(criteria_.choices.cash));
    w.check(kNonCash, "Безналичные"_cp, rt::bind(criteria_.choices.nonCash));
    w.into(0);
    w.radioGroup(kKind, "Тип документов"_cp, rt::bind(criteria_.choices.postState));
    w.into(kKind);
    w.radio(kAll, "Все"_cp, "1");
    w.radio(kPosted, "Проведенные"_cp, "2");
    w.radio(kOpen, "Непроведенные"_cp, "3");
    w.into(0);
    button(kRun, "Начать"_cp, [this] { start(); }).icon = "Wizok.ico";
}

void KassaSelectWindow::start() {
    rt::Window& w = window();
    // Equal dates pass, giving a period of one day.
    if (criteria_.startDate > criteria_.endDate) {
        rt::beep();
        w.select(kStart);
        return;
    }
    // This range check also guards the array index below: state 2 reads kinds[1], while 0 would
    // read before the array.
    if (criteria_.choices.postState < 1 || criteria_.choices.postState > 3) {
        rt::beep();
        w.select(kKind);
        return;
    }
    static constexpr std::string_view kinds[] = {"Все"_cp, "Проведенные"_cp, "Не проведенные"_cp};
    typeDoc_ = lastKassaTypeDoc = kinds[criteria_.choices.postState - 1];
    w.close();
}

// The period is left out, as the constructor sets it afresh.
void KassaSelectWindow::onReturn() { lastKassaChoices = criteria_.choices; }

}  // namespace reportsources
