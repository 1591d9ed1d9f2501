#pragma once
// Browse:USR, the users by name ("Установка паролей пользователей"), from the main menu entry
// "Настройка прав пользователей". Its update form is Change:USR (user_form.h); "Удалить" opens
// the form with request 3, which deletes nothing.

#include "core/framework/list_template.h"

namespace admin {

class UserList : public core::ListTemplate {
public:
    // Controls, for tests.
    static constexpr int kList = 1, kInsert = 2, kChange = 3, kDelete = 4, kSelect = 5, kClose = 6;

    UserList();

private:
    void layout(rt::Window& w) override;
};

}  // namespace admin
