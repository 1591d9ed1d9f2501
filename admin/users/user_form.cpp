/*
 * Edits one user record: layout binds the entries and check boxes to the USR_ buffer, onOk checks
 * that buffer, and save puts the password into its stored form before the base class writes. Both
 * onOk and save depend on the snapshots taken in beforeOpen: the opened record and its image show
 * whether a right was removed and whether the file changed meanwhile, and read_ shows whether the
 * password was touched. Reading other users overwrites the shared buffer, so the edited record is
 * copied before that scan and put back after it.
 */
#include "admin/users/user_form.h"

#include "core/data/records/users.h"
#include "core/login/password.h"
#include "core/names/messages.h"
#include "core/names/procedure_names.h"
#include "core/names/rights.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "platform/window/events.h"
#include "platform/window/message_box.h"

namespace admin {

using namespace rt::literals;
using core::USR_;
namespace Request = core::Request;

namespace {

// The rights in tab order: label and element of USR_:ACCESS.
struct RightBox {
    std::string_view label;
    std::size_t element;
    int row;  // in the group: left column rows 0 to 2, then the right column
};
// The index here gives the control number, kRight + index: "Отпуск товаров" at index 4 is control
// 15. Administration has to stay first, because onOk puts the focus on plain kRight when it
// refuses to remove that right.
const RightBox kRightBoxes[] = {
    {"Администрирование"_cp, core::Right::Administration, 0}, {"Получение товаров"_cp, core::Right::Receipts, 1},
    {"Кассовые операции"_cp, core::Right::Cash, 0},           {"Выполнение отчетов"_cp, core::Right::Invoices, 1},
    {"Отпуск товаров"_cp, core::Right::Sales, 2},             {"Выполнение критичных операций"_cp, core::Right::Critical, 2},
};

}  // namespace

UserForm::UserForm() : UpdateForm(core::Proc::Change_USR, USR_, {&USR_}) {
    setActionTexts("Создание нового пользователя"_cp, "Изменение пароля"_cp, "");
    setDittoKey(rt::Key::ctrl(rt::Key::Grave));
    setKeyCaptions({{"BY_FAMILY", std::string("По Фамилии"_cp)}});
}

void UserForm::layout(rt::Window& w) {
    w.setCaption("Установка паролей для пользователя"_cp);
    w.prompt(kNamePrompt, "Фамилия и инициалы пользователя:"_cp);
    rt::Control& name = w.entry(kName, rt::bind(USR_->FAMILY), "@s20");
    name.tooltip = "Фамилия и инициалы пользователя"_cp;
    dittoField(kName, USR_->FAMILY);
    w.image(kKey, "KEY.ICO");
    w.prompt(kRepeatPrompt, "Пароль:"_cp);
    // Bound to the form's own member, not to the record, so the repeated password never becomes
    // part of what is written.
    w.entry(kRepeat, rt::bind(RepeatPassword), "@s20").password = true;
    w.prompt(kPasswordPrompt, "Еще раз"_cp);
    rt::Control& password = w.entry(kPassword, rt::bind(USR_->PASSWORD), "@s20");
    password.password = true;
    password.tooltip = "Пароль пользователя"_cp;
    dittoField(kPassword, USR_->PASSWORD);
    okButton(kOk, "OK");
    cancelButton(kCancel, "Cancel");
    w.group(kRights, "Права пользователя"_cp);
    w.into(kRights);
    for (std::size_t i = 0; i < std::size(kRightBoxes); ++i)
        w.check(kRight + static_cast<int>(i), kRightBoxes[i].label, rt::bind(USR_->ACCESS[kRightBoxes[i].element])).row =
            kRightBoxes[i].row;
    w.into(0);
}

// The repeat entry starts with the stored password too; otherwise a change of rights alone would
// fail the comparison of the two entries in onOk.
bool UserForm::beforeOpen() {
    opened_ = *USR_;
    openedImage_ = USR_.image();
    read_ = std::string(USR_->PASSWORD.view());
    RepeatPassword = USR_->PASSWORD;
    return true;
}

void UserForm::onOpened() {
    rt::Window& w = window();
    // The name stays fixed outside insert; administrationTaken relies on it to tell the edited
    // user from the others.
    if (ProcRequest != Request::Insert) w.setEnabled(kName, false);
    if (ProcRequest == Request::Delete) w.setText(kOk, "OK");
}

void UserForm::refuse(std::string_view text, int control) {
    rt::message(text, "Ошибка"_cp, rt::Icon::Stop);
    window().select(control);
}

// Taking the administration right away: refused for the last user who has it. The other
// users are read through the form's own file, so the record is read again after them and the
// check for a change by another station is made here (message 38, the other version shown).
UserForm::RightCheck UserForm::administrationTaken() {
    constexpr std::size_t kAdmin = core::Right::Administration;
    // Just a change that takes the right from 1 to 0 goes on to the scan; other cases return
    // before the file position or the buffer is disturbed.
    if (ProcRequest != Request::Change || opened_.ACCESS[kAdmin] == 0 || USR_->ACCESS[kAdmin] != 0)
        return RightCheck::Kept;
    const core::User edited = *USR_;
    const std::string position = USR_.position();
    bool another = false;
    USR_.setStoredOrder();
    // Stops at the first other holder of the right. The edited user is skipped by name, since the
    // file still has the right ticked for that record.
    while (!another && USR_.next() == 0)
        another = USR_->ACCESS[kAdmin] != 0 && !(USR_->FAMILY == edited.FAMILY);
    // Compared before the edits go back into the buffer. On a mismatch the buffer keeps the
    // re-read record, and read_ and the repeat entry follow it so that both password entries agree
    // again.
    if (USR_.getAt(position) != 0 || USR_.image() != openedImage_) {
        core::StandardMessage(core::Msg::ChangedElsewhere);
        read_ = std::string(USR_->PASSWORD.view());
        RepeatPassword = USR_->PASSWORD;
        window().display();
        return RightCheck::ChangedElsewhere;
    }
    *USR_ = edited;
    return another ? RightCheck::Kept : RightCheck::LastAdministrator;
}

bool UserForm::onOk() {
    rt::Window& w = window();
    if (ProcRequest != Request::Insert && ProcRequest != Request::Change) return false;
    // Comes first because the checks below read the bound fields, not the controls.
    w.update();
    if (USR_->PASSWORD.clipped() != RepeatPassword.clipped()) {
        refuse("Были введены разные пароли "_cp, kRepeat);
        return false;
    }
    if (ProcRequest == Request::Insert && USR_->FAMILY.blank()) {
        refuse("Введите фамилию и инициалы пользователя."_cp, kName);
        return false;
    }
    // Left until last, as it moves through the file and may replace the buffer with another
    // station's version.
    switch (administrationTaken()) {
    case RightCheck::Kept: return true;
    case RightCheck::LastAdministrator:
        refuse("Нельзя снять право администрирования с последнего администратора."_cp, kRight);
        return false;
    case RightCheck::ChangedElsewhere: return false;
    }
    return false;
}

void UserForm::save() {
    if (ProcRequest != Request::Insert && ProcRequest != Request::Change) return;
    const std::string typed(USR_->PASSWORD.view());
    // Worked out before the password field is altered below, so that the conversion itself does
    // not count as a change. An untouched record keeps even an unprotected password as it is.
    const bool writes = ProcRequest == Request::Insert || recordChanged();
    const std::string stored = writes ? core::passwordToStore(typed, read_) : typed;
    // Ditto copies the protected value or nothing, never a typed password.
    USR_->PASSWORD = core::isProtectedPassword(stored) ? stored : std::string();
    keepAsPrevious();
    USR_->PASSWORD = stored;
    UpdateForm::save();
    if (ProcResponse == core::Response::Completed) return;
    // An unchanged field means the buffer still holds this form's data. Without the typed text
    // back in it, the next OK would compare the protected value with the repeat entry and refuse.
    if (USR_->PASSWORD.view() == stored) {
        USR_->PASSWORD = typed;  // the form stays with what was typed
    } else {
        read_ = std::string(USR_->PASSWORD.view());  // another station's version, re-read
    }
    window().display();
}

}  // namespace admin
