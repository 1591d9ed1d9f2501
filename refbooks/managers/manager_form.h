#pragma once
// Update:MN, the form of one manager name. Runs on its caller's thread with RequestCode 1
// (insert: the proposed name in MN:NAME of a cleared buffer) or 2 (change: the record in the
// buffer, current in its file); leaves ResponseCode 1 when the record was saved, 2 otherwise,
// and the saved record in the MN buffer. Names may repeat and may be blank.

#include "core/framework/update_form.h"
#include "platform/text/fixed_string.h"

namespace refbooks {

class ManagerForm : public core::UpdateForm {
public:
    // Controls, for tests.
    static constexpr int kSheet = 1, kTab = 2, kName = 3, kOk = 4, kCancel = 5, kAction = 6;

    ManagerForm();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;

    rt::String<40> action_{};  // shown below the name: what the form does
};

}  // namespace refbooks
