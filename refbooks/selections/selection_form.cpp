/*
 * Edits the header of one selection, or deletes it without showing a window. On opening, the
 * stored LOCKS decides whether the protection box is ticked and whether the form is read-only;
 * toggling the box then writes LOCKS in the record buffer, and onOk() settles date and owner just
 * before the save. viewOnly_ ties these steps together: it disables the controls, switches off the
 * toolbar's Insert and makes onOk() refuse.
 */
#include "refbooks/selections/selection_form.h"

#include "core/data/new_id.h"
#include "core/data/records/selection_headers.h"
#include "core/framework/file_routines.h"
#include "core/framework/procedure_codes.h"
#include "core/framework/shared_toolbar.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/standard_message.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/binding.h"
#include "platform/window/message_box.h"
#include "refbooks/selections/selection_rules.h"

namespace refbooks {

using namespace rt::literals;
using core::HS;

SelectionForm::SelectionForm() : UpdateForm(core::Proc::Update_HS, HS, {&HS}) {
    useResizer();
    setActionTexts("Новая выборка"_cp, "Изменение выборки"_cp, "Удаление выборки"_cp);
    setKeyCaptions({{"BY_ID", std::string("Первичный"_cp)}, {"BY_NAME", std::string("По алфавиту"_cp)}});
}

void SelectionForm::layout(rt::Window& w) {
    w.setCaption("Изменение выборки"_cp);
    w.sheet(kSheet);
    w.into(kSheet);
    w.tab(kTab, "Заголовок выборки"_cp);
    w.into(kTab);
    w.prompt(kNamePrompt, "Наименование выборки:"_cp);
    w.entry(kName, rt::bind(HS->NAME), "@s20");
    dittoField(kName, HS->NAME);
    w.prompt(kDatePrompt, "Дата обновления выборки:"_cp);
    w.entry(kDate, rt::bind(HS->DATE), "@d6");
    dittoField(kDate, HS->DATE);
    w.check(kProtect, "Защитить"_cp, rt::bind(protect_));
    w.check(kHide, "Спрятать"_cp, rt::bind(hide_)).enabled = false;
    w.prompt(kLockedPrompt, "Защищена:"_cp).hidden = true;
    w.readOnlyEntry(kLocked, rt::bind(HS->LOCKS), "@s40").hidden = true;
    w.into(0);
    okButton(kOk, "&OK");
    cancelButton(kCancel, "&Отменить"_cp);
    w.button(kHelp, "Справка"_cp).hidden = true;
}

bool SelectionForm::beforeOpen() {
    if (ProcRequest != core::Request::Delete) return true;
    // The deletion is finished here, with ProcResponse set; returning false then keeps the form
    // from opening.
    deleteSelection();
    return false;
}

// Refused for a selection protected by another user; otherwise confirmed, then the header
// and its lines go in one transaction.
void SelectionForm::deleteSelection() {
    // Cancelled is set first, so that each early return below already carries the right response;
    // just a successful delete changes it.
    ProcResponse = core::Response::Cancelled;
    if (lockedByOther(HS->LOCKS.view(), core::Usr.view())) {
        tellProtected(HS->LOCKS.view());
        return;
    }
    if (core::StandardMessage(core::Msg::ConfirmDelete) != rt::Button::Ok) return;
    // A failed delete may be tried again for as long as the user answers Yes; any other answer
    // leaves the response at Cancelled.
    for (;;) {
        if (core::IntegrityDelete(HS) == 0) {
            ProcResponse = core::Response::Completed;
            return;
        }
        if (core::StandardMessage(core::Msg::DeleteFailedRetry) != rt::Button::Yes) return;
    }
}

void SelectionForm::primeInsert() {
    HS->ID = core::GetNewID(HS);
    HS->DATE = rt::today();
}

void SelectionForm::onOpened() {
    rt::Window& w = window();
    // Any owner ticks the box and shows the name. When the owner is the current user the form
    // stays editable; for someone else's protection it becomes read-only.
    if (!rt::isBlank(HS->LOCKS.view())) {
        protect_ = 1;
        lockOwner_ = std::string(rt::clip(HS->LOCKS.view()));
        w.setHidden(kLockedPrompt, false);
        w.setHidden(kLocked, false);
        if (lockedByOther(HS->LOCKS.view(), core::Usr.view())) {
            viewOnly_ = true;
            for (int n : {kProtect, kHide, kOk}) w.setEnabled(n, false);
            // This has to follow the setting of viewOnly_, which toolbarSetup() reads to decide
            // about the Insert button.
            toolbarSetup();
        }
    }
    hide_ = rt::isBlank(HS->HIDES.view()) ? 0 : 1;
}

void SelectionForm::toolbarSetup() {
    // The general setup comes first, so that the button it prepares is then switched off for a
    // read-only form.
    FormToolbarSetup();
    if (!viewOnly_) return;
    core::sharedToolbar().setEnabled(core::Tool::Insert, false);
    core::sharedToolbar().display();
}

void SelectionForm::onEvent(const rt::WindowEvent& ev) {
    // The accept-all pass of a save takes the check box too: that is no toggle.
    if (ev.event != rt::Ev::Accepted || ev.control != kProtect || window().inAcceptAll()) return;
    HS->DATE = rt::today();
    // Ticking the box enters the current user as owner and clearing it empties the field. This
    // changes the buffer; the file gets it with the save.
    HS->LOCKS = protect_ ? core::Usr.view() : std::string_view();
    window().display();
}

bool SelectionForm::onOk() {
    // Disabling the OK button isn't enough by itself, since a save can also come from the toolbar.
    if (viewOnly_) return false;
    if (core::NavigationCode() == core::Navigation::None) {  // "&OK"; the toolbar keeps the date shown
        HS->DATE = rt::today();
        window().display(kDate);
    }
    // Clearing and ticking the box again would have put the current user into LOCKS. If the
    // selection was protected when the form opened, the first owner is put back; if it wasn't, the
    // name set by the toggle stays.
    if (protect_ && !lockOwner_.empty()) HS->LOCKS = lockOwner_;
    return true;
}

}  // namespace refbooks
