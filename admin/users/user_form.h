#pragma once
// Change:USR, the form of one user: name, password typed twice, six rights. Called by the
// user list with RequestCode 1 (insert, a cleared buffer) or 2 (change, the user in the
// buffer); leaves ResponseCode 1 when the record was written. With request 3 (the list's
// "Удалить") it opens with an empty caption and its OK changes nothing: users are not deleted.
//
// The password is written by the rule of core::passwordToStore: a protected value left as
// read is kept, anything else is protected. The previous-record buffer that ditto copies
// from never holds a typed password (only the protected value, or blank). The form refuses a
// blank name and taking the administration right from the last user who has it.

#include "core/data/records/users.h"
#include "core/framework/update_form.h"
#include "platform/text/fixed_string.h"

#include <string>

namespace admin {

class UserForm : public core::UpdateForm {
public:
    // Controls, for tests.
    static constexpr int kNamePrompt = 1, kName = 2, kKey = 3, kRepeatPrompt = 4, kRepeat = 5,
                         kPasswordPrompt = 6, kPassword = 7, kOk = 8, kCancel = 9, kRights = 10,
                         kRight = 11;  // kRight + 0..5: the check boxes in tab order

    UserForm();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    void onOpened() override;
    bool onOk() override;
    void save() override;

    enum class RightCheck { Kept, LastAdministrator, ChangedElsewhere };
    RightCheck administrationTaken();
    void refuse(std::string_view text, int control);

    rt::String<20> RepeatPassword;
    std::string read_;  // USR_:PASSWORD as read from the file
    core::User opened_{};      // the record as the form opened
    std::string openedImage_;  // and its image
};

}  // namespace admin
