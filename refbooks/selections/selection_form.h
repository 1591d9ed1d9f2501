#pragma once
// Update:HS, the header of a goods selection: its name, date and protection. A selection
// protected by another user shows read-only and cannot be saved or deleted. Delete opens no
// window: it asks for confirmation and deletes the header with its lines.

#include "core/framework/update_form.h"
#include "platform/numeric/types.h"

#include <string>

namespace refbooks {

class SelectionForm : public core::UpdateForm {
public:
    static constexpr int kSheet = 1, kTab = 2, kNamePrompt = 3, kName = 4, kDatePrompt = 5, kDate = 6,
                         kProtect = 7, kHide = 8, kLockedPrompt = 9, kLocked = 10, kOk = 11, kCancel = 12,
                         kHelp = 13;

    SelectionForm();

private:
    void layout(rt::Window& w) override;
    bool beforeOpen() override;
    void primeInsert() override;
    void onOpened() override;
    void toolbarSetup() override;
    void onEvent(const rt::WindowEvent& ev) override;
    bool onOk() override;

    void deleteSelection();

    rt::Long protect_ = 0;
    rt::Long hide_ = 0;
    std::string lockOwner_;  // who protected it when the form opened
    bool viewOnly_ = false;
};

}  // namespace refbooks
