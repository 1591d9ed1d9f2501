/*
 * Edits the name of one manager record and shows in a read-only field whether it is being added or
 * changed. beforeOpen chooses that text from the request, and layout binds it and the record's
 * name to the controls, so typing goes to the MN buffer.
 */
#include "refbooks/managers/manager_form.h"

#include "core/data/records/managers.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"

namespace refbooks {

using namespace rt::literals;
using core::MN;

namespace {

constexpr std::string_view kCaption = "Редактирование справочника менеджеров"_cp;

}  // namespace

// The caption stays; the action text has a field of its own.
ManagerForm::ManagerForm() : UpdateForm(core::Proc::Update_MN, MN, {&MN}) {
    setActionTexts(kCaption, kCaption, kCaption);
}

bool ManagerForm::beforeOpen() {
    switch (ProcRequest) {
    case core::Request::Insert: action_ = "Добавление записи"_cp; break;
    case core::Request::Change: action_ = "Изменение записи"_cp; break;
    // A request other than insert or change shows an empty action text.
    default: action_ = std::string_view{}; break;
    }
    return true;
}

void ManagerForm::layout(rt::Window& w) {
    w.setCaption(kCaption);
    w.setSize(240, 90);
    w.sheet(kSheet);
    w.into(kSheet);
    w.tab(kTab, "Менеджер"_cp);
    w.into(kTab);
    w.entry(kName, rt::bind(MN->NAME), "@s40").tooltip = "Менеджер"_cp;
    // Lets the ditto key fill the name with the one last saved.
    dittoField(kName, MN->NAME);
    w.into(0);
    okButton(kOk, "OK");
    cancelButton(kCancel, "Отменить"_cp);
    w.readOnlyEntry(kAction, rt::bind(action_), "@S40");
}

}  // namespace refbooks
