/*
 * Shows the users in name order and hands insert, change and delete to UserForm, which decides
 * what is written.
 */
#include "admin/users/user_list.h"

#include "admin/users/user_form.h"
#include "core/data/records/users.h"
#include "core/names/procedure_names.h"
#include "platform/text/cp1251.h"

namespace admin {

using namespace rt::literals;
using core::USR_;

UserList::UserList() : ListTemplate(core::Proc::Browse_USR, USR_, {&USR_}) { useForm<UserForm>(); }

void UserList::layout(rt::Window& w) {
    w.setCaption("Установка паролей пользователей"_cp);
    listBox(kList, "80L(2)|M~Фамилия и инициалы~@s20@"_cp, 10);
    column(USR_->FAMILY);
    // The key length of 20 matches the @s20 name column; BY_FAMILY is also the key through which
    // the form's tests look users up.
    sortOrder({.key = "BY_FAMILY", .locator = core::Locator::Step, .stops = core::Stops::String, .stopKeyLength = 20});
    insertButton(kInsert, "Добавить"_cp);
    changeButton(kChange, "Изменить"_cp);
    deleteButton(kDelete, "Удалить"_cp);
    selectButton(kSelect, "Выбрать"_cp);
    closeButton(kClose, "Закрыть"_cp);
}

}  // namespace admin
