#pragma once
// Update:ACC: the form of one disposal priority of the goods in the STV buffer (insert,
// change, delete). A new entry belongs to STV:ID. OK needs a supplier, then a level above 0;
// a percentage above 100 is refused. Saving is the template's (IntegrityUpdate:ACC,
// IntegrityDelete:ACC). Ditto key: Ctrl with the grave-accent key, on the level and the
// percentage.

#include "core/framework/update_form.h"
#include "platform/queue/queue.h"
#include "platform/text/fixed_string.h"

namespace refbooks {

class PriorityForm : public core::UpdateForm {
public:
    static constexpr int kLevelPrompt = 1, kLevel = 2, kSupplierPrompt = 3, kSupplier = 4,
                         kPercentPrompt = 5, kPercent = 6, kOk = 7, kCancel = 8;

    PriorityForm();

private:
    struct SupplierRow {
        rt::String<40> name;
        rt::Long id = 0;
    };

    void layout(rt::Window& w) override;
    void primeInsert() override;
    void onOpened() override;
    void onEvent(const rt::WindowEvent& ev) override;
    bool onOk() override;
    void fillSuppliers();

    rt::String<20> supplier_{};
    rt::Queue<SupplierRow> suppliers_;
};

}  // namespace refbooks
